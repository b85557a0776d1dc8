#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// One curve's points in time order, stored in fixed blocks (16 bytes a
// point, no reallocation as the curve grows), with a two-level summary of the
// minimum and maximum values (one pair per 64 and per 4096 points) so that the
// range of any stretch of points is found in time that grows with the stretch's
// pixel width, not with its length.
//
// Times never go back: a point older than the last one is stored at the last
// one's time, which keeps the binary searches valid.
//
// The curve is bounded: when it reaches its budget, the oldest half is reduced
// to the minimum and the maximum of every 64 points (in their time order), so
// every peak stays visible and the memory stays within the budget.
//
// All curves of the program together are bounded too: their blocks hold at
// most kProcessBudget points (256 MB). A curve that needs a block beyond it
// first has the longest curve reduced the same way; only when no curve has
// enough points to give a block back (every curve shorter than three blocks)
// is the point left out and counted. Curves live on the GUI thread.
class TChartSeries {
 public:
  struct TPoint {
    double X;
    double Y;
  };
  struct TRange {
    double Min;
    double Max;
    bool Valid() const { return Min <= Max; }
  };

  // 4096 points, 64 KB a block: a curve holds at most one block it does not
  // fill.
  static constexpr std::size_t kBlockBits = 12;
  static constexpr std::size_t kBlockSize = std::size_t{1} << kBlockBits;
  static constexpr std::size_t kFineSize = 64;
  static constexpr std::size_t kCoarseSize = 4096;
  // 20 million points: 320 MB a curve, 55 hours at the fastest sample period.
  static constexpr std::size_t kDefaultBudget = 20'000'000;
  static constexpr std::size_t kMinBudget = 4 * kFineSize;
  // Points in the blocks of all curves together: 256 MB, with the summaries
  // (a 64th and a 4096th of a point each per point) 260 MB.
  static constexpr std::size_t kProcessBudget = 16 * 1024 * 1024;

  TChartSeries();
  ~TChartSeries();
  TChartSeries(const TChartSeries&) = delete;
  TChartSeries& operator=(const TChartSeries&) = delete;

  void Add(double x, double y);
  void Clear();

  std::size_t Count() const noexcept { return FCount; }
  TPoint At(std::size_t index) const noexcept { return FBlocks[index >> kBlockBits][index & (kBlockSize - 1)]; }

  // First index whose time is at least x, and first index whose time is
  // greater than x (Count() when there is none).
  std::size_t LowerBound(double x) const noexcept;
  std::size_t UpperBound(double x) const noexcept;

  // Smallest and largest value of the points [first, last); not Valid() when
  // the stretch is empty or holds only NaN.
  TRange MinMax(std::size_t first, std::size_t last) const noexcept;

  std::size_t Budget() const noexcept { return FBudget; }
  void SetBudget(std::size_t points);
  // Times the oldest points were reduced since the last Clear.
  std::size_t Reductions() const noexcept { return FReductions; }
  // Changes other than appending (clears and reductions) since the curve was
  // made: what was drawn of the curve before such a change is out of date.
  std::uint64_t Rewrites() const noexcept { return FRewrites; }
  // Bytes held by the points and their summary.
  std::size_t MemoryBytes() const noexcept;

  // Points the blocks of all curves hold room for, and the bound on it
  // (changed by tests; at least three blocks).
  static std::size_t AllocatedPoints() noexcept { return sAllocated; }
  static std::size_t ProcessBudget() noexcept { return sProcessBudget; }
  static void SetProcessBudget(std::size_t points);
  // Points left out because no curve could give room, since the start.
  static std::size_t LeftOut() noexcept { return sLeftOut; }

 private:
  TPoint& Ref(std::size_t index) noexcept { return FBlocks[index >> kBlockBits][index & (kBlockSize - 1)]; }
  void Append(double x, double y);
  void RebuildSummary();
  void Summarise(std::size_t index, double y);
  void ReduceOldest();
  void Shrink();
  bool NeedsBlock() const noexcept { return (FCount >> kBlockBits) >= FBlocks.size(); }
  // Reduces the longest curves until one more block fits the process budget;
  // false when none can give a block back.
  static bool MakeRoom();

  std::vector<std::unique_ptr<TPoint[]>> FBlocks;
  std::vector<TRange> FFine;
  std::vector<TRange> FCoarse;
  std::size_t FCount = 0;
  std::size_t FBudget = kDefaultBudget;
  std::size_t FReductions = 0;
  std::uint64_t FRewrites = 0;

  static inline std::vector<TChartSeries*> sAll;
  static inline std::size_t sAllocated = 0;
  static inline std::size_t sProcessBudget = kProcessBudget;
  static inline std::size_t sLeftOut = 0;
};
