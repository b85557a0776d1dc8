// The chart widget's repaint with millions of points in view, the same chart
// drawing every point without its column reduction, and the same points in
// Qt Charts when that module is present; the memory a stored point takes; and
// the file recorder's sustained writing rate with the window's longest stall
// per display tick. Runs on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QOpenGLContext>
#include <QPainter>
#include <QPolygonF>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include <time.h>

#include "../tests/support/TestInstrumentHost.h"
#include "instruments/ChartExport.h"
#include "instruments/TChartWidget.h"
#include "instruments/TOVFileRec.h"
#include "instruments/TOVTimeChart.h"

#ifdef ORVANA_HAVE_QTCHARTS
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#endif

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 600;

double Signal(std::int64_t i) { return 5.0 + 3.0 * std::sin(double(i) * 1e-4) + double((i * 7919) % 101) / 100.0; }

// The CPU time of the whole process so far, in seconds: a software OpenGL
// renderer draws on threads of its own.
double ProcessCpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs the repaint loop and reports the process's CPU time per repaint; the
// figure counts only if the picture shows a curve (pixels of a strong colour:
// axes, grid and labels are grey).
template <class Repaint>
void TimeRepaints(benchmark::State& state, QImage& image, Repaint repaint) {
  const double cpuBefore = ProcessCpuSeconds();
  for (auto _ : state) {
    repaint();
    benchmark::DoNotOptimize(image.bits());
  }
  state.counters["process_cpu_ms"] =
      benchmark::Counter(1000.0 * (ProcessCpuSeconds() - cpuBefore), benchmark::Counter::kAvgIterations);
  long long coloured = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      coloured += std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 80 ? 1 : 0;
    }
  if (coloured < 1000) state.SkipWithError("the picture shows no curve");
}

void BM_ChartRepaint(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  TChartWidget chart(nullptr);
  chart.resize(kWidth, kHeight);
  chart.SetExtent({0, double(n), 0, 10});
  const int curve = chart.AddSeries(QColor(240, 70, 28));
  for (std::int64_t i = 0; i < n; ++i) chart.Points(curve).Add(double(i), Signal(i));
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  TimeRepaints(state, image, [&] { chart.render(&image); });
  state.counters["points"] = double(n);
  state.counters["bytes_per_point"] = double(chart.Points(curve).MemoryBytes()) / double(n);
}
BENCHMARK(BM_ChartRepaint)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// The same chart and points, drawn as one polyline through every point (the
// chart's own mapping, pen and clip) instead of one stroke per pixel column:
// what the column reduction saves.
void BM_ChartRepaintEveryPoint(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  TChartWidget chart(nullptr);
  chart.resize(kWidth, kHeight);
  chart.SetExtent({0, double(n), 0, 10});
  const QColor color(240, 70, 28);
  const int curve = chart.AddSeries(color);
  for (std::int64_t i = 0; i < n; ++i) chart.Points(curve).Add(double(i), Signal(i));
  chart.SetSeriesActive(curve, false);  // the chart paints its frame, axes and grid only
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  TimeRepaints(state, image, [&] {
    chart.render(&image);
    const QRect plot = chart.PlotRect();
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(n));
    const TChartSeries& points = chart.Points(curve);
    for (std::size_t i = 0; i < points.Count(); ++i) {
      const TChartSeries::TPoint p = points.At(i);
      line << TChartWidget::Map(plot, chart.VisibleExtent(), p.X, p.Y);
    }
    QPainter painter(&image);
    painter.setClipRect(plot);
    painter.setPen(QPen(color, 1));
    painter.drawPolyline(line);
  });
  state.counters["points"] = double(n);
}
BENCHMARK(BM_ChartRepaintEveryPoint)->Arg(1'000'000)->Iterations(2)->Unit(benchmark::kMillisecond);

#ifdef ORVANA_HAVE_QTCHARTS
enum class QtChartsLook { Line, LineWithMarkers, OpenGLLine };

// The same points in Qt Charts at the same size: a plain line as ours, the
// line with a 4-pixel marker on every point, or the plain line drawn by
// Qt Charts' OpenGL series.
void QtChartsRepaint(benchmark::State& state, QtChartsLook look) {
  const std::int64_t n = state.range(0);
  if (look == QtChartsLook::OpenGLLine) {
    QOpenGLContext context;
    if (!context.create()) {
      state.SkipWithError("no OpenGL on this platform");
      return;
    }
  }
  auto* series = new QLineSeries;
  if (look == QtChartsLook::LineWithMarkers) {
    series->setPointsVisible(true);
    series->setMarkerSize(4);
  }
  series->setUseOpenGL(look == QtChartsLook::OpenGLLine);
  QList<QPointF> points;
  points.reserve(n);
  for (std::int64_t i = 0; i < n; ++i) points.append(QPointF(double(i), Signal(i)));
  series->replace(points);
  auto* chart = new QChart;
  chart->addSeries(series);
  auto* x = new QValueAxis;
  auto* y = new QValueAxis;
  x->setRange(0, double(n));
  y->setRange(0, 10);
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  series->attachAxis(x);
  series->attachAxis(y);
  chart->legend()->hide();
  QChartView view(chart);
  view.resize(kWidth, kHeight);
  if (look == QtChartsLook::OpenGLLine) {
    // The OpenGL series draws into a GL widget of the view, which draws only
    // once the view is shown (on the offscreen platform there is no OpenGL:
    // run under X for this variant).
    view.show();
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 500) QApplication::processEvents();
  }
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  TimeRepaints(state, image, [&] { static_cast<QWidget&>(view).render(&image); });
  state.counters["points"] = double(n);
}
void BM_QtChartsLineRepaint(benchmark::State& state) { QtChartsRepaint(state, QtChartsLook::Line); }
void BM_QtChartsLineWithMarkersRepaint(benchmark::State& state) {
  QtChartsRepaint(state, QtChartsLook::LineWithMarkers);
}
void BM_QtChartsOpenGLLineRepaint(benchmark::State& state) { QtChartsRepaint(state, QtChartsLook::OpenGLLine); }
BENCHMARK(BM_QtChartsLineRepaint)->Arg(1'000'000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtChartsLineWithMarkersRepaint)->Arg(1'000'000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtChartsOpenGLLineRepaint)->Arg(1'000'000)->Iterations(2)->Unit(benchmark::kMillisecond);
#endif

