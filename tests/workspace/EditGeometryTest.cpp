/*
 * Checks the pure geometry of editing instruments on a sheet: where a new instrument is placed,
 * how a dragged handle resizes the bounds on a grid between a smallest and largest size, where the
 * handles lie and which edges they move, and how a dragged instrument snaps to another's edge or
 * centre lines within a reach. The functions take only rectangles and numbers, so no widget is
 * built.
 */
#include <gtest/gtest.h>

#include <QRect>

#include <ostream>
#include <string>

#include "workspace/EditGeometry.h"

using namespace EditGeometry;

// These printers sit in Qt's namespace so that GoogleTest finds them for QRect and QPoint by
// argument-dependent lookup and prints readable values when a check fails.
QT_BEGIN_NAMESPACE
void PrintTo(const QRect& r, std::ostream* os) {
  *os << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}
void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }
QT_END_NAMESPACE

TEST(EditGeometry, ANewInstrumentTakesTheFirstFreeSpot) {
  const QRect area(0, 0, 400, 300);
  const struct {
    const char* name;
    QRect area;
    QSize size;
    std::vector<QRect> taken;
    QPoint spot;
  } cases[] = {
      {"empty sheet", area, {100, 50}, {}, {0, 0}},
      {"beside the first", area, {100, 50}, {{0, 0, 120, 40}}, {130, 0}},
      {"a row down when the row is full", area, {100, 50}, {{0, 0, 350, 40}}, {0, 50}},
      {"between two", area, {100, 50}, {{0, 0, 50, 60}, {170, 0, 50, 60}}, {60, 0}},
      {"a gap too narrow is passed", area, {100, 50}, {{0, 0, 50, 60}, {150, 0, 50, 60}}, {210, 0}},
      {"scrolled: inside the visible part", QRect(250, 125, 400, 300), {100, 50}, {}, {250, 130}},
      {"larger than the area", area, {500, 50}, {}, {0, 0}},
      {"a full area", area, {100, 50}, {{0, 0, 400, 300}}, {0, 0}},
      {"instruments outside do not count", area, {100, 50}, {{-500, -500, 100, 100}, {0, 600, 40, 40}}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With the arguments 10 and 4, a spot lies 10 past a taken rectangle (right edge 120 gives x
    // 130) and, in a scrolled area, on the next multiple of 10 (top 125 gives y 130). A size
    // larger than the area, or an area with no room, falls back to the area's top left.
    const QPoint spot = FirstFreeSpot(c.area, c.size, c.taken, 10, 4);
    EXPECT_EQ(spot, c.spot);
    // A free spot is free indeed (the fallbacks of a full area excepted).
    if (std::string(c.name) != "a full area") {
      // Each taken rectangle, widened by 4 on every side, must not overlap the new one.
      for (const QRect& r : c.taken) EXPECT_FALSE(r.adjusted(-4, -4, 4, 4).intersects(QRect(spot, c.size)));
    }
  }
}

TEST(EditGeometry, AHandleMovesItsEdgesOnTheGrid) {
  const QRect start(40, 40, 100, 60);  // right edge 140, bottom edge 100
  const struct {
    const char* name;
    THandle handle;
    QPoint delta;
    int grid;
    QRect bounds;
  } cases[] = {
      {"right edge, onto the grid", kRight, {13, 50}, 4, {40, 40, 112, 60}},
      {"right edge, free", kRight, {13, 50}, 0, {40, 40, 113, 60}},
      {"bottom edge", kBottom, {99, 7}, 4, {40, 40, 100, 68}},
      {"left edge keeps the right one", kLeft, {-9, 0}, 4, {32, 40, 108, 60}},
      {"top edge", kTop, {0, 21}, 4, {40, 60, 100, 40}},
      {"bottom-right corner", kBottomRight, {21, 21}, 4, {40, 40, 120, 80}},
      {"top-left corner", kTopLeft, {-21, -21}, 4, {20, 20, 120, 80}},
      {"top-right corner", kTopRight, {6, -6}, 4, {40, 36, 108, 64}},
      {"bottom-left corner, back onto the grid", kBottomLeft, {-1, 1}, 4, {40, 40, 100, 60}},
      {"not below the smallest size", kRight, {-200, 0}, 4, {40, 40, 8, 60}},
      {"left edge past the right one", kLeft, {300, 0}, 4, {132, 40, 8, 60}},
      {"not above the largest size", kBottom, {0, 20000}, 4, {40, 40, 100, 9000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With grid 4 the moved edge goes to the nearest multiple. The right edge 140+13=153 becomes
    // 152, giving width 112; the left edge 40-9=31 becomes 32, giving width 108. Width stops at 8
    // (a left edge dragged past the right gives left 132 = 140-8), and height stops at 9000.
    EXPECT_EQ(ResizedBounds(start, c.handle, c.delta, c.grid, 8, 9000), c.bounds);
  }
}

TEST(EditGeometry, HandlesLieOnCornersAndEdgeMiddles) {
  const QRect b(10, 20, 100, 50);
  EXPECT_EQ(HandlePoint(b, kTopLeft), QPoint(10, 20));
  EXPECT_EQ(HandlePoint(b, kTop), QPoint(60, 20));
  EXPECT_EQ(HandlePoint(b, kRight), QPoint(110, 45));
  EXPECT_EQ(HandlePoint(b, kBottomRight), QPoint(110, 70));
  EXPECT_EQ(HandlePoint(b, kBottomLeft), QPoint(10, 70));
  for (int h = 0; h < kHandleCount; ++h) {
    const auto handle = static_cast<THandle>(h);
    SCOPED_TRACE(h);
    // A handle moves exactly the edges it lies on.
    const QPoint p = HandlePoint(b, handle);
    // The comparison uses left + width because QRect::right() is one pixel less. For b, the right
    // handles lie at x 110.
    EXPECT_EQ(MovesLeft(handle), p.x() == b.left());
    EXPECT_EQ(MovesRight(handle), p.x() == b.left() + b.width());
    EXPECT_EQ(MovesTop(handle), p.y() == b.top());
    EXPECT_EQ(MovesBottom(handle), p.y() == b.top() + b.height());
  }
}

TEST(EditGeometry, ADraggedInstrumentSnapsToTheNearestLineWithinReach) {
  // The other instrument: x 100 .. 200 (centre 150), y 50 .. 90 (centre 70).
  const QRect other(100, 50, 100, 40);
  const std::vector<TLine> vertical = VerticalLines(other);
  const std::vector<TLine> horizontal = HorizontalLines(other);
  const struct {
    const char* name;
    QRect moving;
    bool found;
    int shift;
    int line;
  } cases[] = {
      {"left edges meet", {103, 200, 60, 30}, true, -3, 100},
      {"left edge onto the other's right edge", {196, 200, 60, 30}, true, 4, 200},
      {"right edge onto the other's left edge", {35, 200, 60, 30}, true, 5, 100},
      {"centres meet", {118, 200, 60, 30}, true, 2, 150},
      {"the nearest of three wins", {98, 200, 106, 30}, true, -1, 150},
      {"out of reach", {110, 200, 60, 30}, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // 5 is the reach. The rectangle spanning 98 to 204 could move its left edge +2 to 100, its
    // centre -1 to 150 or its right edge -4 to 200, and the smallest shift, -1, wins. At x 110 the
    // nearest line is 10 away, which is out of reach.
    const TSnap snap = SnapVertical(c.moving, vertical, 5);
    EXPECT_EQ(snap.Found, c.found);
    if (!c.found) continue;
    EXPECT_EQ(snap.Shift, c.shift);
    EXPECT_EQ(snap.Line.Position, c.line);
    // The guide runs over both instruments.
    EXPECT_EQ(snap.Line.From, 50);
    EXPECT_EQ(snap.Line.To, 230);
  }
  const TSnap top = SnapHorizontal(QRect(300, 88, 40, 40), horizontal, 5);
  ASSERT_TRUE(top.Found);
  // The top edge at 88 meets the other's bottom at 90. The guide runs along x from 100 to
  // 300+40=340.
  EXPECT_EQ(top.Shift, 2);
  EXPECT_EQ(top.Line.Position, 90);
  EXPECT_EQ(top.Line.From, 100);
  EXPECT_EQ(top.Line.To, 340);
}
