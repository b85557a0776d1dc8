#include "workspace/TEditPanel.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <iterator>

#include "services/ToolkitConversions.h"
#include "workspace/TEditComp.h"
#include "workspace/TEditMode.h"
#include "workspace/TSheetBckgnd.h"

TEditPanel::TEditPanel(QWidget* canvas, const TSheetBckgnd& background) : QWidget(canvas), FBckGnd(background) {
  setObjectName(QStringLiteral("EditPanel"));
  setAttribute(Qt::WA_OpaquePaintEvent);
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

void TEditPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(FBckGnd.EditColor()));
  const QImage& bitmap = FBckGnd.Bitmap();
  if (bitmap.isNull()) return;
  const int w = std::min(bitmap.width(), width());
  const int h = std::min(bitmap.height(), height());
  painter.drawImage(0, 0, bitmap, 0, 0, w, h);
}

void TEditPanel::mousePressEvent(QMouseEvent* event) {
  if (FMode != nullptr) FMode->BkgroundMouseDown();
  event->accept();
}

void TEditPanel::mouseMoveEvent(QMouseEvent* event) {
  if (FMode != nullptr) FMode->EditMouseMove(mapTo(parentWidget(), event->position().toPoint()));
  event->accept();
}

void TEditPanel::mouseReleaseEvent(QMouseEvent* event) {
  if (FMode != nullptr) FMode->BkgroundMouseUp(event->button(), event->globalPosition().toPoint());
  event->accept();
}
