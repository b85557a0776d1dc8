#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include <atomic>
#include <mutex>
#include <thread>

#include "../support/TestInstrumentHost.h"
#include "InstrumentTestSupport.h"
#include "core/TTerminal.h"
#include "instruments/TFrameShape.h"
#include "instruments/TOVCurveInput.h"
#include "instruments/TOVMultiTimeChart.h"
#include "instruments/TOVTimeChart.h"
#include "services/TCompareTimer.h"
#include "services/ToolkitConversions.h"
#include "workspace/Recalculation.h"
#include "workspace/TSheet.h"

namespace {

using TExtent = TChartWidget::TExtent;

// Samples the chart as its timer would, one period after another.
void Sample(TOVChart& chart, int& tick, int count) {
  for (int i = 0; i < count; ++i) chart.SampleTick(static_cast<std::int64_t>(++tick) * 200);
}

struct TimeChartFixture : ::testing::Test {
  TestInstrumentHost panel;
  QWidget sheet;
  TOVTimeChart* chart = new TOVTimeChart(&sheet, panel);
  int tick = 0;
  double XMin() const { return chart->Chart()->Extent().XMin; }
  double XMax() const { return chart->Chart()->Extent().XMax; }
};

}  // namespace

TEST_F(TimeChartFixture, PagesOneWindowAfterTheHundredAndFirstSample) {
  chart->SetValue(3);
  Sample(*chart, tick, 100);
  chart->UpdateView();
  EXPECT_EQ(XMin(), 0);
  EXPECT_EQ(XMax(), 20);
  Sample(*chart, tick, 1);
  chart->UpdateView();
  EXPECT_EQ(XMin(), 20);
  EXPECT_EQ(XMax(), 40);
  const TChartSeries& points = chart->Chart()->Points(0);
  ASSERT_EQ(points.Count(), 101u);
  EXPECT_DOUBLE_EQ(points.At(0).X, 0.2);
  EXPECT_DOUBLE_EQ(points.At(100).X, 20.2);
  EXPECT_EQ(points.MinMax(0, 101).Min, 3);
  EXPECT_EQ(points.MinMax(0, 101).Max, 3);
  EXPECT_TRUE(chart->IsChanged());  // the mark stays up: sampling is sample-and-hold
}

TEST_F(TimeChartFixture, TimeWindowSettersKeepTheSpan) {
  chart->SetTimeMin(30);
  EXPECT_EQ(XMin(), 30);
  EXPECT_EQ(XMax(), 50);
  chart->SetTimeMax(25);
  EXPECT_EQ(XMin(), 5);
  EXPECT_EQ(XMax(), 25);
  chart->SetValueMax(-4);  // value axis 0..10 becomes -14..-4
  EXPECT_EQ(chart->Chart()->Extent().YMin, -14);
  EXPECT_EQ(chart->Chart()->Extent().YMax, -4);

  const struct { double in, out; } periods[] = {{0.001, 0.01}, {0.5, 0.5}, {120, 60}, {-3, 0.01}};
  for (const auto& p : periods) {
    SCOPED_TRACE(p.in);
    chart->SetSamplePeriod(p.in);
    EXPECT_EQ(chart->SamplePeriod(), p.out);
  }
}

// Interval counts outside 1 to 100 are drawn clamped (GridValues) but kept,
// and so saved, as they were read.
TEST_F(TimeChartFixture, IntervalCountsAreKeptAsRead) {
  const int counts[][2] = {{0, 100000000}, {-5, 101}, {1, 100}};
  for (const auto& c : counts) {
    SCOPED_TRACE(testing::Message() << c[0] << " " << c[1]);
    chart->SetTimeIntervals(c[0]);
    chart->SetValueIntervals(c[1]);
    EXPECT_EQ(chart->TimeIntervals(), c[0]);
    EXPECT_EQ(chart->ValueIntervals(), c[1]);
  }
}

