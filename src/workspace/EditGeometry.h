#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

// The geometry of arranging instruments in edit mode, as plain functions:
// where a new instrument goes, how a resize handle changes an instrument's
// bounds, and how a dragged selection snaps to the instruments around it.
namespace EditGeometry {

// --- placing a new instrument ---

// The first place, row by row from the top left of area in steps of grid
// pixels, where an instrument of size keeps gap pixels away from every rect of
// taken and lies inside area; area's top left (on the grid) when there is
// none (the instrument is larger than the area, or the area is full).
QPoint FirstFreeSpot(const QRect& area, QSize size, const std::vector<QRect>& taken, int grid, int gap);

// --- resizing through a handle ---

// The eight handles around a single selected instrument: which edges each
// one moves.
enum THandle { kTopLeft, kTop, kTopRight, kRight, kBottomRight, kBottom, kBottomLeft, kLeft, kHandleCount };
bool MovesLeft(THandle handle);
bool MovesRight(THandle handle);
bool MovesTop(THandle handle);
bool MovesBottom(THandle handle);
// Where the handle lies on bounds (the corner or the middle of an edge).
QPoint HandlePoint(const QRect& bounds, THandle handle);

// The bounds after the handle was dragged by delta from start: the edges the
// handle moves follow the pointer, snapped to multiples of grid (0: no grid);
// width and height stay within minSize..maxSize, the opposite edges where they
// were.
QRect ResizedBounds(const QRect& start, THandle handle, QPoint delta, int grid, int minSize, int maxSize);

// --- snapping a dragged selection ---

// The lines an instrument offers on one axis: its two edges and its centre.
struct TLine {
  int Position = 0;
  int From = 0;  // where it extends on the other axis
  int To = 0;
};
std::vector<TLine> VerticalLines(const QRect& bounds);    // left, centre, right
std::vector<TLine> HorizontalLines(const QRect& bounds);  // top, centre, bottom

// The shift of at most reach pixels that puts one of moving's lines onto the
// nearest of the given lines (those of the instruments around), and the line
// it meets; none when no line is within reach.
struct TSnap {
  bool Found = false;
  int Shift = 0;
  TLine Line;  // the line met, extended over moving too
};
TSnap SnapVertical(const QRect& moving, const std::vector<TLine>& lines, int reach);
TSnap SnapHorizontal(const QRect& moving, const std::vector<TLine>& lines, int reach);

}  // namespace EditGeometry
