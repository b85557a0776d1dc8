/*
 * Shows a numeric input as text. A right-aligned value label holds the formatted number plus unit,
 * and a caption label to its left holds whichever of name and formula are switched on. Arrange
 * gives the caption exactly its text width and the value label the rest, and it runs again
 * whenever the caption text, the font or the frame may have changed. Setters update the labels and
 * then call Changed. The section and listing at the end bind the project-file keys and the
 * property rows to these getters and setters.
 */
#include "instruments/TOVNumericDisp.h"

#include <QFontMetrics>

#include "core/Conversions.h"
#include "instruments/SharedSettings.h"
#include "instruments/TFrameShape.h"
#include "instruments/TInstrumentKind.h"
#include "project/TFLEBool.h"
#include "project/TFLEFont.h"
#include "project/TFLEInteger.h"
#include "project/TFLEString.h"
#include "project/TFLSet.h"
#include "propedit/TEEEAuswahlFeld.h"
#include "propedit/TEEEEinfachFeld.h"
#include "propedit/TEEEFont.h"
#include "propedit/TEEELinie.h"
#include "propedit/TEEListing.h"
#include "services/ToolkitConversions.h"

namespace {

constexpr int kLabelFontSize = 16;

// Plain text makes a name or formula with markup characters show as typed. No margin, indent or
// wrapping, so the width Arrange measures is the width the text takes.
void PrepareLabel(QLabel* label, Qt::Alignment alignment) {
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setMargin(0);
  label->setIndent(0);
  label->setWordWrap(false);
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPointSize(kLabelFontSize);
  label->setFont(font);
}

}  // namespace

TOVNumericDisp::TOVNumericDisp(QWidget* owner, TInstrumentHost& host) : TOVElement(owner, host) {
  FKindCode = kKindCode;
  FTypeName = "OVNumericDisp";
  FInputKind = kValue;
  FFileSet = sSection;
  resize(200, 50);
  FInDisplayList = true;
  // The stored input starts at 0, matching the label's initial text "0,00".
  StoreValue(0.0);

  FValueLabel = new TValueLabel(QStringLiteral("0,00"), this);
  FValueLabel->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont valueFont = FValueLabel->font();
  valueFont.setPointSize(kLabelFontSize);
  FValueLabel->setFont(valueFont);
  // The inset of 8 is provisional; Arrange below places both labels by the actual frame width.
  FValueLabel->setGeometry(8, 8, width() - 16, height() - 16);
  FCaptionLabel = new QLabel(this);
  PrepareLabel(FCaptionLabel, Qt::AlignLeft);
  FCaptionLabel->setGeometry(8, 8, width() - 16, height() - 16);
  // The value label paints the frame's inner colour itself; it is set here once and again in
  // SetBackColor.
  PaintValueOnBackground();

  Arrange();
  UpdateView();
}

QString TOVNumericDisp::ValueText(double value) const {
  // The unit follows the formatted number with no separator, so a unit meant to stand apart must
  // carry its own leading space.
  std::string text = FormatDecimals(NumberText(value), FDecimals, FFixedDecimals);
  if (FShowUnit) text += FUnit;
  return QString::fromStdString(text);
}

// Shows the stored input. The changed mark stays up, so the display cycle
// shows the value again on every tick once one has arrived.
void TOVNumericDisp::UpdateView() {
  const TInput input = Input();
  // A non-numeric input leaves the last shown text in place.
  if (input.IsNumeric) FValueLabel->SetText(ValueText(input.Value));
}

void TOVNumericDisp::Reset() {
  // Returns to the constructor's 0 and shows it at once, not on the next display cycle.
  StoreValue(0.0);
  UpdateView();
}

void TOVNumericDisp::NameChanged() {
  std::string text;
  // Each shown piece ends in "=", so the value reads right after it. For example, name "U1" and
  // formula "#5", both shown, give "U1=#5=". An empty piece is left out even when it is switched
  // on.
  if (FShowName && !FName.empty()) text = FName + "=";
  if (FShowSource && !FSource.empty()) text += FSource + "=";
  FCaptionLabel->setText(QString::fromStdString(text));
  // The caption's width follows its text, so the value label must be resized to the space that
  // remains.
  Arrange();
}

void TOVNumericDisp::Arrange() {
  const int fw = FFrameWidth;
  FValueLabel->move(FValueLabel->x(), fw);
  FCaptionLabel->move(fw, fw);
  // Both labels get the inner height, clamped at 0 for a widget smaller than two frame widths.
  const int labelHeight = std::max(height() - 2 * fw, 0);
  // An empty caption takes no width. Example: width 200, frame 8 and a caption 40 pixels wide give
  // a value label 144 wide at x 48.
  const int w = FCaptionLabel->text().isEmpty()
                    ? 0
                    : QFontMetrics(FCaptionLabel->font()).horizontalAdvance(FCaptionLabel->text());
  FCaptionLabel->resize(w, labelHeight);
  // A fixed size: a new value then only repaints the label, without a layout
  // request posted to the display for every value on every display cycle.
  FValueLabel->setFixedSize(std::max(width() - 2 * fw - w, 0), labelHeight);
  FValueLabel->move(fw + w, fw);
}

void TOVNumericDisp::SetDecimals(std::int32_t decimals) {
  FDecimals = decimals;
  const TInput input = Input();
  if (input.IsNumeric) SetValue(input.Value);
  UpdateView();
  Changed();
}

