/*
 * Checks the analog gauge's scale geometry and its painted output. The static NeedleX, MajorTicks
 * and MinorTicks helpers are checked as pure arithmetic, and a real widget's pixels are then
 * compared with the same numbers. The last test covers the title text, the scale numbers and their
 * locale separator.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

#include <limits>

#include "../support/TestInstrumentHost.h"
#include "InstrumentTestSupport.h"
#include "instruments/TOVAnalogDisp.h"

// Tick places use floored division: for 4 divisions, 141*3/4 = 105 gives 128. The reversed scale
// puts 25 at 0.75 of the way: 23 + 105.75 rounds to 129.
TEST(TAnalogDispGeometry, NeedleAndTicks) {
  // 188 pixels wide: x0 = 23, x1 = 164, L = 141.
  EXPECT_EQ(TAnalogDisp::NeedleX(188, 0, 100, 50), 93);  // 23 + round(70.5), halves to even
  EXPECT_EQ(TAnalogDisp::NeedleX(188, 0, 100, -10), 23);
  EXPECT_EQ(TAnalogDisp::NeedleX(188, 0, 100, 1000), 164);
  EXPECT_EQ(TAnalogDisp::NeedleX(188, 0, 100, std::numeric_limits<double>::quiet_NaN()), 23);
  EXPECT_EQ(TAnalogDisp::NeedleX(188, 5, 5, 7), 23);      // zero-width scale: the minimum
  EXPECT_EQ(TAnalogDisp::NeedleX(188, 100, 0, 25), 129);  // reversed scale
  EXPECT_EQ(TAnalogDisp::MajorTicks(188, 4), (std::vector<int>{23, 58, 93, 128, 164}));
  // With zero or negative divisions, only the right end keeps a tick.
  EXPECT_EQ(TAnalogDisp::MajorTicks(188, 0), (std::vector<int>{164}));
  EXPECT_EQ(TAnalogDisp::MajorTicks(188, -3), (std::vector<int>{164}));
  EXPECT_EQ(TAnalogDisp::MinorTicks(188, 1, 2), (std::vector<int>{23 + 70}));
  EXPECT_TRUE(TAnalogDisp::MinorTicks(188, 4, 1).empty());
  // A huge division count ends at one tick per pixel.
  EXPECT_EQ(TAnalogDisp::MajorTicks(188, 2000000000).size(), 142u);
}

// The rows cover ordinary counts, overflow-sized division and subdivision counts, a wide gauge,
// and a negative count.
TEST(TAnalogDispGeometry, MinorTicksNeverOutnumberThePixels) {
  struct Row {
    const char* name;
    int width;
    int spacing;
    int subSpacing;
    std::size_t expected;
  };
  const Row rows[] = {
      {"ordinary", 188, 4, 5, 16},
      {"one division, many subdivisions", 188, 1, 2000000000, 140},
      {"many divisions, many subdivisions", 188, 2000000000, 2000000000, 0},
      {"huge gauge", 9000, 2000000000, 2000000000, 0},
      {"huge gauge, few divisions", 9000, 3, 2000000000, 3 * (2250 - 1)},
      {"negative subdivisions", 188, 4, -7, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::vector<int> ticks = TAnalogDisp::MinorTicks(r.width, r.spacing, r.subSpacing);
    EXPECT_EQ(ticks.size(), r.expected);
    // No more minor ticks than the scale has pixels, however large the requested counts.
    EXPECT_LE(ticks.size(),
              static_cast<std::size_t>(TAnalogDisp::ScaleRight(r.width) - TAnalogDisp::ScaleLeft(r.width)));
    for (int x : ticks) {
      EXPECT_GE(x, TAnalogDisp::ScaleLeft(r.width));
      EXPECT_LE(x, TAnalogDisp::ScaleRight(r.width));
    }
  }
}

TEST(TOVAnalogDisp, PaintedScaleMatchesTheGeometry) {
  TestInstrumentHost panel;
  QWidget sheet;
  auto* gauge = new TOVAnalogDisp(&sheet, panel);
  // The default size matches the 188-pixel width used above, so the painted positions can be
  // compared with those numbers.
  ASSERT_EQ(gauge->Gauge()->size(), QSize(188, 28));
  gauge->SetValue(50);
  gauge->UpdateView();
  // Converting to RGB32 lets the pixels be compared directly with qRgb values.
  const QImage image = gauge->Gauge()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb red = qRgb(255, 0, 0);
  const QRgb black = qRgb(0, 0, 0);
  // Above the ticks only the needle shows: 5 pixels wide around x = 93.
  EXPECT_EQ(ColourRun(image, 1, red), std::make_pair(91, 95));
  // Halfway down, the major ticks stand at their places, 3 pixels wide.
  std::vector<int> centres;
  // A centre is black together with both neighbours on row 14, and also black on row 5, so only
  // ticks that reach that high are kept.
  for (int x = 0; x < image.width(); ++x)
    if (image.pixel(x, 14) == black && (x + 1 >= image.width() || image.pixel(x + 1, 14) == black) &&
        (x == 0 || image.pixel(x - 1, 14) == black) && image.pixel(x, 5) == black)
      centres.push_back(x);
  EXPECT_EQ(centres, (std::vector<int>{23, 58, 93, 128, 164}));
}

TEST(TOVAnalogDisp, TitleAndScaleNumbers) {
  // A comma separator makes the second label read "0,1".
  SeparatorScope comma(',');
  TestInstrumentHost panel;
  QWidget sheet;
  auto* gauge = new TOVAnalogDisp(&sheet, panel);
  gauge->SetName("Druck");
  gauge->SetUnit("bar");
  gauge->SetSource("#3");
  gauge->SetShowName(true);
  gauge->SetShowUnit(true);
  gauge->SetShowSource(true);
  EXPECT_EQ(gauge->TitleLabel()->text(), "Druck in bar =#3");
  EXPECT_TRUE(gauge->TitleLabel()->isVisibleTo(&sheet));
  gauge->SetShowName(false);
  gauge->SetShowSource(false);
  // Only the unit part remains, along with its leading space.
  EXPECT_EQ(gauge->TitleLabel()->text(), " in bar");

  // The wider gauge gives the labels room, so the first and last labels stay shown.
  gauge->resize(400, 80);
  gauge->SetScaleMin(0);
  gauge->SetScaleMax(1);
  gauge->SetSpacing(10);
  gauge->SetShowScaleLabels(true);
  const auto& labels = gauge->ScaleLabels();
  // Ten divisions give eleven labels, one at each end.
  ASSERT_EQ(labels.size(), 11u);
  EXPECT_TRUE(labels.front()->isVisibleTo(gauge));
  EXPECT_EQ(labels.front()->text(), "0");
  EXPECT_TRUE(labels.back()->isVisibleTo(gauge));
  EXPECT_EQ(labels.back()->text(), "1");
  // Shown neighbours never crowd each other.
  int previousRight = -1000;
  for (QLabel* label : labels) {
    if (!label->isVisibleTo(gauge)) continue;
    EXPECT_GT(label->x(), previousRight) << label->text().toStdString();
    previousRight = label->x() + label->width();
  }
  EXPECT_EQ(labels[1]->text(), "0,1");
  // Negative and huge division counts stay bounded.
  gauge->SetSpacing(-4);
  // A negative count still leaves one label, and a huge one is capped at kMaxScaleLabels
  // divisions.
  EXPECT_EQ(gauge->ScaleLabels().size(), 1u);
  gauge->SetSpacing(2000000000);
  EXPECT_EQ(gauge->ScaleLabels().size(), static_cast<std::size_t>(TOVAnalogDisp::kMaxScaleLabels) + 1);
}
