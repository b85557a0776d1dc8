/*
 * Draws a resize handle as a filled square with a one-pixel outline and passes its left-button
 * press, every move and left-button release on to the edit mode, with pointer positions given in
 * the canvas's coordinates. Its cursor shape follows the handle's direction.
 */
#include "workspace/TSizeHandle.h"

#include <QMouseEvent>
#include <QPainter>

#include "services/ToolkitConversions.h"
#include "workspace/TEditMode.h"
#include "workspace/TMarkFrame.h"

namespace {

// Opposite corners share a diagonal cursor, top and bottom take the vertical one, and any handle
// not listed gets the horizontal cursor.
Qt::CursorShape CursorFor(EditGeometry::THandle handle) {
  using namespace EditGeometry;
  switch (handle) {
    case kTopLeft:
    case kBottomRight:
      return Qt::SizeFDiagCursor;
    case kTopRight:
    case kBottomLeft:
      return Qt::SizeBDiagCursor;
    case kTop:
    case kBottom:
      return Qt::SizeVerCursor;
    default:
      return Qt::SizeHorCursor;
  }
}

}  // namespace

TSizeHandle::TSizeHandle(QWidget* canvas, EditGeometry::THandle handle, TEditMode& mode)
    : QWidget(canvas), FHandle(handle), FMode(mode) {
  setObjectName(QStringLiteral("SizeHandle%1").arg(static_cast<int>(handle)));
  setCursor(CursorFor(handle));
  resize(kSize, kSize);
}

void TSizeHandle::PlaceOn(const QRect& bounds) {
  // With kSize 7, half is 3, so a handle point at (100, 50) puts the square's top-left at (97,
  // 47).
  move(EditGeometry::HandlePoint(bounds, FHandle) - QPoint(kSize / 2, kSize / 2));
}

void TSizeHandle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(TMarkFrame::kMarkColor));
  painter.setPen(ToQColor(kOutlineColor));
  // Shrinking by one pixel keeps the outline's right and bottom lines inside the widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QPoint TSizeHandle::CanvasPos(const QMouseEvent* event) const {
  // Mapping to the parent turns the handle-local position into canvas coordinates, the space edit
  // mode resizes in.
  return mapTo(parentWidget(), event->position().toPoint());
}

void TSizeHandle::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) FMode.HandleDown(FHandle, CanvasPos(event));
  event->accept();
}

void TSizeHandle::mouseMoveEvent(QMouseEvent* event) {
  FMode.HandleMove(CanvasPos(event), event->modifiers());
  event->accept();
}

void TSizeHandle::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) FMode.HandleUp();
  event->accept();
}
