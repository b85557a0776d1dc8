/*
 * Puts a horizontal analog gauge into a panel instrument, with an optional title line above it and
 * a row of scale numbers below it. The constructor builds the gauge, the title label and the first
 * scale label. UpdateTitle measures the text heights and calls Arrange, which sizes the gauge
 * between the title and the numbers and then has ArrangeScaleLabels place the numbers and thin
 * them out. Each property setter changes the gauge or the instrument's state, reruns the part of
 * this chain it affects, repaints where needed and reports Changed. The kind record at the end
 * ties the project-file section and the property listing to these getters and setters.
 */
#include "instruments/TOVAnalogDisp.h"

#include <QFontMetrics>

#include "core/Conversions.h"
#include "instruments/SharedSettings.h"
#include "instruments/TInstrumentKind.h"
#include "project/TFLEBool.h"
#include "project/TFLEColor.h"
#include "project/TFLEInteger.h"
#include "project/TFLEReal.h"
#include "project/TFLEString.h"
#include "project/TFLSet.h"
#include "propedit/TEEEAuswahlFeld.h"
#include "propedit/TEEEDoppelFeld.h"
#include "propedit/TEEEEinfachFeld.h"
#include "propedit/TEEEFarbe.h"
#include "propedit/TEEELinie.h"
#include "propedit/TEEEPaarFeld.h"
#include "propedit/TEEListing.h"

namespace {

// Scale labels start hidden on the current label row; ArrangeScaleLabels later shows or hides them
// according to FShowScaleLabels.
QLabel* NewScaleLabel(QWidget* owner, int top) {
  auto* label = new QLabel(owner);
  label->setMargin(0);
  label->setIndent(0);
  label->setTextFormat(Qt::PlainText);
  label->move(0, top);
  label->hide();
  return label;
}

// The height of the box around "Qg" covers both ascent and descent; it serves as the height of the
// title row and of the number row.
int TextHeight(const QFont& font) { return QFontMetrics(font).boundingRect(QStringLiteral("Qg")).height(); }

}  // namespace

TOVAnalogDisp::TOVAnalogDisp(QWidget* owner, TInstrumentHost& host) : TOVElement(owner, host) {
  FKindCode = kKindCode;
  FTypeName = "OVAnalogDisp";
  FInputKind = kValue;
  FFileSet = sSection;

  FGauge = new TAnalogDisp(this);
  FGauge->move(0, 0);
  resize(200, 40);

  FTitleLabel = new QLabel(QStringLiteral("name"), this);
  FTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  FTitleLabel->setMargin(0);
  FTitleLabel->setIndent(0);
  FTitleLabel->setTextFormat(Qt::PlainText);
  // This is a provisional geometry inside an 8-pixel margin; Arrange replaces it.
  FTitleLabel->setGeometry(8, 8, width() - 16, height() - 16);
  FTitleLabel->hide();

  // One scale label must exist before Arrange, because ArrangeScaleLabels and UpdateTitle read the
  // front label's font and place the minimum in it.
  FScaleLabels.push_back(NewScaleLabel(this, FLabelTop));
  Arrange();
  FInDisplayList = true;
  // Brings the label count to the gauge's spacing, then UpdateTitle measures the row heights and
  // arranges everything again.
  RebuildScaleLabels();
  UpdateTitle();
}

void TOVAnalogDisp::UpdateView() {
  TakeChanged();
  const TInput input = Input();
  // Input that is not numeric leaves the needle where it was.
  if (input.IsNumeric) FGauge->SetGaugeValue(input.Value);
}

void TOVAnalogDisp::Reset() {
  // Stores zero and then refreshes, so the needle follows whatever Input then yields.
  StoreValue(0.0);
  UpdateView();
}

void TOVAnalogDisp::Arrange() {
  const int fw = FFrameWidth;
  const int w = width();
  // a is the height left for the gauge, and the title and number rows are taken from it. For
  // height 40, frame 1, title 16 and numbers 14: a = 38, gauge top = 22, a becomes 17 and then 3,
  // and the number row lies at 25, just below the gauge.
  int a = height() - 2 * fw;
  FTitleLabel->setGeometry(fw + 6, fw + 3, std::max(w - 2 * fw - 6, 0), FTitleLabel->height());
  int gaugeTop = fw;
  if (FTitleHeight > 0) {
    gaugeTop = fw + FTitleHeight + 5;
    a -= FTitleHeight + 5;
  }
  // While the numbers are hidden, FLabelTop keeps its last value.
  if (FLabelHeight > 0) {
    a -= FLabelHeight;
    FLabelTop = a + gaugeTop;
  }
  // Space that comes out negative is clamped to zero.
  FGauge->setGeometry(fw, gaugeTop, std::max(w - 2 * fw, 0), std::max(a, 0));
  ArrangeScaleLabels();
  // Moves every label, including those that were skipped, onto the row just computed.
  for (QLabel* label : FScaleLabels) label->move(label->x(), FLabelTop);
}