void TOVNumericDisp::SetFixedDecimals(bool fixed) {
  FFixedDecimals = fixed;
  UpdateView();
  Changed();
}

void TOVNumericDisp::SetUnit(const std::string& unit) {
  // Utf8Left cuts the unit to kMaxUnit before it is stored, and so before it is written to the
  // project.
  FUnit = Utf8Left(unit, kMaxUnit);
  UpdateView();
  Changed();
}

void TOVNumericDisp::SetShowName(bool show) {
  FShowName = show;
  NameChanged();
  Changed();
}

void TOVNumericDisp::SetShowSource(bool show) {
  FShowSource = show;
  NameChanged();
  Changed();
}

void TOVNumericDisp::SetShowUnit(bool show) {
  FShowUnit = show;
  UpdateView();
  Changed();
}

void TOVNumericDisp::SetBackColor(std::uint32_t color) {
  // The base changes the frame's colour; the value label paints its own background and has to
  // follow it.
  TOVElement::SetBackColor(color);
  PaintValueOnBackground();
}

// The value label lies wholly on the background's inside, so it paints that
// colour beneath its text itself.
void TOVNumericDisp::PaintValueOnBackground() { FValueLabel->SetBackground(FFrame->BrushColor()); }

// The value label's font stands for both labels, since SetFont gives them the same one. The colour
// is kept apart in FFontColor.
TFontDesc TOVNumericDisp::Font() const { return FromQFont(FValueLabel->font(), FFontColor); }

void TOVNumericDisp::SetFont(const TFontDesc& desc) {
  FFontColor = desc.Color;
  const QFont font = ToQFont(desc);
  for (QWidget* label : {static_cast<QWidget*>(FValueLabel), static_cast<QWidget*>(FCaptionLabel)}) {
    label->setFont(font);
    SetPaletteColor(label, QPalette::WindowText, ToQColor(desc.Color));
  }
  // A new font changes the caption's text width, and with it the value label's space.
  Arrange();
  Changed();
}

TFLSet* TOVNumericDisp::Section() { return sSection; }

// --- the kind's record: project-file section and property listing ---

namespace {

using T = TOVNumericDisp;

void DeclareKindSection(TFLSet& set) {
  AddNameEntry(set);
  AddSourceEntry(set);
  set.Add<TFLEString>("unit", &T::Unit, &T::SetUnit);
  AddPlaceEntries(set);
  set.Add<TFLEBool>("showName", &T::ShowName, &T::SetShowName);
  set.Add<TFLEBool>("showSource", &T::ShowSource, &T::SetShowSource);
  set.Add<TFLEBool>("showUnit", &T::ShowUnit, &T::SetShowUnit);
  set.Add<TFLEInteger>("decimal", &T::Decimals, &T::SetDecimals);
  set.Add<TFLEBool>("fixedDecimal", &T::FixedDecimals, &T::SetFixedDecimals);
  set.Add<TFLEFont>("font", &T::Font, &T::SetFont);
  AddBackColorEntry(set);
  AddFrameEntries(set);
  // Stores the section that the constructor copies into FFileSet.
  T::DeclareSection(&set);
}

void DeclareKindListing(TEEListing& l) {
  AddTitleRows(l, QT_TRANSLATE_NOOP("TEEEintrag", "Numerische Digitalanzeige"));
  AddNameRow(l, Bind<bool>(&T::ShowName, &T::SetShowName));
  AddInputRow(l, Bind<bool>(&T::ShowSource, &T::SetShowSource));
  AddUnitRow(l, Bind<std::string>(&T::Unit, &T::SetUnit), Bind<bool>(&T::ShowUnit, &T::SetShowUnit));
  l.Add<TEEELinie>();
  AddPlaceRows(l);
  l.Add<TEEELinie>();
  l.Add<TEEEIntFeld>(QT_TRANSLATE_NOOP("TEEEintrag", "Nachkommastellen"),
                     Bind<std::int32_t>(&T::Decimals, &T::SetDecimals));
  l.Add<TEEEAuswahlFeld>(QT_TRANSLATE_NOOP("TEEEintrag", "Feste Kommastellen"), "",
                         Bind<bool>(&T::FixedDecimals, &T::SetFixedDecimals));
  l.Add<TEEELinie>();
  l.Add<TEEEFont>(QT_TRANSLATE_NOOP("TEEEintrag", "Schriftart"), Bind<TFontDesc>(&T::Font, &T::SetFont));
  AddBackColorRow(l);
  AddFrameRows(l);
  AddDescriptionRows(
      l, 140,
      QT_TRANSLATE_NOOP(
          "TEEEintrag",
          "Zeigt Zahlenwert numerisch an, der sich aus der in Eingang definierten Berechnungsvorschrift bestimmt. "
          "Eingangswerte müssen als Zahlenwert (\"F\") formatiert sein \n"
          "Bsp: Eingang \"#5+1\" führt mit Befehl \"#5F12,3;\" zur Anzeige \"13,3\""));
}

}  // namespace

const TInstrumentKind TOVNumericDisp::kKind = {.KindCode = kKindCode,
                                               .SectionKey = "OVNUMERICDISP",
                                               .AddCaption = QT_TRANSLATE_NOOP("TInstrumentKind", "+ Digitalanzeige"),
                                               .Create = NewInstrument<TOVNumericDisp>,
                                               .DeclareSection = DeclareKindSection,
                                               .ListingSlot = &sListing,
                                               .DeclareListing = DeclareKindListing};