TEST_F(TimeChartFixture, ZoomHoldsThePagingBackUntilReleased) {
  chart->SetValue(1);
  Sample(*chart, tick, 10);
  chart->UpdateView();
  chart->Chart()->ZoomTo({1, 2, 0, 1});
  Sample(*chart, tick, 150);  // 32 s: past 20, the page would turn
  chart->UpdateView();
  EXPECT_EQ(XMax(), 20);
  EXPECT_EQ(chart->PendingShift(), 20);
  Sample(*chart, tick, 50);  // 42 s: a second page is held back
  chart->UpdateView();
  EXPECT_EQ(chart->PendingShift(), 40);
  EXPECT_EQ(chart->Chart()->VisibleExtent().XMax, 2);
  chart->Chart()->UnZoom();
  Sample(*chart, tick, 1);
  chart->UpdateView();
  EXPECT_EQ(XMin(), 40);
  EXPECT_EQ(XMax(), 60);
  EXPECT_EQ(chart->PendingShift(), 0);
}

TEST_F(TimeChartFixture, ResetEmptiesTheCurveAndRestoresTheWindow) {
  chart->SetValue(2);
  Sample(*chart, tick, 120);
  chart->UpdateView();
  ASSERT_EQ(XMin(), 20);
  chart->Reset();
  EXPECT_EQ(chart->Chart()->Points(0).Count(), 0u);
  EXPECT_EQ(chart->Elapsed(), 0);
  EXPECT_EQ(XMin(), 0);
  EXPECT_EQ(XMax(), 20);
}

// The real stopwatch thread at the fastest period: samples arrive while
// streaming, a stop and a restart continue the time axis, and deleting the
// chart while it samples ends the thread first.
TEST(TOVTimeChart, StreamStopAndRestartContinueTheTimeAxis) {
  TestInstrumentHost panel;
  QWidget sheet;
  auto* chart = new TOVTimeChart(&sheet, panel);
  chart->SetSamplePeriod(0.01);
  chart->SetValue(4);
  const TChartSeries& points = chart->Chart()->Points(0);
  auto collect = [&](std::size_t atLeast) {
    for (int i = 0; i < 500 && points.Count() < atLeast; ++i) {
      QTest::qWait(5);
      chart->UpdateView();
    }
  };
  chart->StreamStart();
  collect(3);
  chart->StreamStop();
  QTest::qWait(20);
  chart->UpdateView();
  const std::size_t before = points.Count();
  ASSERT_GE(before, 3u);
  const double lastTime = points.At(before - 1).X;
  chart->StreamStart();
  collect(before + 3);
  ASSERT_GE(points.Count(), before + 3);
  EXPECT_GT(points.At(before).X, lastTime);
  // Delayed ticks are caught up at once and may share a millisecond.
  for (std::size_t i = 1; i < points.Count(); ++i) EXPECT_LE(points.At(i - 1).X, points.At(i).X);
  TOVElement::DeleteElement(chart);  // still sampling
}

TEST(TOVMultiTimeChart, CurvesShareTheirTimeStampsAndKeepSamplingWhenCurveOneIsQuiet) {
  TestInstrumentHost panel;
  QWidget sheet;
  auto* chart = new TOVMultiTimeChart(&sheet, panel);
  chart->SetValue(1);
  for (int k = 1; k < 4; ++k) chart->CurveInput(k)->SetValue(10 * k);
  chart->UpdateView();
  int tick = 0;
  Sample(*chart, tick, 150);  // curve 1 is quiet meanwhile
  EXPECT_TRUE(chart->IsChanged());
  chart->UpdateView();
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const TChartSeries& points = chart->Chart()->Points(k);
    ASSERT_EQ(points.Count(), 150u);
    EXPECT_EQ(points.At(149).X, chart->Chart()->Points(0).At(149).X);
    EXPECT_EQ(points.At(149).Y, k == 0 ? 1 : 10 * k);
  }
  chart->SetCurveActive(2, false);
  EXPECT_FALSE(chart->Chart()->SeriesActive(2));
  Sample(*chart, tick, 1);
  chart->UpdateView();
  EXPECT_EQ(chart->Chart()->Points(2).Count(), 151u);  // still sampled while hidden
}

