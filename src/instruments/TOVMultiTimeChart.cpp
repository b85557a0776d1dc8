/*
 * Builds the four-curve time chart on top of TOVChart. Curve 0 is fed by the instrument's own
 * formula, and curves 1 to 3 each by a TOVCurveInput that the chart creates, deletes and returns
 * as its sub-elements. Every curve-indexed accessor sends index 0 to the instrument's own source
 * and indexes 1 to 3 to the matching input. The project-file section and the property listing
 * below reuse these accessors through lambdas that capture the curve index. Sampling must stop
 * before the inputs are deleted.
 */
#include "instruments/TOVMultiTimeChart.h"

#include <QCheckBox>

#include "instruments/SharedSettings.h"
#include "instruments/TFrameShape.h"
#include "instruments/TInstrumentKind.h"
#include "instruments/TOVCurveInput.h"
#include "project/TFLEBool.h"
#include "project/TFLEColor.h"
#include "project/TFLEString.h"
#include "project/TFLSet.h"
#include "propedit/TEEEEingangUAuswahl.h"
#include "propedit/TEEEFarbe.h"
#include "propedit/TEEELinie.h"
#include "propedit/TEEListing.h"
#include "services/ToolkitConversions.h"

TOVMultiTimeChart::TOVMultiTimeChart(QWidget* owner, TInstrumentHost& host)
    : TOVChart(owner, host, {kCurveColors[0], kCurveColors[1], kCurveColors[2], kCurveColors[3]}) {
  FKindCode = kKindCode;
  FTypeName = "OVMultiTimeChart";
  FFileSet = sSection;
  FSource = "#5";
  // These are the defaults for curves 1 to 3, one per element of FCurveInputs (kCurves - 1).
  static const char* const kDefaultFormulas[] = {"#5+2", "#5+4", "#5+6"};
  for (std::size_t i = 0; i < FCurveInputs.size(); ++i) {
    FCurveInputs[i] = new TOVCurveInput(this, host);
    FCurveInputs[i]->SetSource(kDefaultFormulas[i]);
    // Input i supplies curve i + 1, so input 0 drives curve 1, while curve 0 stays with the
    // instrument's own formula.
    SetCurveOrigin(static_cast<int>(i) + 1, FCurveInputs[i]);
  }
  Arrange();
}

TOVMultiTimeChart::~TOVMultiTimeChart() {
  // No sample may read a curve input that is gone.
  StopSampling();
  for (TOVCurveInput*& input : FCurveInputs) {
    delete input;
    input = nullptr;
  }
}

std::vector<TOVElement*> TOVMultiTimeChart::SubElements() const { return {FCurveInputs.begin(), FCurveInputs.end()}; }

void TOVMultiTimeChart::ShowCheckState() {
  // Nothing is shown while this chart is itself a sub-element.
  if (FIsSubElement) return;
  bool allEmpty = SourceEmpty();
  // An empty formula counts as usable. The frame shows the empty colour only when all four
  // formulas are empty, the compiled colour when every non-empty one compiled, and the error
  // colour otherwise. For example, own formula compiled, input 1 empty and input 2 failing gives
  // the error colour.
  bool allUsable = Compiled() || SourceEmpty();
  for (const TOVCurveInput* input : FCurveInputs) {
    allEmpty = allEmpty && input->SourceEmpty();
    allUsable = allUsable && (input->Compiled() || input->SourceEmpty());
  }
  const std::uint32_t color = allEmpty ? kEmptyColor : allUsable ? kCompiledColor : kErrorColor;
  FFrame->SetPenColor(ToQColor(color));
}

TOVCurveInput* TOVMultiTimeChart::CurveInput(int curve) const {
  // Only curves 1 to 3 have an input, at index curve - 1. Curve 0 and any number out of range give
  // null, and CurveFormula then falls back to the instrument's own source.
  return curve >= 1 && curve < kCurves ? FCurveInputs[static_cast<std::size_t>(curve - 1)] : nullptr;
}

const std::string& TOVMultiTimeChart::CurveFormula(int curve) const {
  if (TOVCurveInput* input = CurveInput(curve)) return input->Source();
  return FSource;
}

std::string TOVMultiTimeChart::CurveName(int curve) const {
  const std::string& formula = CurveFormula(curve);
  // Names are numbered from 1, so an empty formula on curve 1 gives "Kurve 2".
  return formula.empty() ? "Kurve " + std::to_string(curve + 1) : formula;
}

void TOVMultiTimeChart::SetCurveFormula(int curve, const std::string& formula) {
  if (!ValidCurve(curve)) return;
  // Curve 0 goes through the instrument's own SetSource. Curves 1 to 3 change their input and then
  // call SourceChanged and Changed on the chart itself.
  if (curve == 0) {
    SetSource(formula);
    return;
  }
  CurveInput(curve)->SetSource(formula);
  SourceChanged();
  Changed();
}

// Whether a curve is active is kept in the chart's series, indexed by curve number 0 to 3.
bool TOVMultiTimeChart::CurveActive(int curve) const { return ValidCurve(curve) && Chart()->SeriesActive(curve); }

void TOVMultiTimeChart::SetCurveActive(int curve, bool active) {
  if (!ValidCurve(curve)) return;
  Chart()->SetSeriesActive(curve, active);
  Changed();
}

