// The property editor: opening it for the instrument with the longest
// listing (found by counting the rows each kind's listing shows), and
// switching between two instruments of different kinds, each up to the
// painted panel. Runs on the offscreen platform; target: under 20 ms each.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <memory>
#include <string>

#include "app/TMainForm.h"
#include "instruments/InstrumentRegistry.h"
#include "instruments/TInstrumentKind.h"
#include "instruments/TOVAnalogDisp.h"
#include "instruments/TOVNumericDisp.h"
#include "propedit/TEEEintrag.h"
#include "propedit/TEEListing.h"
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

// The rows the editor shows for an instrument (indexed rows beyond its count
// stay hidden).
int ShownRows(TMainForm& form, TOVElement* element) {
  form.ShowProperties(element);
  QApplication::processEvents();
  const TEEListing* listing = form.PropertyEditor().CurrentListing();
  int rows = 0;
  if (listing != nullptr)
    for (const TEEEintrag* row : listing->Rows()) rows += row->isVisibleTo(listing->Content()) ? 1 : 0;
  return rows;
}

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

// One new instrument of every kind, each at its defaults; the one whose
// listing shows the most rows is opened.
void BM_ShowLongestListing(benchmark::State& state) {
  Window w;
  w.form->ModeChange(TMainForm::kEdit);
  TOVElement* longest = nullptr;
  int longestRows = 0;
  std::string section;
  for (const TInstrumentKind* kind : InstrumentKinds()) {
    TOVElement* element = w.form->AddInstrument(kind->KindCode);
    const int rows = ShownRows(*w.form, element);
    if (rows > longestRows) {
      longest = element;
      longestRows = rows;
      section = kind->SectionKey;
    }
  }
  if (longest == nullptr) {
    state.SkipWithError("no listing shows any row");
    return;
  }
  state.SetLabel(section);
  state.counters["rows"] = longestRows;
  Measure(state, [&] {
    w.form->ShowProperties(nullptr);
    QApplication::processEvents();
    w.form->ShowProperties(longest);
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
