/*
 * Builds a send instrument: a coloured field shape, a one-line edit with a square tool button to
 * its right, and an optional title label above them. Clicking the button, or pressing Return or
 * Enter in the edit, hands the edit text to TSendOutput as an 'S' frame. NameChanged builds the
 * title text and title height. Arrange then derives every geometry from the size, frame width and
 * that height, and re-renders the button glyph to fit. Setters store the value, apply it to the
 * widgets and call Changed; the kind's record binds them to the project section and the listing.
 */
#include "instruments/TOVStringSend.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPixmap>

#include "instruments/SendGlyph.h"
#include "instruments/SharedSettings.h"
#include "instruments/TFrameShape.h"
#include "instruments/TInstrumentKind.h"
#include "instruments/TSendOutput.h"
#include "project/TFLEBool.h"
#include "project/TFLEColor.h"
#include "project/TFLEFont.h"
#include "project/TFLEString.h"
#include "project/TFLSet.h"
#include "propedit/TEEEFarbe.h"
#include "propedit/TEEEFont.h"
#include "propedit/TEEELinie.h"
#include "propedit/TEEListing.h"
#include "services/ToolkitConversions.h"

TOVStringSend::TOVStringSend(QWidget* owner, TInstrumentHost& host) : TOVElement(owner, host) {
  FKindCode = kKindCode;
  FTypeName = "OVStringSend";
  FInputKind = kOutput;
  FFileSet = sSection;
  resize(200, 50);

  // The geometries set here are provisional; Arrange at the end of the constructor replaces all of
  // them.
  FFieldShape = new TFrameShape(this);
  FFieldShape->SetBrushColor(ToQColor(kFieldColor));
  FFieldShape->SetPenColor(ToQColor(kFieldColor));
  FFieldShape->setGeometry(6, 6, width() - 12, height() - 12);
  FIcon = Ausgang4Picture();

  FSendButton = new QToolButton(this);
  FSendButton->setGeometry(8, 8, width() - 16, height() - 16);
  FSendButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
  connect(FSendButton, &QToolButton::clicked, this, &TOVStringSend::SendText);

  FEdit = new QLineEdit(this);
  FEdit->setGeometry(8, 8, width() - 16, height() - 16);
  FEdit->setFrame(false);
  // Routes the edit's events through eventFilter first, so Enter can be caught before the edit
  // handles it.
  FEdit->installEventFilter(this);

  FTitleLabel = new QLabel(this);
  FTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  FTitleLabel->setTextFormat(Qt::PlainText);
  FTitleLabel->hide();
  // The title starts hidden with height 0, so the field takes the whole inner area.
  Arrange();
}

void TOVStringSend::SendText() { TSendOutput::Send(*this, 'S', FEdit->text().toStdString()); }

bool TOVStringSend::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses on the edit are examined; returning true stops the key from reaching the
  // edit, and every other event goes on to the base class.
  if (watched == FEdit && event->type() == QEvent::KeyPress) return EditKeyPress(static_cast<QKeyEvent*>(event)->key());
  return TOVElement::eventFilter(watched, event);
}

bool TOVStringSend::EditKeyPress(int key) {
  // Accepts both the main Return key and the keypad Enter key.
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  SendText();
  return true;
}

void TOVStringSend::NameChanged() {
  std::string text;
  // With name "Temp" and source "#5" both shown, the title is "Temp => #5"; with only the source
  // shown, it is "=> #5".
  if (FShowName && !FName.empty()) text = FName + " ";
  if (FShowSource && !FSource.empty()) text += "=> " + FSource;
  FTitleLabel->setText(QString::fromStdString(text));
  // The title row keeps its font height whenever either flag is set, even if the text came out
  // empty.
  if (FShowName || FShowSource) {
    FTitleHeight = QFontMetrics(FTitleLabel->font()).height();
    FTitleLabel->show();
  } else {
    FTitleHeight = 0;
    FTitleLabel->hide();
  }
  Arrange();
}

