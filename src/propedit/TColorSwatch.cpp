/*
 * Paints a filled rectangle with an outline and reports left clicks as Clicked.
 */
#include "propedit/TColorSwatch.h"

#include <QMouseEvent>
#include <QPainter>

#include "services/ToolkitConversions.h"

TColorSwatch::TColorSwatch(QWidget* parent) : QWidget(parent), FFill(ToQColor(kInitialFill)) {
  setCursor(Qt::PointingHandCursor);
}

void TColorSwatch::SetFill(const QColor& color) {
  // An unchanged colour skips the repaint.
  if (color == FFill) return;
  FFill = color;
  update();
}

void TColorSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), FFill);
  painter.setPen(ToQColor(kOutline));
  // The rectangle is shrunk by one so the right and bottom outline lines fall inside the widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the swatch emits nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked();
}
