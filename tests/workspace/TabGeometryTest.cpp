/*
 * Checks the tab-geometry functions with fixed inputs against exact pixel values: sheet tab
 * widths, the sheet tab strip's layout and scroll arrows, the first tab to show so that a given
 * tab is visible, and the positions, rectangles and shading of mode bar elements. Any change to
 * these formulas fails a case here.
 */
#include "workspace/TabGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace TabGeometry;

TEST(TabGeometry, SheetTabWidthIsCaptionPlusSixteenClampedTo80And200) {
  struct Case {
    int text;
    int width;
  } const cases[] = {{0, 80}, {64, 80}, {65, 81}, {100, 116}, {184, 200}, {185, 200}, {5000, 200}, {-50, 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SheetTabWidth(c.text, 20), c.width);
  }
}

// 16 tabs of 80 on a 600-pixel strip: tabs start at 21 + 20 = 41, and a tab
// whose right edge passes 600 - 21 + 10 = 589 ends the row.
TEST(TabGeometry, StripLayoutShowsWholeTabsAndOnePartlyCovered) {
  const std::vector<int> widths(16, 80);
  const StripMetrics metrics{600};

  const StripLayout start = LayoutStrip(widths, 0, 0, metrics);
  // Tab 0 is active, so it starts 10 pixels before 41 and is 10 wider, ending at 121 where tab 1
  // begins.
  EXPECT_EQ(start.left[0], 31) << "the active tab reaches over the dummy";
  EXPECT_EQ(start.width[0], 90);
  EXPECT_EQ(start.left[1], 121);
  // Tab i ends at 121 + 80·i. Tab 5 ends at 521, and tab 6 ends at 601, which is past 589.
  EXPECT_EQ(start.lastVisible, 5);
  EXPECT_TRUE(start.visible[6]) << "the first tab that does not fit stays, under the arrow";
  EXPECT_FALSE(start.visible[7]);
  EXPECT_FALSE(start.leftArrowEnabled);
  EXPECT_TRUE(start.rightArrowEnabled);
  EXPECT_TRUE(start.dummyStart);

  const StripLayout scrolled = LayoutStrip(widths, 0, 10, metrics);
  EXPECT_FALSE(scrolled.visible[9]);
  // Scrolled to tab 10, that tab takes the first slot at 41, and tab 15 ends at 521. All six
  // remaining tabs fit, so the right arrow has nothing left to show.
  EXPECT_EQ(scrolled.left[10], 41);
  EXPECT_EQ(scrolled.lastVisible, 15);
  EXPECT_TRUE(scrolled.leftArrowEnabled);
  EXPECT_FALSE(scrolled.rightArrowEnabled);
  EXPECT_FALSE(scrolled.dummyStart);

  // Out-of-range first indices are clamped; no tabs at all is no fault.
  EXPECT_EQ(LayoutStrip(widths, 0, 99, metrics).firstVisible, 15);
  EXPECT_EQ(LayoutStrip(widths, 0, -4, metrics).firstVisible, 0);
  EXPECT_EQ(LayoutStrip({}, 0, 0, metrics).lastVisible, -1);
}

TEST(TabGeometry, FirstVisibleForShowsAsManyTabsAsFitBeforeTheGivenOne) {
  const std::vector<int> widths(16, 80);
  const StripMetrics metrics{600};
  // Six 80-pixel tabs fit, so tab 15 is shown with 10..15 and tab 9 with 4..9. Tab 3 cannot start
  // before 0.
  EXPECT_EQ(FirstVisibleFor(15, widths, 0, metrics), 10);
  EXPECT_EQ(FirstVisibleFor(9, widths, 0, metrics), 4);
  EXPECT_EQ(FirstVisibleFor(3, widths, 0, metrics), 0);
  // A strip too narrow for a single tab shows that tab first.
  EXPECT_EQ(FirstVisibleFor(7, widths, 0, StripMetrics{100}), 7);
}

TEST(TabGeometry, ModeBarElementsFollowEachOtherWithOnePixelGap) {
  // The first element sits at 2 and each next one at the previous left + width + 1: 2 + 100 + 1 =
  // 103.
  EXPECT_EQ(BarElementLefts({100, 100, 100, 100, 100}), (std::vector<int>{2, 103, 204, 305, 406}));
  EXPECT_EQ(BarElementLefts({50, 80, 120}), (std::vector<int>{2, 53, 134}));
  EXPECT_TRUE(BarElementLefts({}).empty());
  // Unselected, the element starts 4 pixels down with height 30 - 4 = 26. Selected, it is 2 pixels
  // wider on each side and as tall as the bar.
  EXPECT_EQ(BarElementRect(103, 100, 30, false), QRect(103, 4, 100, 26));
  EXPECT_EQ(BarElementRect(103, 100, 30, true), QRect(101, 0, 104, 30));
}

TEST(TabGeometry, ModeBarGradientDarkensDownwards) {
  const int height = 26;
  // Rows 1 to 9 step down by 3 from 0xF5, so row 9 is 0xF5 - 24 and row 10 is one lower at 0xDC.
  for (int row = 1; row <= 9; ++row) EXPECT_EQ(BarElementShade(row, height), 0xF5 - 3 * (row - 1)) << row;
  EXPECT_EQ(BarElementShade(10, height), 0xDC);
  int previous = 0xDC;
  for (int row = 11; row < height - 1; ++row) {
    const int shade = BarElementShade(row, height);
    EXPECT_LE(shade, previous) << row;
    EXPECT_GT(shade, 0x80) << row;
    previous = shade;
  }
  EXPECT_LT(previous, 0xDC - 40) << "the lower part must visibly darken";
  // Degenerate heights stay within 0..255.
  for (const int h : {0, 5, 13, 200}) {
    SCOPED_TRACE(h);
    // Row loops for heights 0 and 5 check nothing beyond the range, since these heights are
    // smaller than the fixed rows above.
    for (int row = 0; row < h; ++row) {
      EXPECT_GE(BarElementShade(row, h), 0);
      EXPECT_LE(BarElementShade(row, h), 255);
    }
  }
}

}  // namespace