void TOVStringSend::Arrange() {
  const int fw = FFrameWidth;
  const int w = width(), h = height();
  FTitleLabel->setGeometry(fw + 6, fw + 3, std::max(w - 2 * fw - 6, 0), FTitleHeight);
  // With a title, the field starts below it plus kTitleGap; without one, it starts right at the
  // frame.
  const int fieldTop = FTitleHeight > 0 ? fw + FTitleHeight + kTitleGap : fw;
  const int fieldHeight = std::max(h - fieldTop - fw, 0);
  FFieldShape->setGeometry(fw, fieldTop, std::max(w - 2 * fw, 0), fieldHeight);
  // Leaves room for a square button as tall as the field. At 200x50, frame 2 and no title, the
  // field is 196x46, the edit is 149 wide, and the button sits at x 151 with side 48 and a 44
  // pixel glyph.
  const int editWidth = std::max(FFieldShape->width() - fieldHeight - 1, 0);
  FEdit->setGeometry(fw + 1, fieldTop + 1, editWidth, std::max(fieldHeight - 2, 0));
  const int side = fieldHeight + 2;
  FSendButton->setGeometry(editWidth + fw, fieldTop - 1, side, side);
  const int glyphSide = side - 4;
  // On a very small instrument the glyph side drops to zero or below; the glyph is then null and
  // the button gets an empty icon.
  FGlyph = glyphSide > 0 ? TransparentGlyph(FIcon, glyphSide, kAusgang4Background) : QImage();
  FSendButton->setIcon(FGlyph.isNull() ? QIcon() : QIcon(QPixmap::fromImage(FGlyph)));
  FSendButton->setIconSize(QSize(std::max(glyphSide, 0), std::max(glyphSide, 0)));
}

void TOVStringSend::SetShowName(bool show) {
  FShowName = show;
  NameChanged();
  Changed();
}

void TOVStringSend::SetShowSource(bool show) {
  FShowSource = show;
  NameChanged();
  Changed();
}

TFontDesc TOVStringSend::Font() const { return FromQFont(FEdit->font(), FFontColor); }

void TOVStringSend::SetFont(const TFontDesc& desc) {
  FFontColor = desc.Color;
  FEdit->setFont(ToQFont(desc));
  SetPaletteColor(FEdit, QPalette::Text, ToQColor(desc.Color));
  Changed();
}

std::uint32_t TOVStringSend::EditColor() const { return KeptColor(FEditColor, FEdit->palette().color(QPalette::Base)); }

void TOVStringSend::SetEditColor(std::uint32_t color) {
  FEditColor = color;
  SetPaletteColor(FEdit, QPalette::Base, ToQColor(color));
  Changed();
}

void TOVStringSend::SetEditText(const std::string& text) {
  // Used by the "edittext" project entry, so the typed text is saved and restored with the
  // project.
  FEdit->setText(QString::fromStdString(text));
  Changed();
}

// --- the kind's record: project-file section and property listing ---

namespace {

using T = TOVStringSend;

// Stores the set in sSection for the constructor's FFileSet, so this must run before instruments
// of the kind are made.
void DeclareKindSection(TFLSet& set) {
  AddNameEntry(set);
  AddSourceEntry(set);
  set.Add<TFLEBool>("showName", &T::ShowName, &T::SetShowName);
  set.Add<TFLEBool>("showSource", &T::ShowSource, &T::SetShowSource);
  AddPlaceEntries(set);
  set.Add<TFLEFont>("font", &T::Font, &T::SetFont);
  AddBackColorEntry(set);
  set.Add<TFLEColor>("editBackColor", &T::EditColor, &T::SetEditColor);
  AddFrameEntries(set);
  set.Add<TFLEString>("edittext", &T::EditText, &T::SetEditText);
  T::DeclareSection(&set);
}

void DeclareKindListing(TEEListing& l) {
  AddTitleRows(l, QT_TRANSLATE_NOOP("TEEEintrag", "Zeichenausgabe"));
  AddNameRow(l, Bind<bool>(&T::ShowName, &T::SetShowName));
  AddOutputRow(l, Bind<bool>(&T::ShowSource, &T::SetShowSource));
  l.Add<TEEELinie>();
  AddPlaceRows(l);
  l.Add<TEEELinie>();
  l.Add<TEEEFont>(QT_TRANSLATE_NOOP("TEEEintrag", "Schriftart"), Bind<TFontDesc>(&T::Font, &T::SetFont));
  AddBackColorRow(l);
  l.Add<TEEEFarbe>(QT_TRANSLATE_NOOP("TEEEintrag", "Farbe Schriftfeld"),
                   Bind<std::uint32_t>(&T::EditColor, &T::SetEditColor));
  AddFrameRows(l);
  AddDescriptionRows(
      l, 120,
      QT_TRANSLATE_NOOP("TEEEintrag",
                        "Sendet beliebige im Textfeld eingegebene Zeichenfolge an den in Signalausgang angegebenen "
                        "Kanal.\n"
                        "Bsp: Zeichenfolge \"Test12\" und Ausgang \"#5\" resultiert in Ausgabe \"#5STest12;\""));
}

}  // namespace

const TInstrumentKind TOVStringSend::kKind = {.KindCode = kKindCode,
                                              .SectionKey = "OVSTRINGSEND",
                                              .AddCaption = QT_TRANSLATE_NOOP("TInstrumentKind", "+ Zeichenausgabe"),
                                              .Create = NewInstrument<TOVStringSend>,
                                              .DeclareSection = DeclareKindSection,
                                              .ListingSlot = &sListing,
                                              .DeclareListing = DeclareKindListing};
