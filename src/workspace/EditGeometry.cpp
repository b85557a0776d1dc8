/*
 * Implements edit-mode placement, handle resizing and snapping as stateless functions over QRect.
 * FirstFreeSpot scans grid-aligned rows and jumps past whatever blocks a candidate. ResizedBounds
 * moves only the edges that the Moves* predicates name for a handle, rounding and then clamping
 * each one. SnapVertical and SnapHorizontal compare the three lines of the moving rect with the
 * given lines and keep the smallest shift. Right and bottom edges are handled as exclusive ends
 * (left plus width), so they lie one past QRect::right() and QRect::bottom().
 */
#include "workspace/EditGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace EditGeometry {

namespace {

// The next multiple of grid at or after value (towards +infinity).
int CeilToGrid(int value, int grid) {
  if (grid <= 1) return value;
  // The double modulo keeps rest in 0..grid-1 for negative values too: value -5 with grid 8 gives
  // ((-5 % 8) + 8) % 8 = 3, so the result is -5 + 8 - 3 = 0.
  const int rest = ((value % grid) + grid) % grid;
  return rest == 0 ? value : value + grid - rest;
}

// The nearest multiple of grid (a half rounds up).
int RoundToGrid(int value, int grid) {
  if (grid <= 1) return value;
  const int down = value - ((value % grid) + grid) % grid;
  // With grid 8, value 12 has down 8 and a distance of 4, which is at least (8 + 1) / 2 = 4, so it
  // gives 16; value 11 gives 8. With an odd grid of 5 the threshold is 3, so 7 gives 5 and 8 gives
  // 10.
  return value - down >= (grid + 1) / 2 ? down + grid : down;
}

}  // namespace

QPoint FirstFreeSpot(const QRect& area, QSize size, const std::vector<QRect>& taken, int grid, int gap) {
  // A grid of 0 or below would never advance y in the row loop, so the step is at least 1.
  grid = std::max(grid, 1);
  const QPoint fallback(CeilToGrid(area.left(), grid), CeilToGrid(area.top(), grid));
  // An instrument larger than the area can never fit, so the scan is skipped.
  if (area.isEmpty() || size.width() > area.width() || size.height() > area.height()) return fallback;
  // Only what lies in the area can be in the way; each kept with its gap.
  std::vector<QRect> near;
  for (const QRect& r : taken) {
    // Growing each taken rect by gap turns the required distance into a plain intersection test.
    const QRect grown = r.adjusted(-gap, -gap, gap, gap);
    if (grown.intersects(area)) near.push_back(grown);
  }
  // y + height - 1 is the candidate's last row under QRect's inclusive bottom.
  for (int y = fallback.y(); y + size.height() - 1 <= area.bottom(); y += grid) {
    int x = fallback.x();
    // The hit rect intersects the candidate, so its right() is at least x; the jump to the next
    // grid column after it always moves x forward, and the loop ends.
    while (x + size.width() - 1 <= area.right()) {
      const QRect place(QPoint(x, y), size);
      const auto hit = std::find_if(near.begin(), near.end(), [&](const QRect& r) { return r.intersects(place); });
      if (hit == near.end()) return place.topLeft();
      // Past the instrument in the way, in one jump.
      x = CeilToGrid(hit->right() + 1, grid);
    }
  }
  // No row had room, because the area is filled.
  return fallback;
}

bool MovesLeft(THandle h) { return h == kTopLeft || h == kLeft || h == kBottomLeft; }
bool MovesRight(THandle h) { return h == kTopRight || h == kRight || h == kBottomRight; }
bool MovesTop(THandle h) { return h == kTopLeft || h == kTop || h == kTopRight; }
bool MovesBottom(THandle h) { return h == kBottomLeft || h == kBottom || h == kBottomRight; }

QPoint HandlePoint(const QRect& b, THandle h) {
  // Right and bottom handle points use left + width and top + height, the exclusive ends that
  // ResizedBounds works with.
  const int x = MovesLeft(h) ? b.left() : MovesRight(h) ? b.left() + b.width() : b.left() + b.width() / 2;
  const int y = MovesTop(h) ? b.top() : MovesBottom(h) ? b.top() + b.height() : b.top() + b.height() / 2;
  return QPoint(x, y);
}

QRect ResizedBounds(const QRect& start, THandle h, QPoint delta, int grid, int minSize, int maxSize) {
  // Edges as exclusive ends, so that a width is right - left.
  int left = start.left();
  int top = start.top();
  int right = start.left() + start.width();
  int bottom = start.top() + start.height();
  // The fixed opposite edge bounds the clamp; minSize must not exceed maxSize, as std::clamp
  // requires. Example: left 10, width 50 (right 60), delta -30, grid 8: -20 rounds to -16; with
  // maxSize 70 it clamps to 60 - 70 = -10, giving width 70 off the grid.
  if (MovesLeft(h)) left = std::clamp(RoundToGrid(left + delta.x(), grid), right - maxSize, right - minSize);
  if (MovesRight(h)) right = std::clamp(RoundToGrid(right + delta.x(), grid), left + minSize, left + maxSize);
  if (MovesTop(h)) top = std::clamp(RoundToGrid(top + delta.y(), grid), bottom - maxSize, bottom - minSize);
  if (MovesBottom(h)) bottom = std::clamp(RoundToGrid(bottom + delta.y(), grid), top + minSize, top + maxSize);
  return QRect(left, top, right - left, bottom - top);
}

std::vector<TLine> VerticalLines(const QRect& b) {
  const int from = b.top();
  const int to = b.top() + b.height();
  // Each line spans the rect's whole height, so a snap guide can be drawn over it.
  return {{b.left(), from, to}, {b.left() + b.width() / 2, from, to}, {b.left() + b.width(), from, to}};
}

std::vector<TLine> HorizontalLines(const QRect& b) {
  const int from = b.left();
  const int to = b.left() + b.width();
  return {{b.top(), from, to}, {b.top() + b.height() / 2, from, to}, {b.top() + b.height(), from, to}};
}

namespace {

TSnap Snap(const std::vector<TLine>& own, const std::vector<TLine>& lines, int reach) {
  TSnap best;
  for (const TLine& mine : own)
    for (const TLine& line : lines) {
      const int shift = line.Position - mine.Position;
      // Lines beyond reach are skipped, and so are lines no closer than the best so far; on a tie
      // the earlier pair wins, in the order own lines (edge, centre, edge) by given lines.
      if (std::abs(shift) > reach || (best.Found && std::abs(shift) >= std::abs(best.Shift))) continue;
      best.Found = true;
      best.Shift = shift;
      // The met line's extent is joined with the moving line's so the guide covers both: 0..20 and
      // 40..60 give 0..60.
      best.Line = {line.Position, std::min(line.From, mine.From), std::max(line.To, mine.To)};
    }
  return best;
}

}  // namespace

TSnap SnapVertical(const QRect& moving, const std::vector<TLine>& lines, int reach) {
  return Snap(VerticalLines(moving), lines, reach);
}

TSnap SnapHorizontal(const QRect& moving, const std::vector<TLine>& lines, int reach) {
  return Snap(HorizontalLines(moving), lines, reach);
}

}  // namespace EditGeometry
