#include "instruments/TOVTimeChart.h"

#include "project/TFLSet.h"

TOVTimeChart::TOVTimeChart(QWidget* owner) : TOVChart(owner, {kCurveColor}) {
  FKindCode = kKindCode;
  FTypeName = "OVTimeChart";
  FFileSet = sSection;
  Arrange();
}

void TOVTimeChart::SetShowSource(bool show) {
  FShowSource = show;
  UpdateTitle();
  Changed();
}
