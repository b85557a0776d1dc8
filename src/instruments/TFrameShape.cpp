/*
 * Paints a filled rectangle with an inner frame band in the pen colour. Each setter ignores an
 * unchanged value and otherwise schedules a repaint. The widget lets mouse events pass through to
 * what lies beneath.
 */
#include "instruments/TFrameShape.h"

#include <QPainter>

TFrameShape::TFrameShape(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void TFrameShape::SetBrushColor(const QColor& color) {
  if (color == FBrush) return;
  FBrush = color;
  update();
}

void TFrameShape::SetPenColor(const QColor& color) {
  if (color == FPen) return;
  FPen = color;
  update();
}

void TFrameShape::SetPenWidth(int width) {
  if (width == FPenWidth) return;
  FPenWidth = width;
  update();
}

void TFrameShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), FBrush);
  if (FPenWidth <= 0) return;
  // The pen runs inside the rectangle, FPenWidth pixels wide, with mitred corners.
  const int w = std::min({FPenWidth, width(), height()});
  painter.setPen(Qt::NoPen);
  painter.setBrush(FPen);
  // The top and bottom bands span the full width, and the side bands fit between them, so each
  // corner pixel is painted once.
  painter.drawRect(0, 0, width(), w);
  painter.drawRect(0, height() - w, width(), w);
  painter.drawRect(0, w, w, height() - 2 * w);
  painter.drawRect(width() - w, w, w, height() - 2 * w);
}