void TOVAnalogDisp::UpdateTitle() {
  if (!FShowName && !FShowUnit && !FShowSource) {
    FTitleHeight = 0;
    FTitleLabel->hide();
  } else {
    std::string text;
    // Name "Speed", unit "km/h" and source "#5" give "Speed in km/h =#5"; an empty unit adds
    // nothing.
    if (FShowName) text += FName;
    if (FShowUnit && !FUnit.empty()) text += " in " + FUnit;
    if (FShowSource) text += " =" + FSource;
    FTitleLabel->setText(QString::fromStdString(text));
    FTitleHeight = TextHeight(FTitleLabel->font());
    FTitleLabel->resize(FTitleLabel->width(), FTitleHeight);
    FTitleLabel->show();
  }
  // The number row's height comes from the front label's font; it is zero while the numbers are
  // hidden, which gives that space to the gauge.
  FLabelHeight = FShowScaleLabels ? TextHeight(FScaleLabels.front()->font()) : 0;
  Arrange();
}

void TOVAnalogDisp::RebuildScaleLabels() {
  // There is one label per division plus one, with the divisions clamped to 0..kMaxScaleLabels, so
  // a spacing of 5 gives six labels. Surplus labels are deleted and missing ones are created
  // hidden.
  const std::size_t count =
      static_cast<std::size_t>(std::clamp<std::int32_t>(FGauge->FSpacing, 0, kMaxScaleLabels)) + 1;
  while (FScaleLabels.size() > count) {
    delete FScaleLabels.back();
    FScaleLabels.pop_back();
  }
  while (FScaleLabels.size() < count) FScaleLabels.push_back(NewScaleLabel(this, FLabelTop));
}

void TOVAnalogDisp::ArrangeScaleLabels() {
  // All labels are hidden first; only those placed below become visible again.
  for (QLabel* label : FScaleLabels) label->hide();
  const int fw = FFrameWidth;
  const int w = width();
  // The numbers sit between one eighth and seven eighths of the inner width. For width 200 and
  // frame 1: x0 = 25 and span = 149.
  const int x0 = fw + (w - 2 * fw) / 8;
  const long long span = fw + (7 * w - 14 * fw) / 8 - x0;
  // The divisions are counted from the labels, not from FSpacing, so they follow the clamp in
  // RebuildScaleLabels.
  const int spacing = static_cast<int>(FScaleLabels.size()) - 1;

  auto place = [&](QLabel* label, const QString& text, int left) {
    label->setText(text);
    label->adjustSize();
    label->move(left, FLabelTop);
    label->setVisible(FShowScaleLabels);
  };
  auto numberText = [&](double v) { return QString::fromStdString(FormatDecimals(NumberText(v), FDecimals, false)); };
  auto widthOf = [&](const QString& text) {
    return QFontMetrics(FScaleLabels.front()->font()).horizontalAdvance(text);
  };

  QString text = numberText(FGauge->FMin);
  int textWidth = widthOf(text);
  place(FScaleLabels.front(), text, x0 - textWidth / 2);
  // With no divisions, only the minimum is shown.
  if (spacing <= 0) return;

  const double step = (FGauge->FMax - FGauge->FMin) / spacing;
  double v = FGauge->FMin;
  int previousX = x0;
  int previousWidth = textWidth;
  int lastShown = 0;
  int xi = x0;
  for (int i = 1; i <= spacing; ++i) {
    v += step;
    // With span 149 and 10 divisions, division 2 lies at 298 / 10 = 29 plus 25, so at 54.
    xi = static_cast<int>(i * span / spacing) + x0;
    text = numberText(v);
    textWidth = widthOf(text);
    // For two numbers 20 pixels wide the gap must exceed (20 + 20 + 10) / 2 = 25. Division 1 at 39
    // lies only 14 from 25 and is skipped; division 2 at 54 lies 29 away and is shown.
    if ((previousWidth + textWidth + 10) / 2 >= xi - previousX) continue;  // would crowd its left neighbour
    place(FScaleLabels[static_cast<std::size_t>(i)], text, xi - textWidth / 2);
    previousX = xi;
    previousWidth = textWidth;
    lastShown = i;
  }
  // The maximum always shows when some number after the first did: it takes
  // the place of the last one shown.
  if (lastShown != spacing && lastShown > 0) {
    // After the loop, text and xi still hold the last division's number and position.
    FScaleLabels[static_cast<std::size_t>(lastShown)]->hide();
    place(FScaleLabels.back(), text, xi - textWidth / 2);
  }
}

void TOVAnalogDisp::RepaintGauge() { FGauge->update(); }