TEST(TOVMultiTimeChart, CurveInputsCompileAndReceiveLikeInstruments) {
  InitFormulaLanguage();
  TTerminal terminal;
  TRecalculation recalc(terminal);
  TestInstrumentHost panel;
  TSheet sheet(nullptr);
  auto* chart = new TOVMultiTimeChart(sheet.Canvas(), panel);
  sheet.AddElement(chart);
  for (TOVElement* sub : chart->SubElements()) sheet.AddElement(sub);
  ASSERT_EQ(chart->SubElements().size(), 3u);
  EXPECT_EQ(chart->CurveFormula(0), "#5");
  EXPECT_EQ(chart->CurveFormula(3), "#5+6");
  recalc.BuildDependencies({&sheet});
  {
    std::lock_guard<std::mutex> lock(terminal.DecoderLock());
    terminal.DecodeCommand("#5F1;");
  }
  EXPECT_EQ(chart->CurrentValue(), 1);
  EXPECT_EQ(chart->CurveInput(1)->CurrentValue(), 3);
  EXPECT_EQ(chart->CurveInput(3)->CurrentValue(), 7);

  const struct {
    const char* formula;
    std::uint32_t frame;
  } states[] = {{"#5+", TOVElement::kErrorColor}, {"", TOVElement::kCompiledColor}};
  for (const auto& s : states) {
    SCOPED_TRACE(s.formula);
    chart->SetCurveFormula(2, s.formula);
    recalc.BuildDependencies({&sheet});
    chart->ShowCheckState();
    EXPECT_EQ(FromQColor(chart->Frame()->PenColor()), s.frame);
  }
  for (int k = 0; k < 4; ++k) chart->SetCurveFormula(k, "");
  recalc.BuildDependencies({&sheet});
  chart->ShowCheckState();
  EXPECT_EQ(FromQColor(chart->Frame()->PenColor()), TOVElement::kEmptyColor);

  TOVElement::DeleteElement(chart);
  EXPECT_TRUE(sheet.ElementList().empty());  // the curve inputs went with it
}

// A tick taken before a reset but queued after it (the timer thread was
// between its clock and the hand-over) is not the start of the new curve.
TEST_F(TimeChartFixture, ASampleTakenBeforeAResetIsDiscarded) {
  chart->SetValue(5);
  Sample(*chart, tick, 30);  // 6 s
  const std::uint64_t before = chart->Timer().Epoch();
  chart->Reset();
  chart->SampleTick(6200, before);
  chart->SampleTick(200);
  chart->UpdateView();
  const TChartSeries& points = chart->Chart()->Points(0);
  ASSERT_EQ(points.Count(), 1u);
  EXPECT_DOUBLE_EQ(points.At(0).X, 0.2);
  EXPECT_DOUBLE_EQ(chart->Elapsed(), 0.2);
}

// The real timer at the fastest period, reset again and again while it
// samples and while another thread keeps the curve inputs busy: every new
// curve starts within the time since its reset.
TEST(TOVTimeChart, ResetWhileSamplingStartsEveryNewCurveAtTheReset) {
  TestInstrumentHost panel;
  QWidget sheet;
  auto* chart = new TOVMultiTimeChart(&sheet, panel);
  chart->SetSamplePeriod(0.01);
  std::atomic<bool> stop{false};
  std::thread inputs([&] {
    for (double v = 0; !stop.load(); v += 1)
      for (int k = 1; k < TOVMultiTimeChart::kCurves; ++k) chart->CurveInput(k)->SetValue(v);
  });
  chart->StreamStart();
  const TChartSeries& points = chart->Chart()->Points(0);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    QTest::qWait(30);  // a stale sample would carry a late time
    chart->UpdateView();
    chart->Reset();
    QElapsedTimer clock;
    clock.start();
    while (points.Count() == 0 && clock.elapsed() < 5000) {
      QTest::qWait(1);
      chart->UpdateView();
    }
    const double since = static_cast<double>(clock.elapsed()) / 1000.0;
    ASSERT_GT(points.Count(), 0u);
    EXPECT_LE(points.At(0).X, since + 0.02);
    EXPECT_LE(chart->Elapsed(), since + 0.02);
  }
  stop = true;
  inputs.join();
  delete chart;
}
