#include "instruments/TAnalogDisp.h"

#include <QPainter>

#include <cmath>

#include "core/DebugLog.h"
#include "services/ToolkitConversions.h"

namespace {

// Rounds halves to the even neighbour, as the scale arithmetic expects.
int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// Pen widths come from the settings; a wild value must not make a wild pen.
int PenWidthOf(double thickness) {
  if (!std::isfinite(thickness)) return 0;
  return RoundEven(std::clamp(thickness, 0.0, 1000.0));
}

}  // namespace

TAnalogDisp::TAnalogDisp(QWidget* parent) : QWidget(parent) {}

int TAnalogDisp::NeedleX(int width, double min, double max, double value) {
  const int x0 = ScaleLeft(width);
  const int length = ScaleRight(width) - x0;
  if (std::isnan(value)) value = min;
  double r = max == min ? 0.0 : (value - min) / (max - min);
  if (std::isnan(r) || r < 0) r = 0;  // NaN only from infinite settings
  if (r > 1) r = 1;
  return x0 + RoundEven(length * r);
}

// More divisions than the scale has pixels put a tick on every pixel, as many
// as there are pixels; the loops stop there instead of running on for a huge
// setting.
int TAnalogDisp::DrawnDivisions(int width, int divisions) {
  const int length = ScaleRight(width) - ScaleLeft(width);
  return std::clamp(divisions, 0, std::max(length, 1));
}

std::vector<int> TAnalogDisp::MajorTicks(int width, int spacing) {
  const int x0 = ScaleLeft(width);
  const long long length = ScaleRight(width) - x0;
  spacing = DrawnDivisions(width, spacing);
  std::vector<int> ticks;
  for (int i = 0; i < spacing; ++i) ticks.push_back(static_cast<int>(length * i / spacing) + x0);
  ticks.push_back(ScaleRight(width));
  return ticks;
}

std::vector<int> TAnalogDisp::MinorTicks(int width, int spacing, int subSpacing) {
  const int x0 = ScaleLeft(width);
  const long long length = ScaleRight(width) - x0;
  spacing = DrawnDivisions(width, spacing);
  // No more subdivisions per division than it has pixels, so all minor ticks
  // together never outnumber the pixels of the scale.
  if (spacing > 0) subSpacing = std::clamp(subSpacing, 0, std::max(static_cast<int>(length / spacing), 1));
  std::vector<int> ticks;
  for (int i = 0; i < spacing; ++i) {
    const long long xi = length * i / spacing + x0;
    for (int j = 1; j < subSpacing; ++j) ticks.push_back(static_cast<int>(xi + (length * j / spacing) / subSpacing));
  }
  return ticks;
}

void TAnalogDisp::SetGaugeValue(double value) {
  FGaugeValue = value;
  update();
}

void TAnalogDisp::paintEvent(QPaintEvent*) {
  const int w = width();
  const int h = height();
  if (std::isnan(FGaugeValue)) FGaugeValue = FMin;

  // Drawn off-screen first, so the scale never flickers.
  QPixmap bitmap(std::max(w, 1), std::max(h, 1));
  bitmap.fill(ToQColor(FScaleBackColor));
  QPainter painter(&bitmap);

  const int thick = PenWidthOf(FThickness);
  const int thin = PenWidthOf(FSubThickness);
  painter.setPen(QPen(ToQColor(FNeedleColor), thick + 2, Qt::SolidLine, Qt::SquareCap));
  const int xv = NeedleX(w, FMin, FMax, FGaugeValue);
  painter.drawLine(xv, 0, xv, h);

  // The ticks lie on top of the needle.
  const QColor scale = ToQColor(FScaleColor);
  painter.setPen(QPen(scale, thick, Qt::SolidLine, Qt::SquareCap));
  for (int x : MajorTicks(w, FSpacing)) painter.drawLine(x, 4, x, h - 4);
  painter.setPen(QPen(scale, thin, Qt::SolidLine, Qt::SquareCap));
  for (int x : MinorTicks(w, FSpacing, FSubSpacing)) painter.drawLine(x, 6, x, h - 6);
  painter.end();

  QPainter(this).drawPixmap(0, 0, bitmap);
  DebugLog("AnalogDisp:Paint");
}
