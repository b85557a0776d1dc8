#include "workspace/TEditComp.h"

#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>

#include "instruments/TOVElement.h"
#include "workspace/TEditMode.h"
#include "workspace/TEditPanel.h"

TEditComp::TEditComp(TEditPanel* panel, TOVElement* element) : QWidget(panel), FPanel(panel), FElement(element) {
  setObjectName(QStringLiteral("EditComp"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  panel->AddComp(this);
  element->SetEditMarker(this);
  // The picture dies with its instrument.
  connect(
      element, &TOVElement::ElementDestroyed, this, [this] { delete this; }, Qt::DirectConnection);
  show();
  // The picture is taken in the next round of the event loop, once the
  // instrument is shown and its settings are in: grabbing an instrument that
  // is not shown yet lays out the whole window first, which made creating
  // many instruments at once (a load, an undone delete) slow.
  InstrumentChanged();
}

TEditComp::~TEditComp() {
  if (FElement->EditMarker() == this) FElement->SetEditMarker(nullptr);
  if (TEditMode* mode = FPanel->EditModule()) mode->ForgetComp(this);
  FPanel->RemoveComp(this);
}

void TEditComp::RefreshSnapshot() {
  FRefreshPending = false;
  setGeometry(FElement->geometry());
  FSnapshot = FElement->width() > 0 && FElement->height() > 0 ? FElement->grab() : QPixmap();
  update();
}

// Bounds follow at once, so that marks and drags see the instrument's place;
// the picture itself is painted once per round of the event loop, however many
// settings changed in it.
void TEditComp::InstrumentChanged() {
  setGeometry(FElement->geometry());
  if (TEditMode* mode = FPanel->EditModule()) mode->UpdateMarkOf(this);
  if (FRefreshPending) return;
  FRefreshPending = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (FRefreshPending) RefreshSnapshot();
      },
      Qt::QueuedConnection);
}

void TEditComp::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (FSnapshot.isNull())
    painter.fillRect(rect(), palette().window());
  else
    painter.drawPixmap(0, 0, FSnapshot);
}

namespace {

QPoint CanvasPos(QWidget* widget, QWidget* canvas, const QMouseEvent* event) {
  return widget->mapTo(canvas, event->position().toPoint());
}

}  // namespace

void TEditComp::mousePressEvent(QMouseEvent* event) {
  if (TEditMode* mode = FPanel->EditModule())
    mode->EditMouseDown(this, event->button(), event->modifiers(), CanvasPos(this, FPanel->parentWidget(), event));
  event->accept();
}

void TEditComp::mouseMoveEvent(QMouseEvent* event) {
  if (TEditMode* mode = FPanel->EditModule()) mode->EditMouseMove(CanvasPos(this, FPanel->parentWidget(), event));
  event->accept();
}

void TEditComp::mouseReleaseEvent(QMouseEvent* event) {
  if (TEditMode* mode = FPanel->EditModule()) mode->EditMouseUp(this, event->globalPosition().toPoint());
  event->accept();
}
