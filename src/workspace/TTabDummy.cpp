/*
 * Draws the lead-in piece in one of two looks, chosen by FStart. The start look is a silver box in
 * an outline. The other look is the strip background with a pixel-stepped slant and silver body.
 * Left releases inside emit Clicked in either state; the strip decides whether it means anything.
 */
#include "workspace/TTabDummy.h"

#include <QMouseEvent>
#include <QPainter>

#include "workspace/TabGeometry.h"
#include "workspace/TabPalette.h"

using TabPalette::ColorFromBgr;

TTabDummy::TTabDummy(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(TabGeometry::DummyWidth(), TabGeometry::kStripHeight);
}

void TTabDummy::SetStart(bool start) {
  if (start == FStart) return;
  FStart = start;
  update();
}

void TTabDummy::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int w = width();
  const int h = height();
  const QColor outline = ColorFromBgr(TabPalette::kOutline);
  if (FStart) {
    p.fillRect(rect(), ColorFromBgr(TabPalette::kSilver));
    p.setPen(outline);
    p.drawRect(0, 0, w - 1, h - 1);
    return;
  }
  // Background left of a stepped diagonal, silver tab body right of it:
  // two pixels across per row step, the way a tab's slant looks unsmoothed.
  p.fillRect(rect(), ColorFromBgr(TabPalette::kStripBackground));
  const int start = 2;
  for (int y = 1; y < h; ++y) {
    // Integer halving makes the slant step one pixel right every two rows: row 1 is at x 2, rows 2
    // and 3 at 3, rows 4 and 5 at 4. Each row gets an outline pixel at x, an inner-outline pixel
    // at x + 1 and silver from x + 2 on.
    const int x = start + y / 2;
    p.fillRect(x + 2, y, w - x - 2, 1, ColorFromBgr(TabPalette::kSilver));
    p.fillRect(x, y, 1, 1, outline);
    p.fillRect(x + 1, y, 1, 1, ColorFromBgr(TabPalette::kInnerOutline));
  }
  p.setPen(outline);
  p.drawLine(0, 0, w - 1, 0);
  // The bottom line starts where the last row's slant pixel lies, so it joins the slant's foot.
  p.drawLine(start + (h - 1) / 2, h - 1, w - 1, h - 1);
}

void TTabDummy::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked();
}
