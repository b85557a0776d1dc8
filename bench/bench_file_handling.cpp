// Opening and saving a large panel: 1000 numeric displays on 10 sheets, from
// the command to the painted window. Runs on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <memory>

#include "app/TFileHandling.h"
#include "app/TMainForm.h"
#include "instruments/TOVNumericDisp.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"
#include "workspace/TTabLeiste.h"

namespace {

constexpr int kSheets = 10;
constexpr int kPerSheet = 100;

// Notes the first paint of any widget of one window after it was armed.
struct PaintWatch : QObject {
  QWidget* window = nullptr;
  bool painted = false;
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget != nullptr && widget->window() == window) painted = true;
    }
    return false;
  }
  void WaitForPaint() {
    while (!painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
};

// The main window with the large panel, saved once to a file.
struct LargePanel {
  std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>();
  QString file = QDir::temp().filePath(QStringLiteral("orvana_bench_panel.orvn"));

  LargePanel() {
    form->resize(1200, 900);
    form->show();
    TFileHandling& files = form->FileHandling();
    files.ResetProject();
    TRunSheet* run = form->RunSheet();
    for (int s = 0; s < kSheets; ++s) {
      if (s > 0) run->TabStrip()->AddTab();
      run->TabStrip()->SelectTab(s);
      for (int i = 0; i < kPerSheet; ++i) {
        TOVElement* e = form->AddInstrument(TOVNumericDisp::kKindCode);
        e->setGeometry((i % 5) * 210, (i / 5) * 55, 200, 50);
        e->SetSource("#" + std::to_string(1 + s * kPerSheet + i) + "*2");
        e->SetName("Wert " + std::to_string(i));
      }
    }
    run->TabStrip()->SelectTab(0);
    files.SaveFileAs(file);
    QApplication::processEvents();
  }
  ~LargePanel() { QFile::remove(file); }

  // Runs a command and times it up to the next painted frame of the window.
  template <class Command>
  double TimeToPaint(Command command) {
    PaintWatch watch;
    watch.window = form.get();
    qApp->installEventFilter(&watch);
    QElapsedTimer clock;
    clock.start();
    command();
    form->update();
    watch.WaitForPaint();
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    qApp->removeEventFilter(&watch);
    return seconds;
  }
};

void BM_Open1000InstrumentsOn10Sheets(benchmark::State& state) {
  LargePanel panel;
  for (auto _ : state)
    state.SetIterationTime(panel.TimeToPaint([&] { panel.form->FileHandling().OpenFile(panel.file); }));
  state.counters["instruments"] = static_cast<double>(kSheets * kPerSheet);
}
BENCHMARK(BM_Open1000InstrumentsOn10Sheets)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_Save1000InstrumentsOn10Sheets(benchmark::State& state) {
  LargePanel panel;
  for (auto _ : state) state.SetIterationTime(panel.TimeToPaint([&] { panel.form->FileHandling().SaveProject(); }));
}
BENCHMARK(BM_Save1000InstrumentsOn10Sheets)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
