/*
 * Draws a downward arrow glyph once and hands out copies from the pixmap cache.
 */
#include "propedit/ArrowGlyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace {

constexpr int kGlyphSize = 16;

QPixmap DrawArrow() {
  QPixmap pixmap(kGlyphSize, kGlyphSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // A triangle 10 pixels wide and 6 high, tip down, centred in the 16-pixel square.
  path.moveTo(3, 5);
  path.lineTo(13, 5);
  path.lineTo(8, 11);
  path.closeSubpath();
  painter.fillPath(path, QColor(0x40, 0x40, 0x40));
  return pixmap;
}

}  // namespace

QPixmap ArrowGlyph() {
  static const QString kKey = QStringLiteral("arrow");
  QPixmap pixmap;
  // The cache may drop the entry; the glyph is then drawn again.
  if (!QPixmapCache::find(kKey, &pixmap)) {
    pixmap = DrawArrow();
    QPixmapCache::insert(kKey, pixmap);
  }
  return pixmap;
}
