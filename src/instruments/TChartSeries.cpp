/*
 * Keeps one curve's points in fixed-size blocks and bounds memory both for each series and across
 * all series. Every series registers in sAll and adds its blocks to the shared sAllocated count.
 * When a new block would pass sProcessBudget, MakeRoom reduces whichever series holds the most
 * blocks. Within a series, FBudget caps the point count, and ReduceOldest thins the older half
 * down to each group's lowest and highest points. FFine and FCoarse hold the y range of each
 * aligned group of points, so MinMax answers long spans from a few summaries.
 */
#include "instruments/TChartSeries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace {

// Min starts above every number and Max below it, so the first Widen sets both; a range no value
// reached stays with Min > Max.
constexpr TChartSeries::TRange kEmptyRange{std::numeric_limits<double>::infinity(),
                                           -std::numeric_limits<double>::infinity()};

// NaN compares false both ways and so never enters a range.
inline void Widen(TChartSeries::TRange& r, double y) noexcept {
  if (y < r.Min) r.Min = y;
  if (y > r.Max) r.Max = y;
}

inline void Widen(TChartSeries::TRange& r, const TChartSeries::TRange& s) noexcept {
  if (s.Min < r.Min) r.Min = s.Min;
  if (s.Max > r.Max) r.Max = s.Max;
}

}  // namespace

TChartSeries::TChartSeries() { sAll.push_back(this); }

TChartSeries::~TChartSeries() {
  sAllocated -= FBlocks.size() * kBlockSize;
  // The constructor registered this series, so the search always finds it.
  sAll.erase(std::find(sAll.begin(), sAll.end(), this));
}

void TChartSeries::SetProcessBudget(std::size_t points) {
  // At least three blocks, the fewest MakeRoom can reduce.
  sProcessBudget = std::max(points, 3 * kBlockSize);
  // Thins the longest series until the count fits or none has three blocks left.
  while (sAllocated > sProcessBudget && MakeRoom()) {}
}

bool TChartSeries::MakeRoom() {
  while (sAllocated + kBlockSize > sProcessBudget) {
    TChartSeries* longest = nullptr;
    for (TChartSeries* s : sAll)
      if (longest == nullptr || s->FBlocks.size() > longest->FBlocks.size()) longest = s;
    // Three blocks at least: reducing them frees one for sure.
    if (longest == nullptr || longest->FBlocks.size() < 3) return false;
    // Each pass reduces whichever series holds the most blocks, which may be a series other than
    // the caller. MakeRoom returns false when none holds three, and Add then drops the point.
    longest->ReduceOldest();
  }
  return true;
}

void TChartSeries::Add(double x, double y) {
  if (FCount > 0) {
    // Times never go backwards: an earlier or NaN time takes the last one, which keeps the binary
    // searches valid. A NaN first time becomes 0.
    const double last = At(FCount - 1).X;
    if (!(x >= last)) x = last;  // also catches NaN times
  } else if (std::isnan(x)) {
    x = 0.0;
  }
  // The series' own budget is checked before the shared one, so a full series first halves its own
  // history.
  if (FCount >= FBudget) ReduceOldest();
  if (NeedsBlock() && !MakeRoom()) {
    ++sLeftOut;
    return;
  }
  try {
    Append(x, y);
  } catch (const std::bad_alloc&) {
    // Out of memory: give back the oldest detail and try once more; a point
    // that still finds no room is left out rather than ending the program.
    ReduceOldest();
    try {
      Append(x, y);
    } catch (const std::bad_alloc&) {}
  }
}

void TChartSeries::Append(double x, double y) {
  if (NeedsBlock()) {
    // Reserving first means push_back cannot throw once the block exists; if make_unique throws,
    // nothing has changed.
    FBlocks.reserve(FBlocks.size() + 1);
    FBlocks.push_back(std::make_unique<TPoint[]>(kBlockSize));
    sAllocated += kBlockSize;
  }
  // A new summary slot opens exactly when a point starts a new fine or coarse group.
  if (FCount % kFineSize == 0) FFine.push_back(kEmptyRange);
  if (FCount % kCoarseSize == 0) FCoarse.push_back(kEmptyRange);
  Ref(FCount) = TPoint{x, y};
  Summarise(FCount, y);
  ++FCount;
}

void TChartSeries::Summarise(std::size_t index, double y) {
  Widen(FFine[index / kFineSize], y);
  Widen(FCoarse[index / kCoarseSize], y);
}

