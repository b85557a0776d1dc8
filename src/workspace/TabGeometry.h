#pragma once

#include <QRect>

#include <vector>

// Geometry of the sheet tab strip and the mode bar, kept apart from the
// widgets so that it can be checked directly.
namespace TabGeometry {

constexpr int kStripHeight = 20;
constexpr int kArrowWidth = 21;
constexpr int kMinTabWidth = 80;
constexpr int kMaxTabWidth = 200;

// Width of a sheet tab from the width of its caption in the bold font:
// caption + height / 2 + 6, clamped to 80..200. An active tab is drawn wider
// by height / 2 (ActiveExtra) and overlaps its left neighbour by that much.
int SheetTabWidth(int boldTextWidth, int stripHeight = kStripHeight);
constexpr int ActiveExtra(int stripHeight = kStripHeight) { return stripHeight / 2; }
// The lead-in piece right of the left arrow.
constexpr int DummyWidth(int stripHeight = kStripHeight) { return stripHeight / 2 + 10; }

struct StripMetrics {
  int stripWidth = 0;
  int stripHeight = kStripHeight;
  int arrowWidth = kArrowWidth;
  int dummyWidth = DummyWidth(kStripHeight);
};

struct StripLayout {
  std::vector<int> left;      // per tab, valid where visible
  std::vector<int> width;     // per tab, the active one widened
  std::vector<bool> visible;  // per tab
  int firstVisible = 0;
  int lastVisible = -1;  // last tab shown whole
  bool leftArrowEnabled = false;
  bool rightArrowEnabled = false;
  bool dummyStart = true;
};

// Places the tabs from `first` on (clamped to the tab range): tabs before it
// are hidden; tabs follow each other from the dummy's right edge, the active
// one shifted left by ActiveExtra. The first tab whose right edge passes the
// right arrow by more than 10 pixels stays visible, partly covered, and ends
// the row; everything after it is hidden.
StripLayout LayoutStrip(const std::vector<int>& baseWidths, int activeIndex, int first, const StripMetrics& metrics);

// The smallest first visible index for which tab `last` is shown whole
// (`last` itself when even that tab alone does not fit).
int FirstVisibleFor(int last, const std::vector<int>& baseWidths, int activeIndex, const StripMetrics& metrics);

// Mode bar: element 0 starts at left 2, each next one 1 pixel after the
// previous one's right edge.
std::vector<int> BarElementLefts(const std::vector<int>& widths);
// Inactive elements sit 4 pixels lower; the active one is 2 pixels wider on
// each side and reaches the top, so it stands out.
QRect BarElementRect(int left, int width, int barHeight, bool active);

// Grey level of row `row` of an inactive mode bar element of the given
// height (row 0 and the last row are the frame): rows 1 to 9 run from $F5
// down by 3 per row to $DD, then from $DC the rows darken by a step that
// shrinks from 150 / (height - 13) to 0 over the next ten rows.
int BarElementShade(int row, int height);

}  // namespace TabGeometry
