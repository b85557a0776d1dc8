// The GUI side of the frame path: the display cycle over many changed
// displays with their repaints, one frame recalculating many instruments,
// and start-up to the first painted window. Runs on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <memory>
#include <mutex>

#include "app/TMainForm.h"
#include "app/TPanelContext.h"
#include "core/TTerminal.h"
#include "formula/UInterpreter.h"
#include "instruments/TOVNumericDisp.h"
#include "workspace/Recalculation.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"

namespace {

// One shown sheet with n numeric displays reading channel 5, all in view.
struct Panel {
  TPanelContext context;
  TTerminal& terminal = context.Terminal();
  TRecalculation& recalc = context.Recalculation();
  QWidget window;
  TSheet* sheet = new TSheet(&window);

  explicit Panel(int n) {
    TInterpreter::InitOperators();
    TInterpreter::InitFunctions();
    TInterpreter::CreateStack();
    window.resize(1200, 900);
    sheet->setGeometry(0, 0, 1200, 900);
    sheet->show();
    for (int i = 0; i < n; ++i) {
      auto* display = new TOVNumericDisp(sheet->Canvas(), context);
      display->setGeometry((i % 8) * 145, (i / 8) * 32, 140, 28);  // 200 fit in the window
      display->SetSource("#5+1");
      sheet->AddElement(display);
      display->show();
    }
    window.show();
    QApplication::processEvents();
    recalc.BuildDependencies({sheet});
  }
};

// Counts the paints of a set of widgets.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// One display cycle over 200 changed displays, up to the screen: the cycle
// sets their texts, and the event loop then repaints them; the time runs
// until every display's value has been painted.
void BM_RefreshAndRepaint200Displays(benchmark::State& state) {
  constexpr int kDisplays = 200;
  Panel panel(kDisplays);
  PaintCounter counter;
  for (TOVElement* e : panel.sheet->ElementList())
    if (auto* display = dynamic_cast<TOVNumericDisp*>(e)) display->ValueLabel()->installEventFilter(&counter);
  double value = 0;
  long long paints = 0;
  for (auto _ : state) {
    state.PauseTiming();
    value += 1.25;
    for (TOVElement* e : panel.sheet->ElementList()) e->SetValue(value);
    counter.paints = 0;
    QElapsedTimer limit;
    limit.start();
    state.ResumeTiming();
    panel.recalc.RefreshChanged();
    while (counter.paints < kDisplays && limit.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents);
    paints += counter.paints;
    if (counter.paints < kDisplays) {
      state.SkipWithError("the displays were not repainted within 5 s");
      break;
    }
  }
  state.counters["paints_per_cycle"] =
      benchmark::Counter(static_cast<double>(paints), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RefreshAndRepaint200Displays)->Unit(benchmark::kMillisecond);

void BM_FrameFor100Instruments(benchmark::State& state) {
  Panel panel(100);
  std::string frames[2] = {"#5F12,3;", "#5F-7,25;"};
  int i = 0;
  for (auto _ : state) {
    std::lock_guard<std::mutex> lock(panel.terminal.DecoderLock());
    benchmark::DoNotOptimize(panel.terminal.DecodeCommand(frames[i ^= 1]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameFor100Instruments)->Unit(benchmark::kMicrosecond);

// From constructing the main window to its first painted frame.
void BM_StartupToFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    auto window = std::make_unique<TMainForm>();
    window->show();
    struct FirstPaint : QObject {
      bool painted = false;
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted = true;
        return false;
      }
    } watcher;
    window->installEventFilter(&watcher);
    while (!watcher.painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    window->removeEventFilter(&watcher);
    window.reset();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_StartupToFirstPaint)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