// A decoding thread hands values to a recorder (csv, line numbers and time
// stamps) as fast as it can; the window runs its display tick every 10 ms.
// Reports values written per second and the longest display tick.
void BM_RecorderCsvThroughput(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  QTemporaryDir dir;
  TestInstrumentHost panel;
  QWidget sheet;
  for (auto _ : state) {
    auto* rec = new TOVFileRec(&sheet, panel);
    // Chosen as the user would: a file outside the (absent) project folder.
    rec->ChooseFileName(dir.filePath(QStringLiteral("bench.csv")).toStdString());
    rec->SetCsv(true);
    rec->SetTimestamp(true);
    rec->Reset();
    QElapsedTimer clock;
    clock.start();
    rec->StreamStart();
    std::atomic<bool> done{false};
    std::thread decoder([&] {
      for (std::int64_t i = 0; i < n; ++i) rec->SetValue(Signal(i));
      done = true;
    });
    qint64 longestTick = 0;
    while (!done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      QElapsedTimer tick;
      tick.start();
      rec->UpdateView();
      longestTick = std::max(longestTick, tick.nsecsElapsed());
    }
    decoder.join();
    rec->StreamStop();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    state.SetIterationTime(seconds);
    state.counters["values_per_s"] = double(rec->LineNo()) / seconds;
    state.counters["longest_tick_ms"] = double(longestTick) / 1e6;
    state.counters["lost"] = double(rec->LostValues());
    delete rec;
  }
}
BENCHMARK(BM_RecorderCsvThroughput)->Arg(10'000'000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// "Daten exportieren" of a chart with three curves of 1 million points each:
// the CSV text and its writing to a file on the local disk, as the menu does.
void BM_ChartCsvExport(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  std::vector<std::unique_ptr<TChartSeries>> series;
  std::vector<ChartExport::TCurve> curves;
  for (int k = 0; k < 3; ++k) {
    series.push_back(std::make_unique<TChartSeries>());
    for (std::int64_t i = 0; i < n; ++i) series.back()->Add(double(i) * 0.01, Signal(i + k));
    curves.push_back({"#" + std::to_string(k + 1), series.back().get()});
  }
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("export.csv")).toStdString();
  std::size_t bytes = 0;
  double textSeconds = 0, writeSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const std::string text =
        ChartExport::CsvText(curves, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
    const auto made = std::chrono::steady_clock::now();
    std::string error;
    if (!ChartExport::WriteFile(path, text, error)) state.SkipWithError(error.c_str());
    textSeconds += std::chrono::duration<double>(made - start).count();
    writeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - made).count();
    bytes = text.size();
  }
  state.counters["points"] = double(3 * n);
  state.counters["bytes"] = double(bytes);
  // Wall time of making the text and of writing it (through the disk's sync).
  state.counters["text_ms"] = benchmark::Counter(textSeconds * 1000, benchmark::Counter::kAvgIterations);
  state.counters["write_ms"] = benchmark::Counter(writeSeconds * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ChartCsvExport)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// "Als Bild speichern" of a time chart of 800 x 500 pixels with 10 000 points
// in view, as PNG and as SVG: drawing, encoding and writing the file.
void BM_ChartPictureSave(benchmark::State& state) {
  const auto format = state.range(0) == 0 ? ChartExport::TPictureFormat::Png : ChartExport::TPictureFormat::Svg;
  TestInstrumentHost panel;
  TOVTimeChart chart(nullptr, panel);
  chart.resize(800, 500);
  chart.SetTimeMax(10'000);
  for (int i = 0; i < 10'000; ++i) chart.Chart()->Points(0).Add(double(i), Signal(i));
  QTemporaryDir dir;
  const std::string path = dir.filePath(format == ChartExport::TPictureFormat::Png ? QStringLiteral("chart.png")
                                                                                   : QStringLiteral("chart.svg"))
                               .toStdString();
  for (auto _ : state) {
    const QByteArray bytes = ChartExport::PictureBytes(chart, format);
    std::string error;
    if (!ChartExport::WriteFile(path, std::string_view(bytes.constData(), std::size_t(bytes.size())), error))
      state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_ChartPictureSave)->ArgName("svg")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
