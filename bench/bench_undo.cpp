// The undo history on a panel of 1000 instruments on 10 sheets: recording a
// step (the sections of what changes, taken before and after), undoing and
// redoing the deletion of 100 instruments until the window is painted, and
// the memory a step keeps.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <ctime>
#include <memory>
#include <vector>

#include "app/TMainForm.h"
#include "app/TUndoControl.h"
#include "instruments/TOVAnalogDisp.h"
#include "instruments/TOVNumericDisp.h"
#include "instruments/TOVled.h"
#include "services/TUndoHistory.h"
#include "workspace/TEditMode.h"
#include "workspace/TPanelUndo.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"
#include "workspace/TTabLeiste.h"

namespace {

constexpr int kSheets = 10;
constexpr int kPerSheet = 100;

// CPU time of this thread: the machine the figures come from is shared.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct BigPanel {
  std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>();

  BigPanel() {
    form->resize(1400, 1000);
    form->show();
    QApplication::processEvents();
    for (TOVElement* e : std::vector<TOVElement*>(Sheet()->ElementList())) TOVElement::DeleteElement(e);
    TTabLeiste* strip = form->RunSheet()->TabStrip();
    const int kinds[] = {TOVNumericDisp::kKindCode, TOVAnalogDisp::kKindCode, TOVled::kKindCode};
    for (int s = 0; s < kSheets; ++s) {
      if (s > 0) strip->AddTab();
      strip->SelectTab(s);
      for (int i = 0; i < kPerSheet; ++i) {
        TOVElement* e = form->AddInstrument(kinds[i % 3]);
        e->setGeometry((i % 10) * 130, (i / 10) * 60, 120, 50);
        e->SetSource("#5+1");
      }
    }
    strip->SelectTab(0);
    History().Clear();
    QApplication::processEvents();
  }
  TSheet* Sheet() const { return form->RunSheet()->CurrentSheet(); }
  TEditMode* Edit() const { return form->RunSheet()->EditModule(); }
  TUndoHistory& History() const { return form->UndoControl().History(); }
  TPanelUndo& Undo() const { return form->UndoControl().Panel(); }
  std::vector<TOVElement*> Stored() const {
    std::vector<TOVElement*> list;
    for (TOVElement* e : Sheet()->ElementList())
      if (!e->IsSubElement()) list.push_back(e);
    return list;
  }
};

// One arrow-key nudge of one marked instrument: the move and its step.
void BM_RecordNudgeStep(benchmark::State& state) {
  BigPanel panel;
  panel.Edit()->AddMarkFor(panel.Stored()[50]);
  int step = 0;
  for (auto _ : state) {
    panel.Edit()->EditKeyDown(step++ % 2 == 0 ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
    // A clean point after each step keeps the steps from merging.
    state.PauseTiming();
    panel.History().SetClean();
    state.ResumeTiming();
  }
  state.counters["bytes_per_step"] = static_cast<double>(panel.History().Bytes()) / panel.History().Count();
}
BENCHMARK(BM_RecordNudgeStep)->Unit(benchmark::kMicrosecond);

// Recording the deletion of 100 instruments: their sections and places.
void BM_RecordDelete100Step(benchmark::State& state) {
  BigPanel panel;
  const std::vector<TOVElement*> doomed = panel.Stored();
  for (auto _ : state) {
    TPanelUndo::TCapture before = panel.Undo().Capture(*panel.Sheet(), doomed);
    TPanelUndo::TCapture after{before.Sheet, {}};
    panel.Undo().RecordElements(QStringLiteral("100 Instrumente entfernen"), std::move(before), std::move(after));
  }
  state.counters["bytes_per_step"] = static_cast<double>(panel.History().Bytes()) / panel.History().Count();
}
BENCHMARK(BM_RecordDelete100Step)->Unit(benchmark::kMillisecond);

// Undo of a 100-instrument delete (they are created again from their
// sections) and its redo, each until the window is painted.
void BM_UndoRedoDelete100(benchmark::State& state) {
  BigPanel panel;
  for (TOVElement* e : panel.Stored()) panel.Edit()->AddMarkFor(e);
  panel.Edit()->DeleteMarked();
  QApplication::processEvents();
  const double stepBytes = static_cast<double>(panel.History().Bytes());
  const bool undo = state.range(0) == 0;
  double stepMs = 0;
  double paintMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!undo) {
      panel.Undo().Undo();
      QApplication::processEvents();
    }
    state.ResumeTiming();
    const double start = ThreadCpuMs();
    if (undo)
      panel.Undo().Undo();
    else
      panel.Undo().Redo();
    const double stepped = ThreadCpuMs();
    QApplication::processEvents();
    panel.form->repaint();
    const double painted = ThreadCpuMs();
    stepMs += stepped - start;
    paintMs += painted - stepped;
    state.PauseTiming();
    if (undo) {
      panel.Undo().Redo();
      QApplication::processEvents();
    }
    state.ResumeTiming();
  }
  state.counters["step_bytes"] = stepBytes;
  // Thread CPU time of the step itself and of the events and painting after it.
  state.counters["step_cpu_ms"] = stepMs / static_cast<double>(state.iterations());
  state.counters["paint_cpu_ms"] = paintMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UndoRedoDelete100)->Arg(0)->Arg(1)->ArgNames({"redo"})->Unit(benchmark::kMillisecond);

}  // namespace