// --- the kind's record: project-file section and property listing ---

namespace {

using T = TOVMultiTimeChart;

void DeclareKindSection(TFLSet& set) {
  AddNameEntry(set);
  static const char* const kSources[] = {"source1", "source2", "source3", "source4"};
  // Keys source1 to source4 map to curves 0 to 3. Each lambda captures its curve number by value,
  // because the loop variable is gone by the time the entry is read or written.
  for (int k = 0; k < T::kCurves; ++k)
    set.Add<TFLEString, T>(
        kSources[k], [k](const T& t) { return t.CurveFormula(k); },
        [k](T& t, const std::string& v) { t.SetCurveFormula(k, v); });
  set.Add<TFLEString>("unit", &T::Unit, &T::SetUnit);
  AddPlaceEntries(set);
  set.Add<TFLEBool>("showName", &T::ShowName, &T::SetShowName);
  set.Add<TFLEBool>("showUnit", &T::ShowUnit, &T::SetShowUnit);
  static const char* const kActive[] = {"source1Active", "source2Active", "source3Active", "source4Active"};
  for (int k = 0; k < T::kCurves; ++k)
    set.Add<TFLEBool, T>(
        kActive[k], [k](const T& t) { return t.CurveActive(k); }, [k](T& t, const bool& v) { t.SetCurveActive(k, v); });
  T::AddScaleEntries(set);
  static const char* const kColors[] = {"curve1Color", "curve2Color", "curve3Color", "curve4Color"};
  for (int k = 0; k < T::kCurves; ++k)
    set.Add<TFLEColor, T>(
        kColors[k], [k](const T& t) { return t.CurveColorOf(k); },
        [k](T& t, const std::uint32_t& v) { t.SetCurveColorOf(k, v); });
  AddFrameEntries(set);
  // Stores the finished set as the class's section. The constructor copies it into FFileSet, so
  // this must have run before a chart is created.
  T::DeclareSection(&set);
}

void DeclareKindListing(TEEListing& l) {
  AddTitleRows(l, QT_TRANSLATE_NOOP("TEEEintrag", "Mehrfach-Zeitdiagramm"));
  AddNameRow(l, Bind<bool>(&T::ShowName, &T::SetShowName));
  // One formula row per curve; curve 0 is the instrument's own formula, the
  // others live in the hidden curve inputs.
  for (int c = 0; c < T::kCurves; ++c) {
    auto formula = Bind<std::string, T>([c](const T& t) { return t.CurveFormula(c); },
                                        [c](T& t, const std::string& f) { t.SetCurveFormula(c, f); });
    auto active = Bind<bool, T>([c](const T& t) { return t.CurveActive(c); },
                                [c](T& t, const bool& on) { t.SetCurveActive(c, on); });
    // Curve 0 has no input, so its error text is the instrument's own.
    auto error = BindGetter<std::string, T>([c](const T& t) {
      const TOVCurveInput* input = t.CurveInput(c);
      return input != nullptr ? input->CompileErrorText() : t.CompileErrorText();
    });
    // Each curve gets one combined row: formula field, active check box and compile error,
    // captioned by channel 1 to 4.
    auto& row = l.Add<TEEEEingangUAuswahl>(std::move(formula), std::move(active), std::move(error));
    row.SetCaption(RowCaption(QT_TRANSLATE_NOOP("TEEEintrag", "Eingang Kanal %1"), c + 1));
    row.Check()->setText(RowCaption(QT_TRANSLATE_NOOP("TEEEintrag", "Aktiv")));
  }
  AddUnitRow(l, Bind<std::string>(&T::Unit, &T::SetUnit), Bind<bool>(&T::ShowUnit, &T::SetShowUnit));
  l.Add<TEEELinie>();
  AddPlaceRows(l);
  l.Add<TEEELinie>();
  T::AddScaleRows(l);
  for (int c = 0; c < T::kCurves; ++c)
    l.Add<TEEEFarbe>(RowCaption(QT_TRANSLATE_NOOP("TEEEintrag", "Farbe Messkurve %1"), c + 1),
                     Bind<std::uint32_t, T>([c](const T& t) { return t.CurveColorOf(c); },
                                            [c](T& t, const std::uint32_t& color) { t.SetCurveColorOf(c, color); }));
  AddFrameRows(l);
  AddDescriptionRows(
      l, 160,
      QT_TRANSLATE_NOOP(
          "TEEEintrag",
          "Aufzeichnung in gleicher Weise wie Zeitdiagramm, jedoch mit vier Kurven, die sich aus der jeweiligen Formel "
          "bestimmen. Die Aufzeichnung erfolgt in Intervallen definiert in \"Abtastperiode\" (in Sekunden).\n"
          "Bsp: Eingang \"#5\" führt mit Befehl \"#5F12,3;\" zur Aufzeichnung von \"12,3\""));
}

}  // namespace

const TInstrumentKind TOVMultiTimeChart::kKind = {
    .KindCode = kKindCode,
    .SectionKey = "OVMULTITIMECHART",
    .AddCaption = QT_TRANSLATE_NOOP("TInstrumentKind", "+ Mehrfachzeitdia"),
    .Create = NewInstrument<TOVMultiTimeChart>,
    .DeclareSection = DeclareKindSection,
    .ListingSlot = &sListing,
    .DeclareListing = DeclareKindListing};
