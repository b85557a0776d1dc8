/*
 * Checks the series store, the chart widget and the axis ticks against plain scans, worked numbers
 * and grabbed pixels. Series tests fill a TChartSeries and compare its searches, MinMax and budget
 * reduction with a brute scan. Widget tests build a parentless TChartWidget, size it, set an
 * extent and series, then read pixels, VisibleExtent() or Axes() after synthetic mouse and wheel
 * input. Tests that set the decimal separator to ',' set '.' again before they end, because the
 * separator is set through a free function rather than per chart.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <limits>

#include "InstrumentTestSupport.h"
#include "core/Conversions.h"
#include "instruments/AxisTicks.h"
#include "instruments/TChartSeries.h"
#include "instruments/TChartWidget.h"

namespace {

// Reference scan over the half-open range [first, last); it starts at +inf/-inf, so an empty range
// keeps those bounds, and a NaN never wins a comparison, so it is skipped.
TChartSeries::TRange BruteMinMax(const TChartSeries& s, std::size_t first, std::size_t last) {
  TChartSeries::TRange r{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (std::size_t i = first; i < last; ++i) {
    const double y = s.At(i).Y;
    if (y < r.Min) r.Min = y;
    if (y > r.Max) r.Max = y;
  }
  return r;
}

}  // namespace

TEST(TChartSeries, SearchesAndRangesMatchAPlainScan) {
  TChartSeries s;
  // Three full coarse blocks plus 77 points, so ranges cross block edges and end in a partial
  // block.
  const std::size_t n = 3 * TChartSeries::kCoarseSize + 77;
  for (std::size_t i = 0; i < n; ++i) {
    // One NaN at index 5000 lets the MinMax check show that a NaN is skipped there as the scan
    // skips it.
    const double y = i == 5000 ? std::nan("") : std::sin(double(i) * 0.37) * double(i % 91);
    s.Add(double(i) * 0.5, y);
  }
  s.Add(1.0, 7.0);  // an older time is kept at the last time, so the order holds
  // The point appended with time 1.0 took the last time, so the times stay sorted for the searches
  // below.
  EXPECT_EQ(s.At(n).X, s.At(n - 1).X);
  // X is i * 0.5, so 10.0 sits at index 20: the lower bound is the first X >= 10 (20), the upper
  // bound the first X > 10 (21).
  EXPECT_EQ(s.LowerBound(10.0), 20u);
  EXPECT_EQ(s.UpperBound(10.0), 21u);
  EXPECT_EQ(s.LowerBound(-1.0), 0u);
  EXPECT_EQ(s.UpperBound(1e9), s.Count());

  const struct {
    std::size_t first, last;
  } ranges[] = {{0, 0}, {0, 1}, {3, 70}, {64, 128}, {0, 4096}, {1, 8191}, {4000, 9000}, {100, s.Count()}};
  for (const auto& r : ranges) {
    SCOPED_TRACE(testing::Message() << r.first << ".." << r.last);
    const TChartSeries::TRange got = s.MinMax(r.first, r.last);
    const TChartSeries::TRange want = BruteMinMax(s, r.first, r.last);
    // Min and Max are compared only when the scan found a value; an invalid range has no bounds to
    // compare.
    EXPECT_EQ(got.Valid(), want.Valid());
    if (want.Valid()) {
      EXPECT_EQ(got.Min, want.Min);
      EXPECT_EQ(got.Max, want.Max);
    }
  }
}

TEST(TChartSeries, BudgetReducesOldestPointsButKeepsPeaks) {
  TChartSeries s;
  // With a budget of 4096, adding 20000 points must reduce the series below the budget at least
  // once.
  s.SetBudget(4096);
  for (int i = 0; i < 20000; ++i) s.Add(i, i == 123 ? 1000.0 : i == 456 ? -1000.0 : 1.0);
  EXPECT_LT(s.Count(), 4096u);
  EXPECT_GT(s.Reductions(), 0u);
  // The spikes at 123 and 456 lie in the oldest, reduced part, yet MinMax over everything still
  // finds them.
  const TChartSeries::TRange all = s.MinMax(0, s.Count());
  EXPECT_EQ(all.Max, 1000.0);
  EXPECT_EQ(all.Min, -1000.0);
  // The newest points are kept one by one, and the times still only grow.
  EXPECT_EQ(s.At(s.Count() - 1).X, 19999.0);
  EXPECT_EQ(s.At(s.Count() - 2).X, 19998.0);
  for (std::size_t i = 1; i < s.Count(); ++i) ASSERT_LE(s.At(i - 1).X, s.At(i).X);
}

TEST(TChartWidget, IntervalCountsAreClamped) {
  // Counts below 1 become 1 and large counts become 100.
  const struct { int in, out; } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {5, 5}, {100, 100}, {100000000, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(TChartWidget::ClampIntervals(c.in), c.out);
  }
  EXPECT_EQ(TChartWidget::GridValues(0, 20, 4), (std::vector<double>{0, 5, 10, 15, 20}));
  // A huge interval count is clamped to 100 intervals, which gives 101 grid values.
  EXPECT_EQ(TChartWidget::GridValues(0, 1, 100000000).size(), 101u);
}

// Far more points than pixel columns: a single spike among a million points
// still shows, and the line reaches across the plot.
TEST(TChartWidget, ReducedDrawingKeepsEverySpike) {
  TChartWidget chart(nullptr);
  chart.resize(400, 300);
  chart.SetExtent({0, 1e6, 0, 10});
  const int curve = chart.AddSeries(QColor(255, 0, 0));
  // A million points on a 400-pixel chart, with one spike to 9 at 500001 among values of 1.
  for (int i = 0; i < 1000000; ++i) chart.Points(curve).Add(i, i == 500001 ? 9.0 : 1.0);
  const QImage image = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect plot = chart.PlotRect();
  const QPointF spike = TChartWidget::Map(plot, chart.Extent(), 500001, 9.0);
  const QPointF base = TChartWidget::Map(plot, chart.Extent(), 500001, 1.0);
  const QRgb red = qRgb(255, 0, 0);
  const int x = static_cast<int>(spike.x());
  int redInColumn = 0;
  // Looks for red in the three columns around the spike, strictly between the spike row and the
  // base row, so only the vertical stroke can count.
  for (int dx = -1; dx <= 1; ++dx)
    for (int y = static_cast<int>(spike.y()) + 1; y < static_cast<int>(base.y()) - 1; ++y)
      if (image.pixel(x + dx, y) == red) ++redInColumn;
  EXPECT_GT(redInColumn, 0);
  // The level line lies on the pixel row the value falls in.
  const auto run = ColourRun(image, static_cast<int>(std::floor(base.y())), red);
  // The level line must start and end within one pixel of the plot's left and right edges.
  EXPECT_LE(run.first, plot.left() + 1);
  EXPECT_GE(run.second, plot.right() - 1);
}

TEST(TChartWidget, FewPointsGetSquareMarkersAndInactiveSeriesHide) {
  TChartWidget chart(nullptr);
  chart.resize(300, 200);
  chart.SetExtent({0, 10, 0, 10});
  const int curve = chart.AddSeries(QColor(0, 0, 255));
  chart.Points(curve).Add(5, 5);
  const QPoint p = TChartWidget::Map(chart.PlotRect(), chart.Extent(), 5, 5).toPoint();
  QImage image = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Blue at offsets -2, 0 and +2 on the diagonal shows a square marker at least five pixels wide
  // around the single point.
  for (int d : {-2, 0, 2}) EXPECT_EQ(image.pixel(p.x() + d, p.y() + d), qRgb(0, 0, 255)) << d;
  chart.SetSeriesActive(curve, false);
  image = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Once the series is inactive, the marker's pixel shows the white background.
  EXPECT_EQ(image.pixel(p.x() + 1, p.y() + 1), qRgb(255, 255, 255));
}

TEST(TChartWidget, MouseDragZoomsAndALeftwardDragReleases) {
  TChartWidget chart(nullptr);
  chart.resize(400, 300);
  chart.SetExtent({0, 100, 0, 10});
  const QRect plot = chart.PlotRect();
  // The drag runs from (20, 8) down and right to (40, 2), so the zoom box spans times 20..40 and
  // values 2..8.
  const QPoint from = TChartWidget::Map(plot, chart.Extent(), 20, 8).toPoint();
  const QPoint to = TChartWidget::Map(plot, chart.Extent(), 40, 2).toPoint();
  QTest::mousePress(&chart, Qt::LeftButton, {}, from);
  QTest::mouseMove(&chart, to);
  QTest::mouseRelease(&chart, Qt::LeftButton, {}, to);
  ASSERT_TRUE(chart.IsZoomed());
  EXPECT_NEAR(chart.VisibleExtent().XMin, 20, 0.5);
  EXPECT_NEAR(chart.VisibleExtent().XMax, 40, 0.5);
  EXPECT_NEAR(chart.VisibleExtent().YMin, 2, 0.1);
  EXPECT_NEAR(chart.VisibleExtent().YMax, 8, 0.1);
  EXPECT_EQ(chart.Extent(), (TChartWidget::TExtent{0, 100, 0, 10}));  // the full extent is kept
  // Dragging back from the lower right to the upper left is a leftward drag, which releases the
  // zoom.
  QTest::mousePress(&chart, Qt::LeftButton, {}, to);
  QTest::mouseRelease(&chart, Qt::LeftButton, {}, from);
  EXPECT_FALSE(chart.IsZoomed());
  EXPECT_EQ(chart.VisibleExtent(), chart.Extent());
}

TEST(AxisTicks, RoundStepsAndTheirDecimals) {
  const struct {
    double minStep;
    double step;
    int decimals;
  } cases[] = {
      {1, 1, 0},       {1.01, 2, 0},    {2, 2, 0},     {2.5, 5, 0},    {7, 10, 0},      {12, 20, 0},
      {450, 500, 0},   {0.3, 0.5, 1},   {0.1, 0.1, 1}, {0.11, 0.2, 1}, {0.04, 0.05, 2}, {0.012, 0.02, 2},
      {3e-7, 5e-7, 7}, {4.5e8, 5e8, 0}, {0, 1, 0},     {-3, 1, 0},     {NAN, 1, 0},     {INFINITY, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minStep);
    // Each minimum step is rounded up to 1, 2 or 5 times a power of ten, e.g. 2.5 to 5 or 0.11 to
    // 0.2; zero, negative, NaN and infinite inputs give 1.
    const double step = AxisTicks::RoundStepAtLeast(c.minStep);
    EXPECT_NEAR(step, c.step, c.step * 1e-12);
    // The decimals follow the step: 0.2 needs 1, 0.05 needs 2, 5e-7 needs 7.
    EXPECT_EQ(AxisTicks::StepDecimals(step), c.decimals);
  }
  // 1, 2, 5, 10, 20, 50 …
  double step = 0.1;
  std::vector<double> steps;
  // Each call moves to the next round step, so from 0.1 it goes 0.2, 0.5, 1, 2, 5, 10.
  for (int i = 0; i < 6; ++i) steps.push_back(step = AxisTicks::NextRoundStep(step));
  const std::vector<double> expected = {0.2, 0.5, 1, 2, 5, 10};
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], expected[i], 1e-12) << i;
}

TEST(AxisTicks, TicksLieOnMultiplesOfTheStepAndReadAsShort) {
  SetDecimalSeparator(',');
  const struct {
    double min, max, step;
    std::vector<std::string> texts;
  } cases[] = {
      {45.1219512195122, 47.3170731707317, 0.5, {"45,5", "46,0", "46,5", "47,0"}},
      {-0.3, 0.25, 0.1, {"-0,3", "-0,2", "-0,1", "0,0", "0,1", "0,2"}},
      {0, 20, 5, {"0", "5", "10", "15", "20"}},
      {3.003, 3.0101, 0.002, {"3,004", "3,006", "3,008", "3,010"}},
      {1e6, 1.5e6, 2e5, {"1000000", "1200000", "1400000"}},
      {5, 5, 1, {}},    // empty range
      {0, 1e9, 1, {}},  // far too many ticks
      {NAN, 1, 0.1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max << " by " << c.step);
    std::vector<std::string> texts;
    // Ticks are the multiples of the step inside [min, max]: 45.12..47.32 by 0.5 gives 45.5, 46.0,
    // 46.5 and 47.0, each printed with the step's one decimal.
    for (double v : AxisTicks::TickValues(c.min, c.max, c.step))
      texts.push_back(AxisTicks::TickText(v, AxisTicks::StepDecimals(c.step)));
    EXPECT_EQ(texts, c.texts);
  }
  SetDecimalSeparator('.');
  // A value a hair below zero prints as 0.00, not -0.00.
  EXPECT_EQ(AxisTicks::TickText(-1e-17, 2), "0.00");
}

namespace {

// The labels of one axis never run into each other, and each lies inside
// the chart.
void ExpectReadable(const TChartWidget& chart, const std::vector<TChartWidget::TAxisLabel>& labels) {
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_TRUE(chart.rect().contains(labels[i].Rect)) << labels[i].Text.toStdString();
    // Each pair is checked once, so any two overlapping labels fail.
    for (std::size_t j = i + 1; j < labels.size(); ++j)
      EXPECT_FALSE(labels[i].Rect.intersects(labels[j].Rect))
          << labels[i].Text.toStdString() << " / " << labels[j].Text.toStdString();
  }
}

// The decimals a label shows.
int Decimals(const QString& text) {
  // Counts the characters after the comma: "46,5" has the comma at 2 of 4 characters, so 1
  // decimal; no comma means 0.
  const int mark = text.indexOf(QLatin1Char(','));
  return mark < 0 ? 0 : static_cast<int>(text.size() - mark - 1);
}

}  // namespace

// Zoomed in by a drag, the axes read in round steps with as many decimals as
// the step needs; released, they show the configured grid again.
TEST(TChartWidget, ZoomedAxesReadInRoundSteps) {
  SetDecimalSeparator(',');
  TChartWidget chart(nullptr);
  chart.resize(440, 150);
  chart.SetExtent({0, 20, -50, 50});
  const TChartWidget::TAxes full = chart.Axes();
  // Unzoomed, 0..20 shows six labels, 0, 4, ..., 20, and the value axis starts at -50.
  ASSERT_EQ(full.XLabels.size(), 6u);
  EXPECT_EQ(full.XLabels[1].Text, "4");
  EXPECT_EQ(full.YLabels.front().Text, "-50");

  // A drag as a user makes it: nothing lands on a round value.
  const QRect plot = chart.PlotRect();
  // Offsets 37, 11 and 181, 53 pixels from the plot corner land on no round time or value.
  QTest::mousePress(&chart, Qt::LeftButton, {}, plot.topLeft() + QPoint(37, 11));
  QTest::mouseMove(&chart, plot.topLeft() + QPoint(181, 53));
  QTest::mouseRelease(&chart, Qt::LeftButton, {}, plot.topLeft() + QPoint(181, 53));
  ASSERT_TRUE(chart.IsZoomed());
  const TChartWidget::TAxes zoomed = chart.Axes();
  for (const auto* labels : {&zoomed.XLabels, &zoomed.YLabels}) {
    ASSERT_GE(labels->size(), 2u);
    ExpectReadable(chart, *labels);
    // The step is read from the first two labels; it must be a round step, every label must show
    // its decimals and sit on one of its multiples.
    const double step = (*labels)[1].Value - (*labels)[0].Value;
    EXPECT_NEAR(AxisTicks::RoundStepAtLeast(step), step, step * 1e-9) << "a round step";
    for (const TChartWidget::TAxisLabel& label : *labels) {
      SCOPED_TRACE(label.Text.toStdString());
      EXPECT_EQ(Decimals(label.Text), AxisTicks::StepDecimals(step));
      EXPECT_NEAR(std::remainder(label.Value, step), 0.0, step * 1e-9) << "on a multiple of the step";
    }
  }
  // After UnZoom the labels count and the value grid lines match the first, unzoomed axes.
  chart.UnZoom();
  EXPECT_EQ(chart.Axes().XLabels.size(), full.XLabels.size());
  EXPECT_EQ(chart.Axes().YLines, full.YLines);
  SetDecimalSeparator('.');
}

// Many intervals on a narrow chart: every grid line is drawn, labels that
// would touch are left out.
TEST(TChartWidget, UnzoomedLabelsThatWouldOverlapAreLeftOut) {
  TChartWidget chart(nullptr);
  chart.resize(200, 120);
  chart.SetExtent({1000, 2000, 0, 1});
  // Forty intervals on each axis give 41 grid lines each; on 200 by 120 pixels some labels must be
  // left out, but at least two remain.
  chart.SetIntervals(40, 40);
  const TChartWidget::TAxes axes = chart.Axes();
  EXPECT_EQ(axes.XLines.size(), 41u);
  EXPECT_EQ(axes.YLines.size(), 41u);
  EXPECT_LT(axes.XLabels.size(), 41u);
  EXPECT_GE(axes.XLabels.size(), 2u);
  ExpectReadable(chart, axes.XLabels);
  ExpectReadable(chart, axes.YLabels);
}

// The wheel zooms the time axis around the pointer, the middle button moves
// the view, a double click returns to the full extent.
TEST(TChartWidget, WheelMiddleDragAndDoubleClick) {
  TChartWidget chart(nullptr);
  chart.resize(400, 300);
  chart.SetExtent({0, 100, 0, 10});
  const QRect plot = chart.PlotRect();
  const QPoint at25 = TChartWidget::Map(plot, chart.Extent(), 25, 5).toPoint();
  // One wheel notch up (angle delta 120) at time 25: the span shrinks from 100 to 80 and 25 keeps
  // its quarter position, so the view is about 5..85.
  QWheelEvent up(QPointF(at25), QPointF(chart.mapToGlobal(at25)), QPoint(), QPoint(0, 120), Qt::NoButton,
                 Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&chart, &up);
  ASSERT_TRUE(chart.IsZoomed());
  const TChartWidget::TExtent& e = chart.VisibleExtent();
  EXPECT_NEAR(e.XMax - e.XMin, 80, 0.01);
  EXPECT_NEAR((25 - e.XMin) / (e.XMax - e.XMin), 0.25, 0.01) << "the time under the pointer stays there";
  // The wheel zooms only the time axis; the value range stays 0..10.
  EXPECT_EQ(e.YMin, 0);
  EXPECT_EQ(e.YMax, 10);

  const TChartWidget::TExtent before = chart.VisibleExtent();
  const QRect zoomedPlot = chart.PlotRect();
  QTest::mousePress(&chart, Qt::MiddleButton, {}, at25);
  // The move event carries MiddleButton in its button state, which makes it a middle-button drag.
  QMouseEvent move(QEvent::MouseMove, QPointF(at25 + QPoint(-100, 30)), QPointF(chart.mapToGlobal(at25)), Qt::NoButton,
                   Qt::MiddleButton, Qt::NoModifier);
  QApplication::sendEvent(&chart, &move);
  QTest::mouseRelease(&chart, Qt::MiddleButton, {}, at25 + QPoint(-100, 30));
  // One pixel is span / (pixels - 1); dragging 100 pixels left moves the view 100 pixels of time
  // later, dragging 30 down moves it 30 pixels of value up.
  const double perPixelX = (before.XMax - before.XMin) / (zoomedPlot.width() - 1);
  const double perPixelY = (before.YMax - before.YMin) / (zoomedPlot.height() - 1);
  EXPECT_NEAR(chart.VisibleExtent().XMin, before.XMin + 100 * perPixelX, 1e-9);
  EXPECT_NEAR(chart.VisibleExtent().YMin, before.YMin + 30 * perPixelY, 1e-9);
  EXPECT_EQ(chart.Extent(), (TChartWidget::TExtent{0, 100, 0, 10}));

  // A double click returns to the full extent whatever zoom or pan came before.
  QTest::mouseDClick(&chart, Qt::LeftButton, {}, at25);
  EXPECT_FALSE(chart.IsZoomed());
  EXPECT_EQ(chart.VisibleExtent(), chart.Extent());
}

TEST(TChartWidget, WheelZoomStaysWithinItsBounds) {
  const TChartWidget::TExtent e{0, 10, 0, 1};
  const struct {
    const char* name;
    double anchor, factor;
    double min, max;
  } cases[] = {
      {"closer around 5", 5, 0.5, 2.5, 7.5},
      {"farther around 0", 0, 2, 0, 20},
      {"closer than the smallest span", 5, 1e-9, 0, 10},
      {"farther than the largest span", 5, 1e12, 0, 10},
      {"not a number", NAN, 0.5, 0, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The new span is factor times the old, and the anchor keeps its relative place: around 5 by
    // 0.5 gives 2.5..7.5, around 0 by 2 gives 0..20; a factor beyond the span limits or a NaN
    // anchor leaves 0..10 as it was.
    const TChartWidget::TExtent z = TChartWidget::ZoomTimeAround(e, c.anchor, c.factor);
    EXPECT_DOUBLE_EQ(z.XMin, c.min);
    EXPECT_DOUBLE_EQ(z.XMax, c.max);
    EXPECT_EQ(z.YMin, 0);
    EXPECT_EQ(z.YMax, 1);
  }
}

namespace {

// What the screen shows of a widget: its window's backing store, cut to it.
QImage OnScreen(const QWidget& widget) {
  // The chart's geometry is relative to its window, its parent here, so it cuts the chart out of
  // the window's grab.
  const QPixmap window = widget.screen()->grabWindow(widget.window()->winId());
  return window.toImage().copy(widget.geometry()).convertToFormat(QImage::Format_RGB32);
}

// One growth scenario: gapEvery of 0 means no gaps, otherwise every gapEvery-th point is a NaN;
// xMax is the extent's right edge, which the points may pass.
struct GrowingCurves {
  const char* name;
  int points;  // per curve
  int steps;   // appended in this many parts
  int gapEvery;
  double xStep;  // between two points
  double xMax;
};

// Values stay between 1 and 9, inside the 0..10 extent, and each curve has its own frequency and
// phase.
double CurveValue(int curve, int i) { return 5.0 + 4.0 * std::sin(0.3 * i * (curve + 1) + curve); }

}  // namespace

// Points appended in steps repaint only the strip they reach, and the screen
// then shows what one paint of all the points shows: with markers, with pixel
// columns, with gaps, across the switch from markers to columns, and past the
// window's right edge.
TEST(TChartWidget, NewPointsRepaintTheirStripExactly) {
  const GrowingCurves cases[] = {
      {"markers", 30, 15, 0, 3.5, 100.0},
      {"sparse gaps", 30, 10, 7, 3.5, 100.0},
      {"columns", 4000, 40, 0, 1.0, 4000.0},
      {"gaps", 3000, 30, 97, 1.0, 3000.0},
      {"markers to columns", 600, 60, 0, 1.0, 600.0},
      {"past the window", 900, 30, 0, 1.0, 500.0},
  };
  const QColor colours[] = {Qt::red, Qt::blue, QColor(0, 128, 0), Qt::magenta};
  for (const GrowingCurves& c : cases) {
    SCOPED_TRACE(c.name);
    // Both windows are built alike, so the grown chart and the chart painted once can be compared
    // pixel for pixel.
    auto make = [&](QWidget& window) {
      window.resize(420, 260);
      auto* chart = new TChartWidget(&window);
      chart->setGeometry(10, 10, 400, 240);
      chart->SetExtent({0.0, c.xMax, 0.0, 10.0});
      for (const QColor& colour : colours) chart->AddSeries(colour);
      return chart;
    };
    // The last curve pauses for a fifth of the time: its line crosses empty
    // pixel columns there.
    auto add = [&](TChartWidget& chart, int from, int to) {
      for (int k = 0; k < 4; ++k)
        for (int i = from; i < to; ++i) {
          // Curve 3 skips the middle fifth: with 30 points it leaves out 12 < i < 18.
          if (k == 3 && i > c.points * 2 / 5 && i < c.points * 3 / 5) continue;
          chart.Points(k).Add(i * c.xStep, c.gapEvery > 0 && i % c.gapEvery == 0 ? std::nan("") : CurveValue(k, i));
        }
    };
    QWidget growingWindow;
    TChartWidget* growing = make(growingWindow);
    growingWindow.show();
    QApplication::processEvents();
    struct AreaWatch : QObject {
      int wideAt = 0;
      int paints = 0;
      int wide = 0;
      // Counts every paint event and those at least half the plot wide, which count as whole-chart
      // paints.
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        ++paints;
        if (static_cast<QPaintEvent*>(event)->rect().width() >= wideAt) ++wide;
        return false;
      }
    } watch;
    watch.wideAt = growing->PlotRect().width() / 2;
    growing->installEventFilter(&watch);
    int done = 0;
    for (int step = 1; step <= c.steps; ++step) {
      // Integer shares of the points: 30 points in 15 steps add 2 points per step.
      const int next = c.points * step / c.steps;
      add(*growing, done, next);
      done = next;
      // Each part is announced and its paint processed before the next part, so repaints come step
      // by step.
      growing->PointsAdded();
      QApplication::processEvents();
    }
    growing->removeEventFilter(&watch);
    // The whole chart at most when the curves switch to pixel columns: the
    // pausing one later than the others.
    EXPECT_GE(watch.paints, c.steps / 2);
    EXPECT_LE(watch.wide, 2);
    // Narrow areas anywhere (a window uncovered in part) are painted alike.
    const QRect plot = growing->PlotRect();
    // Three-pixel strips every 37 pixels are repainted so the final image also holds strips
    // painted from the full data.
    for (int x = plot.left() + 3; x < plot.right(); x += 37) {
      growing->update(QRect(x, plot.top(), 3, plot.height()));
      QApplication::processEvents();
    }

    QWidget wholeWindow;
    TChartWidget* whole = make(wholeWindow);
    add(*whole, 0, c.points);
    wholeWindow.show();
    QApplication::processEvents();
    // The stepwise-grown chart must match, pixel for pixel, the chart painted once with every
    // point.
    EXPECT_EQ(OnScreen(*growing), OnScreen(*whole));
  }
}
