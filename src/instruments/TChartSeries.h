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

  static constexpr std::size_t kBlockBits = 16;
  static constexpr std::size_t kBlockSize = std::size_t{1} << kBlockBits;
  static constexpr std::size_t kFineSize = 64;
  static constexpr std::size_t kCoarseSize = 4096;
  // 20 million points: 320 MB a curve, 55 hours at the fastest sample period.
  static constexpr std::size_t kDefaultBudget = 20'000'000;
  static constexpr std::size_t kMinBudget = 4 * kFineSize;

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
  // Bytes held by the points and their summary.
  std::size_t MemoryBytes() const noexcept;

 private:
  TPoint& Ref(std::size_t index) noexcept { return FBlocks[index >> kBlockBits][index & (kBlockSize - 1)]; }
  void Append(double x, double y);
  void RebuildSummary();
  void Summarise(std::size_t index, double y);
  void ReduceOldest();
  void Shrink();

  std::vector<std::unique_ptr<TPoint[]>> FBlocks;
  std::vector<TRange> FFine;
  std::vector<TRange> FCoarse;
  std::size_t FCount = 0;
  std::size_t FBudget = kDefaultBudget;
  std::size_t FReductions = 0;
};