void TOVAnalogDisp::SetUnit(const std::string& unit) {
  // The title may show the unit, so it is rebuilt before Changed.
  FUnit = Utf8Left(unit, kMaxUnit);
  UpdateTitle();
  Changed();
}

void TOVAnalogDisp::SetShowName(bool show) {
  FShowName = show;
  UpdateTitle();
  Changed();
}

void TOVAnalogDisp::SetShowUnit(bool show) {
  FShowUnit = show;
  UpdateTitle();
  Changed();
}

void TOVAnalogDisp::SetShowSource(bool show) {
  FShowSource = show;
  UpdateTitle();
  Changed();
}

void TOVAnalogDisp::SetShowScaleLabels(bool show) {
  FShowScaleLabels = show;
  RebuildScaleLabels();
  // UpdateTitle recomputes FLabelHeight, which gives the number row to the gauge or takes it back.
  UpdateTitle();
  Changed();
}

void TOVAnalogDisp::SetDecimals(std::int32_t decimals) {
  FDecimals = decimals;
  // UpdateTitle ends in Arrange, which formats every number again with the new decimals.
  UpdateTitle();
  Changed();
}

void TOVAnalogDisp::SetScaleMin(double value) {
  FGauge->FMin = value;
  // Min and max change only the numbers' text and places, not the row heights, so
  // ArrangeScaleLabels is enough.
  ArrangeScaleLabels();
  RepaintGauge();
  Changed();
}

void TOVAnalogDisp::SetScaleMax(double value) {
  FGauge->FMax = value;
  ArrangeScaleLabels();
  RepaintGauge();
  Changed();
}

void TOVAnalogDisp::SetSpacing(std::int32_t spacing) {
  FGauge->FSpacing = spacing;
  // The label count follows the spacing, so the labels are rebuilt first; new ones stay hidden
  // until ArrangeScaleLabels places them.
  RebuildScaleLabels();
  ArrangeScaleLabels();
  RepaintGauge();
  Changed();
}

void TOVAnalogDisp::SetSubSpacing(std::int32_t subSpacing) {
  FGauge->FSubSpacing = subSpacing;
  // Fine divisions, thicknesses and colours affect only the gauge's own painting.
  RepaintGauge();
  Changed();
}

void TOVAnalogDisp::SetThickness(double thickness) {
  FGauge->FThickness = thickness;
  RepaintGauge();
  Changed();
}

void TOVAnalogDisp::SetSubThickness(double thickness) {
  FGauge->FSubThickness = thickness;
  RepaintGauge();
  Changed();
}

void TOVAnalogDisp::SetNeedleColor(std::uint32_t color) {
  FGauge->FNeedleColor = color;
  RepaintGauge();
  Changed();
}

void TOVAnalogDisp::SetScaleColor(std::uint32_t color) {
  FGauge->FScaleColor = color;
  RepaintGauge();
  Changed();
}

void TOVAnalogDisp::SetScaleBackColor(std::uint32_t color) {
  FGauge->FScaleBackColor = color;
  RepaintGauge();
  Changed();
}

// --- the kind's record: project-file section and property listing ---

