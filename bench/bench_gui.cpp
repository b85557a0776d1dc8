// The GUI side of the frame path: the display cycle over many changed
// displays, one frame recalculating many instruments, and start-up to the
// first painted window. Runs on the offscreen platform.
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

// One shown sheet with n numeric displays reading channel 5.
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
      display->setGeometry((i % 5) * 210, (i / 5) * 55, 200, 50);
      display->SetSource("#5+1");
      sheet->AddElement(display);
      display->show();
    }
    window.show();
    QApplication::processEvents();
    recalc.BuildDependencies({sheet});
  }
};

void BM_RefreshChanged200Displays(benchmark::State& state) {
  Panel panel(200);
  double value = 0;
  for (auto _ : state) {
    state.PauseTiming();
    value += 1.25;
    for (TOVElement* e : panel.sheet->ElementList()) e->SetValue(value);
    state.ResumeTiming();
    panel.recalc.RefreshChanged();
  }
  QApplication::processEvents();
}
BENCHMARK(BM_RefreshChanged200Displays)->Unit(benchmark::kMillisecond);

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
