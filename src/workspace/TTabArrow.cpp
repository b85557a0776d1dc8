/*
 * Draws and shows the sheet strip's scroll arrows. DrawArrow paints one image: strip background, a
 * top outline and a centred triangle whose direction and colour come from its two flags. Image
 * keeps a function-static cache shared by every arrow and fills it lazily, one image per name, for
 * the four names ImageName can produce. paintEvent asks for the image matching the arrow's
 * direction and its own enabled flag, so SetArrowEnabled only has to repaint. Clicked is emitted
 * on any left release inside the widget, whether or not the arrow is enabled.
 */
#include "workspace/TTabArrow.h"

#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

#include "workspace/TabGeometry.h"
#include "workspace/TabPalette.h"

using TabPalette::ColorFromBgr;

namespace {

// Draws one arrow image: the strip's background with its top line and a
// small filled triangle in the middle, dark when enabled and greyed when not.
QPixmap DrawArrow(bool right, bool enabled) {
  const int w = TabGeometry::kArrowWidth;
  const int h = TabGeometry::kStripHeight;
  QPixmap image(w, h);
  image.fill(ColorFromBgr(TabPalette::kStripBackground));
  QPainter p(&image);
  p.setPen(ColorFromBgr(TabPalette::kOutline));
  p.drawLine(0, 0, w - 1, 0);

  constexpr qreal kHalfHeight = 4.5;
  constexpr qreal kDepth = 5;
  const qreal cx = w / 2.0;
  // The centre sits half a pixel below the middle to make room for the top line: for a height of
  // 20, cy is 10.5 and the triangle spans 6 to 15.
  const qreal cy = (h + 1) / 2.0;
  // Tip and back lie half the depth either side of the centre. For a width of 21, cx is 10.5, so a
  // right arrow has its tip at 13 and its back at 8.
  const qreal tip = right ? cx + kDepth / 2 : cx - kDepth / 2;
  const qreal back = right ? cx - kDepth / 2 : cx + kDepth / 2;
  const QPolygonF triangle{QPointF(back, cy - kHalfHeight), QPointF(tip, cy), QPointF(back, cy + kHalfHeight)};
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(ColorFromBgr(enabled ? TabPalette::kArrowActive : TabPalette::kArrowInactive));
  p.drawPolygon(triangle);
  return image;
}

}  // namespace

TTabArrow::TTabArrow(Direction direction, QWidget* parent) : QWidget(parent), FDirection(direction) {
  // paintEvent fills the whole rectangle, so Qt need not clear the widget first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(sizeHint());
}

void TTabArrow::SetArrowEnabled(bool enabled) {
  if (enabled == FEnabled) return;
  FEnabled = enabled;
  update();
}

QString TTabArrow::ImageName(Direction direction, bool enabled) {
  return QString::fromLatin1(enabled ? "aktiv_" : "inaktiv_") +
         QString::fromLatin1(direction == Direction::Right ? "rechts" : "links");
}

QPixmap TTabArrow::Image(const QString& name) {
  // Painted on the GUI thread only, like every pixmap.
  static QHash<QString, QPixmap> images;
  // Unknown names are never stored, so each request for one scans again and ends with the null
  // pixmap.
  if (const auto found = images.constFind(name); found != images.constEnd()) return *found;
  for (const Direction direction : {Direction::Left, Direction::Right}) {
    for (const bool enabled : {true, false}) {
      // The loop turns a name back into its direction and flag; only a matching name is drawn and
      // cached.
      if (ImageName(direction, enabled) == name)
        return images[name] = DrawArrow(direction == Direction::Right, enabled);
    }
  }
  return QPixmap();
}

QSize TTabArrow::sizeHint() const { return QSize(TabGeometry::kArrowWidth, TabGeometry::kStripHeight); }

void TTabArrow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The fill keeps the background visible where the pixmap is null or smaller than the widget.
  p.fillRect(rect(), ColorFromBgr(TabPalette::kStripBackground));
  p.drawPixmap(0, 0, Image(ImageName(FDirection, FEnabled)));
}

void TTabArrow::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the widget is not a click, so dragging off the arrow cancels it.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked();
}
