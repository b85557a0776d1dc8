#include "instruments/TOVMultiTimeChart.h"

#include "instruments/TFrameShape.h"
#include "instruments/TOVCurveInput.h"
#include "project/TFLSet.h"
#include "services/ToolkitConversions.h"

TOVMultiTimeChart::TOVMultiTimeChart(QWidget* owner)
    : TOVChart(owner, {kCurveColors[0], kCurveColors[1], kCurveColors[2], kCurveColors[3]}) {
  FKindCode = kKindCode;
  FTypeName = "OVMultiTimeChart";
  FFileSet = sSection;
  FSource = "#5";
  static const char* const kDefaultFormulas[] = {"#5+2", "#5+4", "#5+6"};
  for (std::size_t i = 0; i < FCurveInputs.size(); ++i) {
    FCurveInputs[i] = new TOVCurveInput(this);
    FCurveInputs[i]->SetSource(kDefaultFormulas[i]);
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
  if (FIsSubElement) return;
  bool allEmpty = SourceEmpty();
  bool allUsable = Compiled() || SourceEmpty();
  for (const TOVCurveInput* input : FCurveInputs) {
    allEmpty = allEmpty && input->SourceEmpty();
    allUsable = allUsable && (input->Compiled() || input->SourceEmpty());
  }
  const std::uint32_t color = allEmpty ? kEmptyColor : allUsable ? kCompiledColor : kErrorColor;
  FFrame->SetPenColor(ToQColor(color));
}

TOVCurveInput* TOVMultiTimeChart::CurveInput(int curve) const {
  return curve >= 1 && curve < kCurves ? FCurveInputs[static_cast<std::size_t>(curve - 1)] : nullptr;
}

const std::string& TOVMultiTimeChart::CurveFormula(int curve) const {
  if (TOVCurveInput* input = CurveInput(curve)) return input->Source();
  return FSource;
}

void TOVMultiTimeChart::SetCurveFormula(int curve, const std::string& formula) {
  if (!ValidCurve(curve)) return;
  if (curve == 0) {
    SetSource(formula);
    return;
  }
  CurveInput(curve)->SetSource(formula);
  SourceChanged();
  Changed();
}

bool TOVMultiTimeChart::CurveActive(int curve) const { return ValidCurve(curve) && Chart()->SeriesActive(curve); }

void TOVMultiTimeChart::SetCurveActive(int curve, bool active) {
  if (!ValidCurve(curve)) return;
  Chart()->SetSeriesActive(curve, active);
  Changed();
}
