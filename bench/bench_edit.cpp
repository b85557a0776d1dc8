// Edit mode on a sheet of 200 instruments: entering it (every snapshot taken
// afresh) and one pointer movement while 50 marked instruments are dragged.
// A drag follows a 240 Hz pointer when one movement takes less than 4 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <memory>
#include <vector>

#include "app/TMainForm.h"
#include "instruments/TOVNumericDisp.h"
#include "workspace/TEditComp.h"
#include "workspace/TEditMode.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"

namespace {

struct EditPanel {
  std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>();
  std::vector<TOVElement*> elements;

  EditPanel() {
    form->resize(1400, 1000);
    form->show();
    QApplication::processEvents();
    for (TOVElement* e : std::vector<TOVElement*>(Sheet()->ElementList())) TOVElement::DeleteElement(e);
    for (int i = 0; i < 200; ++i) {
      TOVElement* e = form->AddInstrument(TOVNumericDisp::kKindCode);
      e->setGeometry((i % 10) * 130, (i / 10) * 45, 120, 40);
      e->SetSource("#5+1");
      elements.push_back(e);
    }
    QApplication::processEvents();
  }
  TSheet* Sheet() const { return form->RunSheet()->CurrentSheet(); }
  static TEditComp* Comp(TOVElement* e) { return static_cast<TEditComp*>(e->EditMarker()); }
};

void BM_EnterEditMode200Instruments(benchmark::State& state) {
  EditPanel panel;
  for (auto _ : state) {
    state.PauseTiming();
    panel.form->ModeChange(TMainForm::kRun);
    state.ResumeTiming();
    panel.form->ModeChange(TMainForm::kEdit);
  }
}
BENCHMARK(BM_EnterEditMode200Instruments)->Unit(benchmark::kMillisecond);

void BM_DragMove50Of200(benchmark::State& state) {
  EditPanel panel;
  TEditMode* edit = panel.form->RunSheet()->EditModule();
  for (int i = 0; i < 50; ++i) edit->AddMarkFor(panel.elements[static_cast<std::size_t>(i) * 4]);
  TEditComp* grip = EditPanel::Comp(panel.elements.front());
  QWidget* canvas = panel.Sheet()->Canvas();
  const QPoint start = grip->geometry().center();
  edit->EditMouseDown(grip, Qt::LeftButton, Qt::ControlModifier, start);
  int step = 0;
  for (auto _ : state) {
    // Back and forth by 6 pixels, so the pictures stay on the sheet.
    const QPoint at = start + QPoint((step++ % 2 == 0) ? 6 : 0, 0);
    const QPoint local = grip->mapFrom(canvas, at);
    QMouseEvent move(QEvent::MouseMove, local, grip->mapToGlobal(local), Qt::NoButton, Qt::LeftButton,
                     Qt::ControlModifier);
    QApplication::sendEvent(grip, &move);
    QApplication::processEvents();  // the repaint the movement causes
  }
  edit->EditMouseUp(grip, grip->mapToGlobal(QPoint()));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DragMove50Of200)->Unit(benchmark::kMicrosecond);

}  // namespace
