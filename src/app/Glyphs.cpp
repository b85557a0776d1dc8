/*
 * Draws the program's own icons as pixmaps with QPainter. Every public function hands a drawing
 * lambda to Make. Make fills a square pixmap with the given background, turns on antialiasing and
 * scales a 32 x 32 design grid to the requested size, so all coordinates in the lambdas are grid
 * units. Page, Disk and Arrow are shapes shared between icons, drawn in the fixed ink, accent and
 * paper colours. The caller chooses only the pixel size and the background.
 */
#include "app/Glyphs.h"

#include <QPainter>
#include <QPolygonF>

namespace {

const QColor kInk(0x3C, 0x4A, 0x5C);
const QColor kAccent(0x2E, 0x7D, 0xC8);
const QColor kPaper(0xFA, 0xFA, 0xF7);

// Draws in a 32 x 32 design grid scaled to the requested size.
template <class Draw>
QPixmap Make(int size, const QColor& background, Draw draw) {
  QPixmap pixmap(size, size);
  // The fill happens before the painter opens on the pixmap, so the background lies under every
  // stroke.
  pixmap.fill(background);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Both axes get the same factor. Size 48 gives 1.5, so grid point (20, 4) lands on pixel (30,
  // 6).
  p.scale(size / 32.0, size / 32.0);
  draw(p);
  return pixmap;
}

// A closed outline through the given corners, in the current pen and brush.
void Outline(QPainter& p, std::initializer_list<QPointF> corners) { p.drawPolygon(QPolygonF(QList<QPointF>(corners))); }

// A sheet with its top right corner cut off. The two lines draw the fold, from (20, 4) down to
// (20, 10) and across to (26, 10).
void Page(QPainter& p) {
  p.setPen(QPen(kInk, 1.6));
  p.setBrush(kPaper);
  Outline(p, {{8, 4}, {20, 4}, {26, 10}, {26, 28}, {8, 28}});
  p.drawLine(QPointF(20, 4), QPointF(20, 10));
  p.drawLine(QPointF(20, 10), QPointF(26, 10));
}

// The body is drawn in the caller's colour. The upper paper rectangle is the shutter and the lower
// one the label, both inside the 22-unit body.
void Disk(QPainter& p, const QColor& body) {
  p.setPen(QPen(kInk, 1.6));
  p.setBrush(body);
  p.drawRoundedRect(QRectF(5, 5, 22, 22), 2, 2);
  p.setBrush(kPaper);
  p.drawRect(QRectF(10, 5, 12, 8));
  p.drawRect(QRectF(9, 17, 14, 10));
}

void Arrow(QPainter& p, QPointF from, QPointF to) {
  p.setPen(QPen(kAccent, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(from, to);
  // d is the unit vector along the shaft and n is perpendicular to it; from and to must differ,
  // because the length divides. For (3, 16) to (22, 16), d is (1, 0) and n is (0, 1), so the head
  // lines end at (16, 21) and (16, 11).
  const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
  const QPointF n(-d.y(), d.x());
  p.drawLine(to, to - d * 6 + n * 5);
  p.drawLine(to, to - d * 6 - n * 5);
}

}  // namespace

namespace Glyphs {

QPixmap NewProject(int size, const QColor& background) {
  return Make(size, background, [](QPainter& p) {
    Page(p);
    // A plus sign centred on (17, 19), in the lower part of the page.
    p.setPen(QPen(kAccent, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17, 15), QPointF(17, 23));
    p.drawLine(QPointF(13, 19), QPointF(21, 19));
  });
}

QPixmap OpenProject(int size, const QColor& background) {
  return Make(size, background, [](QPainter& p) {
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(QColor(0xF2, 0xC9, 0x4C));
    // The back of the folder with its tab, then the front flap as a slanted quadrilateral over it.
    Outline(p, {{4, 8}, {12, 8}, {14, 11}, {26, 11}, {26, 26}, {4, 26}});
    p.setBrush(QColor(0xF7, 0xDA, 0x7A));
    Outline(p, {{4, 26}, {8, 15}, {29, 15}, {26, 26}});
  });
}

QPixmap SaveProjectAs(int size, const QColor& background) {
  return Make(size, background, [](QPainter& p) {
    Disk(p, QColor(0x6C, 0x8E, 0xB8));
    // A diagonal stroke across the lower right corner of the disk, in a darker accent, sets this
    // icon apart from the plain SaveProject disk.
    p.setPen(QPen(kAccent.darker(130), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19, 29), QPointF(29, 19));
  });
}

QPixmap SaveProject(int size, const QColor& background) {
  return Make(size, background, [](QPainter& p) { Disk(p, QColor(0x6C, 0x8E, 0xB8)); });
}

QPixmap About(int size, const QColor& background) {
  return Make(size, background, [](QPainter& p) {
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(kAccent);
    p.drawEllipse(QRectF(5, 5, 22, 22));
    p.setPen(QPen(kPaper, 3, Qt::SolidLine, Qt::RoundCap));
    // The stem of an "i". The round cap and 3-unit width turn the single point above it into a
    // round dot.
    p.drawLine(QPointF(16, 14.5), QPointF(16, 22));
    p.drawPoint(QPointF(16, 10));
  });
}

QPixmap Receive(int size, const QColor& background) {
  return Make(size, background, [](QPainter& p) {
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(14, 6, 14, 20), 2, 2);
    // The box spans x 14 to 28, so the arrow starts outside at x 3 and its tip lies inside the box
    // at x 22.
    Arrow(p, QPointF(3, 16), QPointF(22, 16));
  });
}

QPixmap Send(int size, const QColor& background) {
  return Make(size, background, [](QPainter& p) {
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(4, 6, 14, 20), 2, 2);
    // The mirror of Receive: the arrow starts inside the box (x 4 to 18) at x 10 and ends outside
    // at x 29.
    Arrow(p, QPointF(10, 16), QPointF(29, 16));
  });
}

}  // namespace Glyphs