void TChartSeries::Clear() {
  sAllocated -= FBlocks.size() * kBlockSize;
  FBlocks.clear();
  FBlocks.shrink_to_fit();
  FFine.clear();
  FFine.shrink_to_fit();
  FCoarse.clear();
  FCoarse.shrink_to_fit();
  FCount = 0;
  FReductions = 0;
  ++FRewrites;
}

std::size_t TChartSeries::LowerBound(double x) const noexcept {
  std::size_t lo = 0, hi = FCount;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    // Finds the first index whose time is not less than x; a NaN x gives 0.
    if (At(mid).X < x)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

std::size_t TChartSeries::UpperBound(double x) const noexcept {
  std::size_t lo = 0, hi = FCount;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    // Finds the first index whose time is greater than x; a NaN x gives FCount.
    if (!(x < At(mid).X))
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// Covers the half-open span [first, last). It takes single points up to the next fine boundary,
// then whole coarse groups where aligned and fully inside, otherwise whole fine groups, then the
// tail point by point. With 64-point fine groups and larger coarse ones, first 10 and last 200
// read points 10 to 63, fine groups 1 and 2, then points 192 to 199.
TChartSeries::TRange TChartSeries::MinMax(std::size_t first, std::size_t last) const noexcept {
  TRange r = kEmptyRange;
  last = std::min(last, FCount);
  std::size_t i = first;
  while (i < last && i % kFineSize != 0) Widen(r, At(i++).Y);
  while (i < last) {
    if (i % kCoarseSize == 0 && i + kCoarseSize <= last) {
      Widen(r, FCoarse[i / kCoarseSize]);
      i += kCoarseSize;
    } else if (i + kFineSize <= last) {
      Widen(r, FFine[i / kFineSize]);
      i += kFineSize;
    } else {
      break;
    }
  }
  while (i < last) Widen(r, At(i++).Y);
  return r;
}

void TChartSeries::SetBudget(std::size_t points) {
  // No budget goes below kMinBudget; a series already at or over the new budget is thinned at
  // once.
  FBudget = std::max(points, kMinBudget);
  while (FCount >= FBudget) ReduceOldest();
}

std::size_t TChartSeries::MemoryBytes() const noexcept {
  // Counts the capacity of the vectors, not just the slots in use.
  return FBlocks.size() * kBlockSize * sizeof(TPoint) + FBlocks.capacity() * sizeof(FBlocks[0]) +
         (FFine.capacity() + FCoarse.capacity()) * sizeof(TRange);
}

void TChartSeries::RebuildSummary() {
  // Rebuilt from scratch, because a reduction moves the later points to new indices.
  FFine.assign((FCount + kFineSize - 1) / kFineSize, kEmptyRange);
  FCoarse.assign((FCount + kCoarseSize - 1) / kCoarseSize, kEmptyRange);
  for (std::size_t i = 0; i < FCount; ++i) Summarise(i, At(i).Y);
}

// Works in place: every group of 64 points is read before its (at most two)
// survivors are written, and the write position never passes the read one.
void TChartSeries::ReduceOldest() {
  // The older half, rounded down to whole fine groups. With 1000 points and groups of 64, 448
  // points in 7 groups shrink to at most 14, and the other 552 move down, leaving at most 566.
  const std::size_t half = FCount / 2 / kFineSize * kFineSize;
  if (half == 0) return;
  std::size_t w = 0;
  for (std::size_t g = 0; g < half; g += kFineSize) {
    std::size_t lowest = g, highest = g;
    bool any = false;
    for (std::size_t i = g; i < g + kFineSize; ++i) {
      const double y = At(i).Y;
      // NaN values are skipped; a group of only NaN keeps its first point.
      if (std::isnan(y)) continue;
      if (!any || y < At(lowest).Y) lowest = i;
      if (!any || y > At(highest).Y) highest = i;
      any = true;
    }
    // The two survivors keep their time order; there is one survivor when the same point is both
    // lowest and highest.
    const TPoint a = At(std::min(lowest, highest));
    const TPoint b = At(std::max(lowest, highest));
    Ref(w++) = a;
    if (lowest != highest) Ref(w++) = b;
  }
  for (std::size_t i = half; i < FCount; ++i) Ref(w++) = At(i);
  FCount = w;
  Shrink();
  RebuildSummary();
  ++FReductions;
  ++FRewrites;
}

void TChartSeries::Shrink() {
  // The blocks still needed are the point count divided by kBlockSize, rounded up; trailing blocks
  // are freed and taken off the shared count.
  const std::size_t blocks = (FCount + kBlockSize - 1) / kBlockSize;
  if (blocks >= FBlocks.size()) return;
  sAllocated -= (FBlocks.size() - blocks) * kBlockSize;
  FBlocks.resize(blocks);
}