namespace {

using T = TOVAnalogDisp;
using Color = std::uint32_t;
using Int = std::int32_t;

// Entries go in project-file order, each key bound to its getter and setter, with the shared Add
// helpers supplying the common entries in between.
void DeclareKindSection(TFLSet& set) {
  AddNameEntry(set);
  AddSourceEntry(set);
  set.Add<TFLEString>("unit", &T::Unit, &T::SetUnit);
  set.Add<TFLEBool>("showName", &T::ShowName, &T::SetShowName);
  set.Add<TFLEBool>("showSource", &T::ShowSource, &T::SetShowSource);
  set.Add<TFLEBool>("showUnit", &T::ShowUnit, &T::SetShowUnit);
  AddPlaceEntries(set);
  set.Add<TFLEBool>("scaleLabeling", &T::ShowScaleLabels, &T::SetShowScaleLabels);
  set.Add<TFLEInteger>("decimal", &T::Decimals, &T::SetDecimals);
  set.Add<TFLEReal>("minScale", &T::ScaleMin, &T::SetScaleMin);
  set.Add<TFLEReal>("maxScale", &T::ScaleMax, &T::SetScaleMax);
  set.Add<TFLEInteger>("spacing", &T::Spacing, &T::SetSpacing);
  set.Add<TFLEInteger>("subspacing", &T::SubSpacing, &T::SetSubSpacing);
  set.Add<TFLEReal>("thickness", &T::Thickness, &T::SetThickness);
  set.Add<TFLEReal>("subThickness", &T::SubThickness, &T::SetSubThickness);
  AddBackColorEntry(set);
  set.Add<TFLEColor>("scaleBckGndColor", &T::ScaleBackColor, &T::SetScaleBackColor);
  set.Add<TFLEColor>("needleColor", &T::NeedleColor, &T::SetNeedleColor);
  set.Add<TFLEColor>("scaleColor", &T::ScaleColor, &T::SetScaleColor);
  AddFrameEntries(set);
  // Hands the filled section to the class, which gives it to every instrument it creates.
  T::DeclareSection(&set);
}

// Rows go in display order; the German texts are translation sources in the TEEEintrag context.
void DeclareKindListing(TEEListing& l) {
  AddTitleRows(l, QT_TRANSLATE_NOOP("TEEEintrag", "Analoganzeige horizontal"));
  AddNameRow(l, Bind<bool>(&T::ShowName, &T::SetShowName));
  AddInputRow(l, Bind<bool>(&T::ShowSource, &T::SetShowSource));
  AddUnitRow(l, Bind<std::string>(&T::Unit, &T::SetUnit), Bind<bool>(&T::ShowUnit, &T::SetShowUnit));
  l.Add<TEEELinie>();
  l.Add<TEEEAuswahlFeld>(QT_TRANSLATE_NOOP("TEEEintrag", "Skalenbeschriftung"),
                         QT_TRANSLATE_NOOP("TEEEintrag", "Zeigen"),
                         Bind<bool>(&T::ShowScaleLabels, &T::SetShowScaleLabels));
  l.Add<TEEEIntFeld>(QT_TRANSLATE_NOOP("TEEEintrag", "Nachkommastellen"), Bind<Int>(&T::Decimals, &T::SetDecimals));
  l.Add<TEEELinie>();
  AddPlaceRows(l);
  l.Add<TEEELinie>();
  l.Add<TEEERealPaar>(QT_TRANSLATE_NOOP("TEEEintrag", "Skalenbereich"), QT_TRANSLATE_NOOP("TEEEintrag", "Min"),
                      QT_TRANSLATE_NOOP("TEEEintrag", "Max"), Bind<double>(&T::ScaleMin, &T::SetScaleMin),
                      Bind<double>(&T::ScaleMax, &T::SetScaleMax));
  l.Add<TEEELinie>();
  l.Add<TEEEIntDoppel>(QT_TRANSLATE_NOOP("TEEEintrag", "Teilung"), QT_TRANSLATE_NOOP("TEEEintrag", "Feinteilung"),
                       Bind<Int>(&T::Spacing, &T::SetSpacing), Bind<Int>(&T::SubSpacing, &T::SetSubSpacing));
  l.Add<TEEERealDoppel>(QT_TRANSLATE_NOOP("TEEEintrag", "Skalenstärke"), QT_TRANSLATE_NOOP("TEEEintrag", "Fein"),
                        Bind<double>(&T::Thickness, &T::SetThickness),
                        Bind<double>(&T::SubThickness, &T::SetSubThickness));
  l.Add<TEEELinie>();
  l.Add<TEEEFarbe>(QT_TRANSLATE_NOOP("TEEEintrag", "Zeigerfarbe"), Bind<Color>(&T::NeedleColor, &T::SetNeedleColor));
  l.Add<TEEEFarbe>(QT_TRANSLATE_NOOP("TEEEintrag", "Skalenfarbe"), Bind<Color>(&T::ScaleColor, &T::SetScaleColor));
  AddBackColorRow(l);
  l.Add<TEEEFarbe>(QT_TRANSLATE_NOOP("TEEEintrag", "Skalenhintergrund"),
                   Bind<Color>(&T::ScaleBackColor, &T::SetScaleBackColor));
  AddFrameRows(l);
  AddDescriptionRows(
      l, 140,
      QT_TRANSLATE_NOOP(
          "TEEEintrag",
          "Zeigt Zahlenwert, der sich aus der in Eingang definierten Berechnungsvorschrift bestimmt, auf einer "
          "Analogskala an. Eingangswerte müssen als Zahlenwert (\"F\") formatiert sein \n"
          "Bsp: Eingang \"#5\" führt mit Befehl \"#5F12;\" zur Darstellung des Wertes \"12\" auf der Skala."));
}

}  // namespace

// The main window and start-up read this record: the add button's caption, creation through the
// constructor that takes canvas and host, and the two declare functions with the listing slot.
const TInstrumentKind TOVAnalogDisp::kKind = {.KindCode = kKindCode,
                                              .SectionKey = "OVANALOGDISP",
                                              .AddCaption = QT_TRANSLATE_NOOP("TInstrumentKind", "+ Analoganzeige"),
                                              .Create = NewInstrument<TOVAnalogDisp>,
                                              .DeclareSection = DeclareKindSection,
                                              .ListingSlot = &sListing,
                                              .DeclareListing = DeclareKindListing};
