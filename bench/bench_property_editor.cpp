// The property editor: opening it for the instrument with the longest
// listing, and switching between two instruments of different kinds, each
// up to the painted panel. Runs on the offscreen platform; target: under
// 20 ms each.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <memory>

#include "app/TMainForm.h"
#include "instruments/TOVAnalogDisp.h"
#include "instruments/TOVNumericDisp.h"
#include "propedit/TPropertyEditor.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"

namespace {

struct Window {
  std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>();
  TOVElement* gauge = nullptr;
  TOVElement* display = nullptr;

  Window() {
    form->show();
    QApplication::processEvents();
    for (TOVElement* e : form->RunSheet()->CurrentSheet()->ElementList()) {
      if (dynamic_cast<TOVAnalogDisp*>(e) != nullptr) gauge = e;
      if (dynamic_cast<TOVNumericDisp*>(e) != nullptr) display = e;
    }
  }
};

// Time from the call to the panel drawn on screen.
template <class Step>
void Measure(benchmark::State& state, Step step) {
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    step();
    QApplication::processEvents();
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
  }
}

void BM_ShowLongestListing(benchmark::State& state) {
  Window w;
  Measure(state, [&] {
    w.form->ShowProperties(nullptr);
    QApplication::processEvents();
    w.form->ShowProperties(w.gauge);
  });
}
BENCHMARK(BM_ShowLongestListing)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SwitchBetweenTwoInstruments(benchmark::State& state) {
  Window w;
  bool toGauge = false;
  w.form->ShowProperties(w.display);
  Measure(state, [&] {
    toGauge = !toGauge;
    w.form->ShowProperties(toGauge ? w.gauge : w.display);
  });
}
BENCHMARK(BM_SwitchBetweenTwoInstruments)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
