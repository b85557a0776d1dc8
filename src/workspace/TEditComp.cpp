#include "workspace/TEditComp.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "instruments/TOVElement.h"
#include "workspace/TEditMode.h"
#include "workspace/TEditPanel.h"

TEditComp::TEditComp(TEditPanel* panel, TOVElement* element) : QWidget(panel), FPanel(panel), FElement(element) {
  setObjectName(QStringLiteral("EditComp"));
  setGeometry(element->geometry());
  panel->AddComp(this);
  element->SetEditMarker(this);
  connect(element, &TOVElement::changed, this, &TEditComp::InstrumentChanged, Qt::DirectConnection);
  // The picture dies with its instrument.
  connect(
      element, &TOVElement::ElementDestroyed, this, [this] { delete this; }, Qt::DirectConnection);
  show();
}

TEditComp::~TEditComp() {
  if (FElement->EditMarker() == this) FElement->SetEditMarker(nullptr);
  if (TEditMode* mode = FPanel->EditModule()) mode->ForgetComp(this);
  FPanel->RemoveComp(this);
}

void TEditComp::RefreshSnapshot() { setGeometry(FElement->geometry()); }

// Bounds follow at once, so that marks and drags see the instrument's place.
// The look needs nothing here: the instrument repaints itself below.
void TEditComp::InstrumentChanged() {
  RefreshSnapshot();
  if (TEditMode* mode = FPanel->EditModule()) mode->UpdateMarkOf(this);
}

// Over its instrument the picture is clear glass. Only while a drag carries it
// away does it show the instrument, and then only the exposed part, rendered
// into the picture's own paint device: nothing of the size of the instrument
// is allocated.
void TEditComp::paintEvent(QPaintEvent* event) {
  if (geometry() == FElement->geometry()) return;
  QPainter painter(this);
  painter.fillRect(event->rect(), palette().window());
  if (FElement->width() <= 0 || FElement->height() <= 0) return;
  painter.drawPixmap(event->rect().topLeft(), FElement->grab(event->rect()));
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
