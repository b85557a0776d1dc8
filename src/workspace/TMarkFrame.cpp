/*
 * Sets up the marker ring. The widget ignores the pointer and fills no background. PlaceAround
 * sizes it to the picture bounds grown by kRing, and paintEvent fills four kRing-wide bars along
 * its edges, leaving the middle unpainted.
 */
#include "workspace/TMarkFrame.h"

#include <QPainter>

#include "services/ToolkitConversions.h"

TMarkFrame::TMarkFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MarkFrame"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
}

void TMarkFrame::PlaceAround(const QRect& bounds) { setGeometry(FrameBounds(bounds)); }

void TMarkFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor color = ToQColor(kMarkColor);
  const int w = width();
  const int h = height();
  painter.fillRect(0, 0, w, kRing, color);
  painter.fillRect(0, h - kRing, w, kRing, color);
  painter.fillRect(0, kRing, kRing, h - 2 * kRing, color);
  painter.fillRect(w - kRing, kRing, kRing, h - 2 * kRing, color);
}
