#include "workspace/TEditPanel.h"

#include <QEvent>
#include <QMouseEvent>

#include <algorithm>
#include <iterator>

#include "workspace/TEditComp.h"
#include "workspace/TEditMode.h"

TEditPanel::TEditPanel(QWidget* canvas) : QWidget(canvas) {
  setObjectName(QStringLiteral("EditPanel"));
  canvas->installEventFilter(this);  // the overlay covers the canvas at every size
  LayoutPanel();
}

TEditPanel::~TEditPanel() {
  // Pictures still here belong to instruments that outlive the overlay; they
  // go with it, so the list only lets go of them.
  for (TEditComp* comp : std::vector<TEditComp*>(FEditComponentsList)) delete comp;
}

void TEditPanel::AddComp(TEditComp* comp) { FEditComponentsList.push_back(comp); }

// Pictures go mostly from the end (a sheet is cleared from the last
// instrument to the first), so the search starts there.
void TEditPanel::RemoveComp(TEditComp* comp) {
  const auto it = std::find(FEditComponentsList.rbegin(), FEditComponentsList.rend(), comp);
  if (it != FEditComponentsList.rend()) FEditComponentsList.erase(std::next(it).base());
}

void TEditPanel::RefreshSnapshots() {
  for (TEditComp* comp : FEditComponentsList) comp->RefreshSnapshot();
}

void TEditPanel::LayoutPanel() {
  if (QWidget* canvas = parentWidget()) setGeometry(canvas->rect());
}

bool TEditPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) LayoutPanel();
  return QWidget::eventFilter(watched, event);
}

void TEditPanel::mousePressEvent(QMouseEvent* event) {
  if (FMode != nullptr) FMode->BkgroundMouseDown();
  event->accept();
}

void TEditPanel::mouseMoveEvent(QMouseEvent* event) {
  if (FMode != nullptr) FMode->EditMouseMove(mapTo(parentWidget(), event->position().toPoint()), event->modifiers());
  event->accept();
}

void TEditPanel::mouseReleaseEvent(QMouseEvent* event) {
  if (FMode != nullptr) FMode->BkgroundMouseUp(event->button(), event->globalPosition().toPoint());
  event->accept();
}
