/*
 * Paints a switch from a bitmap drawn afresh for its current look on each paint, with the caption
 * centred on it. A primary-button press followed by a release inside the widget emits Clicked.
 * Only SetPressed changes the look; the mouse handlers only track whether the press began here.
 */
#include "instruments/TSwitch.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

QColor Grey(int level) { return QColor(level, level, level); }

// A horizontal or vertical line from `from` towards `to`, without the end
// point, one pixel wide.
void LineTo(QPainter& p, QPoint from, QPoint to, const QColor& color) {
  // The span runs from the start up to, but not including, the end: {0,0} to {4,0} fills x 0 to 3,
  // and {4,4} back to {-1,4} fills x 0 to 4. Equal points draw nothing.
  if (from.y() == to.y()) {
    const int x0 = to.x() > from.x() ? from.x() : to.x() + 1;
    const int x1 = to.x() > from.x() ? to.x() - 1 : from.x();
    if (x1 >= x0) p.fillRect(QRect(QPoint(x0, from.y()), QPoint(x1, from.y())), color);
  } else {
    const int y0 = to.y() > from.y() ? from.y() : to.y() + 1;
    const int y1 = to.y() > from.y() ? to.y() - 1 : from.y();
    if (y1 >= y0) p.fillRect(QRect(QPoint(from.x(), y0), QPoint(from.x(), y1)), color);
  }
}

}  // namespace

TSwitch::TSwitch(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void TSwitch::SetPressed(bool pressed) {
  if (pressed == FPressed) return;
  FPressed = pressed;
  FLook = pressed ? kPressedLook : kReleasedLook;
  update();
}

void TSwitch::SetCaption(const QString& caption) {
  FCaption = caption;
  update();
}

QImage TSwitch::DrawLook(int look, QSize size) const {
  const int w = size.width(), h = size.height();
  QImage picture(size, QImage::Format_RGB32);
  // A size without pixels gives a null image, which is returned unpainted.
  if (picture.isNull()) return picture;
  QPainter p(&picture);
  if (look == kPressedLook) {
    p.fillRect(picture.rect(), QColor(135, 179, 250));
    LineTo(p, {0, 0}, {w - 1, 0}, QColor(130, 156, 176));
    LineTo(p, {0, 0}, {0, h - 1}, QColor(130, 156, 176));
    LineTo(p, {w - 1, 0}, {w - 1, h - 1}, QColor(226, 237, 245));
    // Ending at -1 makes the bottom edge include column 0.
    LineTo(p, {w - 1, h - 1}, {-1, h - 1}, QColor(226, 237, 245));
    LineTo(p, {1, 1}, {w - 2, 1}, QColor(143, 167, 184));
    LineTo(p, {1, 1}, {1, h - 2}, QColor(143, 167, 184));
    LineTo(p, {w - 2, 1}, {w - 2, h - 2}, QColor(199, 219, 235));
    LineTo(p, {w - 2, h - 2}, {0, h - 2}, QColor(199, 219, 235));
  } else {
    picture.fill(palette().color(QPalette::Window));
    LineTo(p, {0, 0}, {w - 1, 0}, Qt::white);
    LineTo(p, {0, 0}, {0, h - 1}, Qt::white);
    LineTo(p, {w - 1, 0}, {w - 1, h - 1}, Grey(0xA0));
    LineTo(p, {w - 1, h - 1}, {-1, h - 1}, Grey(0xA0));
    // The upper band takes 40% of the inner height, at least 2 rows, so the divisor upper - 1 is
    // never zero. For h = 22: upper = 8, and rows 1 to 8 fade from grey 245 to 221. The lower band
    // covers rows 9 to 20 and fades from 220 to 205.
    const int upper = std::max(static_cast<int>((h - 2) * 0.4), 2);
    for (int y = 1; y <= upper; ++y) LineTo(p, {1, y}, {w - 1, y}, Grey(245 + ((y - 1) * -24) / (upper - 1)));
    const int lower = std::max(h - 2 - upper, 2);
    for (int y = upper + 1; y <= h - 2; ++y)
      LineTo(p, {1, y}, {w - 1, y}, Grey(220 + ((y - upper - 1) * -15) / (lower - 1)));
  }
  p.end();
  DrawCaption(picture);
  return picture;
}

void TSwitch::DrawCaption(QImage& picture) const {
  if (FCaption.isEmpty()) return;
  QPainter p(&picture);
  p.setFont(font());
  p.setPen(palette().color(QPalette::WindowText));
  const QFontMetrics metrics(font());
  // The caption is centred both ways. One wider than the picture starts left of it and is clipped
  // on both sides.
  const int x = (picture.width() - metrics.horizontalAdvance(FCaption)) / 2;
  const int y = (picture.height() - metrics.height()) / 2;
  p.drawText(x, y + metrics.ascent(), FCaption);
}

// Draws the look afresh into its bitmap at the current size and copies it.
void TSwitch::paintEvent(QPaintEvent*) {
  // The stored bitmap of the look is overwritten on every paint, so a resize or a new caption
  // needs no extra step.
  QImage& bitmap = FLook == kPressedLook ? FPressedBitmap : FReleasedBitmap;
  bitmap = DrawLook(FLook, size());
  QPainter p(this);
  p.drawImage(0, 0, bitmap);
}

// Only the primary button operates a switch, as any button; the others pass
// to the parent.
void TSwitch::mousePressEvent(QMouseEvent* event) {
  // Other buttons are ignored, so they pass on to the parent.
  if (event->button() != Qt::LeftButton) return event->ignore();
  FMouseDown = true;
  event->accept();
}

// A double click counts as a press, so a fast second click still ends in Clicked.
void TSwitch::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TSwitch::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return event->ignore();
  // A click needs the press to have begun here and the release to lie inside the widget; dragging
  // out and back in still counts.
  const bool click = FMouseDown && rect().contains(event->position().toPoint());
  FMouseDown = false;
  event->accept();
  if (click) emit Clicked(this);
}
