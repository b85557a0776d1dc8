#pragma once

#include <QWidget>

#include <cstdint>
#include <vector>

// The horizontal linear scale of the analog gauge: major and minor ticks and a
// vertical needle. Draws itself from its own size; the geometry lives in
// static functions that tests call directly.
class TAnalogDisp : public QWidget {
 public:
  explicit TAnalogDisp(QWidget* parent);

  // Scale ends in pixels for a control of the given width: an eighth of the
  // width stays free at each end for the numbers.
  static int ScaleLeft(int width) { return width / 8; }
  static int ScaleRight(int width) { return (7 * width) / 8; }
  // Needle position; NaN shows as the minimum, values outside the scale stop at
  // its ends, and a scale of zero width puts the needle at its left end.
  static int NeedleX(int width, double min, double max, double value);
  // Major tick positions, left to right, the right end included.
  static std::vector<int> MajorTicks(int width, int spacing);
  // Minor tick positions between the major ticks.
  static std::vector<int> MinorTicks(int width, int spacing, int subSpacing);
  static int DrawnDivisions(int width, int divisions);

  void SetGaugeValue(double value);
  double GaugeValue() const { return FGaugeValue; }

  double FMin = 0;
  double FMax = 100;
  std::int32_t FSpacing = 4;
  std::int32_t FSubSpacing = 5;
  double FThickness = 3.0;
  double FSubThickness = 2.0;
  std::uint32_t FScaleBackColor = 0xFFFFFF;
  std::uint32_t FScaleColor = 0x000000;
  std::uint32_t FNeedleColor = 0x0000FF;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double FGaugeValue = 0;
};
