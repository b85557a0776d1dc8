/*
 * Fills the rect when the brush is valid, then draws the outline inside it.
 */
#include "app/TStatusShape.h"

#include <QPainter>

void TStatusShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (FBrush.isValid()) painter.fillRect(rect(), FBrush);
  painter.setPen(FPen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
