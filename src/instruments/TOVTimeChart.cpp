#include "TOVTimeChart.h"

#include "TFLSet.h"

TOVTimeChart::TOVTimeChart(QWidget* owner) : TOVChart(owner, {kCurveColor}) {
  FKindCode = kKindCode;
  FTypeName = "OVTimeChart";
  FFileSet = sSection;
  Arrange();
}

TOVElement* TOVTimeChart::Duplicate(QWidget* parent) const {
  auto* copy = new TOVTimeChart(parent);
  if (FFileSet != nullptr) FFileSet->ValueCopy(*copy, *this);
  copy->move(0, 0);
  copy->Changed();
  return copy;
}

void TOVTimeChart::SetShowSource(bool show) {
  FShowSource = show;
  UpdateTitle();
  Changed();
}
