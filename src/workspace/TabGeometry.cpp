/*
 * Pure pixel arithmetic for the sheet tab strip and the mode bar; nothing is kept between calls.
 * LayoutStrip walks the tabs from a start index, recording each tab's left edge and which ones
 * fit; FirstVisibleFor reruns it with growing start indexes until a given tab fits whole. The bar
 * functions place elements in a row and give each one its rectangle and a grey level for each row
 * of its fill.
 */
#include "workspace/TabGeometry.h"

#include <algorithm>
#include <cstddef>

namespace TabGeometry {

namespace {
constexpr int kOverhang = 10;  // how far the last tab may run under the right arrow
constexpr int kBarFirstLeft = 2;
constexpr int kBarGap = 1;
constexpr int kBarInactiveTop = 4;
constexpr int kBarActiveGrow = 2;
}  // namespace

int SheetTabWidth(int boldTextWidth, int stripHeight) {
  // With the default height 20, a 50-pixel caption gives 50 + 10 + 6 = 66, which is raised to 80;
  // a 190-pixel caption gives 206, which is cut to 200.
  return std::clamp(boldTextWidth + stripHeight / 2 + 6, kMinTabWidth, kMaxTabWidth);
}

StripLayout LayoutStrip(const std::vector<int>& baseWidths, int activeIndex, int first, const StripMetrics& metrics) {
  const int count = int(baseWidths.size());
  StripLayout layout;
  layout.left.assign(baseWidths.size(), 0);
  layout.width = baseWidths;
  layout.visible.assign(baseWidths.size(), false);
  if (count == 0) return layout;
  if (activeIndex >= 0 && activeIndex < count)
    layout.width[std::size_t(activeIndex)] += ActiveExtra(metrics.stripHeight);

  first = std::clamp(first, 0, count - 1);
  layout.firstVisible = first;
  layout.lastVisible = count - 1;
  const int limit = metrics.stripWidth - metrics.arrowWidth + kOverhang;
  int x = metrics.arrowWidth + metrics.dummyWidth;
  for (int i = first; i < count; ++i) {
    const auto n = std::size_t(i);
    // Moving the active tab back by the amount it was widened keeps its right edge where its base
    // width would put it, so the tabs after it do not move.
    if (i == activeIndex) x -= ActiveExtra(metrics.stripHeight);
    layout.left[n] = x;
    layout.visible[n] = true;
    x += layout.width[n];
    // The tab that crosses the limit keeps its left edge and its visible flag, but lastVisible
    // stops one before it; if the start tab alone crosses, lastVisible ends below firstVisible.
    if (x > limit) {
      layout.lastVisible = i - 1;
      break;
    }
  }
  layout.leftArrowEnabled = layout.firstVisible > 0;
  layout.dummyStart = layout.firstVisible == 0;
  layout.rightArrowEnabled = layout.lastVisible < count - 1;
  return layout;
}

int FirstVisibleFor(int last, const std::vector<int>& baseWidths, int activeIndex, const StripMetrics& metrics) {
  last = std::clamp(last, 0, std::max(0, int(baseWidths.size()) - 1));
  for (int first = 0; first < last; ++first) {
    if (LayoutStrip(baseWidths, activeIndex, first, metrics).lastVisible >= last) return first;
  }
  return last;
}

std::vector<int> BarElementLefts(const std::vector<int>& widths) {
  std::vector<int> lefts;
  lefts.reserve(widths.size());
  int left = kBarFirstLeft;
  for (const int width : widths) {
    lefts.push_back(left);
    left += width + kBarGap;
  }
  return lefts;
}

QRect BarElementRect(int left, int width, int barHeight, bool active) {
  if (active) return QRect(left - kBarActiveGrow, 0, width + 2 * kBarActiveGrow, barHeight);
  return QRect(left, kBarInactiveTop, width, barHeight - kBarInactiveTop);
}

int BarElementShade(int row, int height) {
  constexpr int kTop = 0xF5;
  constexpr int kTopStep = 3;
  constexpr int kTopRows = 9;
  constexpr int kLower = 0xDC;
  if (row <= kTopRows) return kTop - kTopStep * (std::max(row, 1) - 1);
  // Below the light top band the shade falls off quickly at first and then
  // levels out: the step of lower row k is (150 - 15 k) / (height - 13).
  const int span = std::max(height - 13, 1);
  double shade = kLower;
  // Height 43 gives a span of 30: row 10 stays at kLower, row 11 is 150 / 30 = 5 darker, and the
  // steps from k = 10 on are 0.
  for (int k = 0; k < row - kTopRows - 1; ++k) shade -= std::max(0, 150 - 15 * k) / double(span);
  return std::clamp(int(shade + 0.5), 0, 255);
}

}  // namespace TabGeometry
