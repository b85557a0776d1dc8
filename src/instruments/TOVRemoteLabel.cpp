/*
 * Shows a text received on the instrument's input in a centred, word-wrapped, plain-text label,
 * and declares the kind's project-file section and property listing. The constructor sets the kind
 * code, type name and text input kind, stores the translated empty text as the input and draws it
 * once. From then on, UpdateView copies each text input to the label and ignores numeric input.
 * LayoutLabel keeps the label inset by the frame width. The font goes to the label, and its colour
 * is kept in a separate field.
 */
#include "instruments/TOVRemoteLabel.h"

#include "instruments/SharedSettings.h"
#include "instruments/TInstrumentKind.h"
#include "project/TFLEFont.h"
#include "project/TFLSet.h"
#include "propedit/TEEEEingang.h"
#include "propedit/TEEEFont.h"
#include "propedit/TEEELinie.h"
#include "propedit/TEEEZeichenfeld.h"
#include "propedit/TEEListing.h"
#include "services/ToolkitConversions.h"

namespace {
// Point size at creation only; SetFont later replaces the whole font.
constexpr int kLabelFontSize = 12;
}

TOVRemoteLabel::TOVRemoteLabel(QWidget* owner, TInstrumentHost& host) : TOVElement(owner, host) {
  FKindCode = kKindCode;
  FTypeName = "OVRemoteLabel";
  FInputKind = kText;
  FFileSet = sSection;
  resize(200, 50);
  SetText(tr(kEmptyText).toStdString());
  FInDisplayList = true;

  FLabel = new QLabel(tr(kEmptyText), this);
  FLabel->setAlignment(Qt::AlignCenter);
  FLabel->setWordWrap(true);
  FLabel->setTextFormat(Qt::PlainText);
  FLabel->setMargin(0);
  QFont font = FLabel->font();
  font.setPointSize(kLabelFontSize);
  FLabel->setFont(font);
  // Starting inset of 8 on every side, so 200x50 gives a 184x34 label; LayoutLabel later insets by
  // the frame width instead.
  FLabel->setGeometry(8, 8, width() - 16, height() - 16);
  UpdateView();
}

// Shows the last text; numbers leave the label unchanged. The changed mark
// stays up, as for the other displays of the display cycle.
void TOVRemoteLabel::UpdateView() {
  const TInput input = Input();
  if (!input.IsNumeric) FLabel->setText(QString::fromStdString(input.Text));
}

void TOVRemoteLabel::Reset() {
  // Returns to the start state: the translated empty text, drawn at once through UpdateView.
  SetText(tr(kEmptyText).toStdString());
  UpdateView();
}

void TOVRemoteLabel::LayoutLabel() {
  const int fw = FFrameWidth;
  // Both sizes are clamped at zero, so a thick frame gives an empty label, not a negative size:
  // 200x50 with frame 30 gives 140x0.
  FLabel->setGeometry(fw, fw, std::max(width() - 2 * fw, 0), std::max(height() - 2 * fw, 0));
}

TFontDesc TOVRemoteLabel::Font() const { return FromQFont(FLabel->font(), FFontColor); }

void TOVRemoteLabel::SetFont(const TFontDesc& desc) {
  // A QFont carries no colour, so the colour is stored here and Font() rebuilds the description
  // from the label's font plus this value.
  FFontColor = desc.Color;
  FLabel->setFont(ToQFont(desc));
  SetPaletteColor(FLabel, QPalette::WindowText, ToQColor(desc.Color));
  Changed();
}

// --- the kind's record: project-file section and property listing ---

namespace {

using T = TOVRemoteLabel;

// Stores the set in sSection, which the constructor copies into FFileSet, so this has to run
// before any instrument of the kind is created.
void DeclareKindSection(TFLSet& set) {
  AddNameEntry(set);
  AddSourceEntry(set);
  AddPlaceEntries(set);
  set.Add<TFLEFont>("font", &T::Font, &T::SetFont);
  AddBackColorEntry(set);
  AddFrameEntries(set);
  T::DeclareSection(&set);
}

void DeclareKindListing(TEEListing& l) {
  AddTitleRows(l, QT_TRANSLATE_NOOP("TEEEintrag", "Fernanzeige"));
  l.Add<TEEEZeichenfeld>(QT_TRANSLATE_NOOP("TEEEintrag", "Name"), NameAccess());
  l.Add<TEEEEingang>(SourceAccess());
  l.Add<TEEELinie>();
  AddPlaceRows(l);
  l.Add<TEEELinie>();
  l.Add<TEEEFont>(QT_TRANSLATE_NOOP("TEEEintrag", "Schriftart"), Bind<TFontDesc>(&T::Font, &T::SetFont));
  AddBackColorRow(l);
  AddFrameRows(l);
  AddDescriptionRows(
      l, 100,
      QT_TRANSLATE_NOOP("TEEEintrag",
                        "Zeigt Zeichenfolge (\"S\") an, die über den in Signaleingang definierten Kanal eingeht.\n"
                        "Bsp: Mit Eingang \"#5\" erscheint die Anzeige \"Eins\" beim Befehl \"#5SEins;\""));
}

}  // namespace

const TInstrumentKind TOVRemoteLabel::kKind = {.KindCode = kKindCode,
                                               .SectionKey = "OVREMOTELABEL",
                                               .AddCaption = QT_TRANSLATE_NOOP("TInstrumentKind", "+ Fernanzeige"),
                                               .Create = NewInstrument<TOVRemoteLabel>,
                                               .DeclareSection = DeclareKindSection,
                                               .ListingSlot = &sListing,
                                               .DeclareListing = DeclareKindListing};
