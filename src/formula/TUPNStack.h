#pragma once

#include <array>
#include <cstdint>

// The evaluation stack of the interpreter: a fixed room of 1000 doubles that is
// reused for every evaluation, so evaluating never allocates.
class TUPNStack {
 public:
  static constexpr std::int32_t kCapacity = 1000;

  // The push that fills the last place is reported but stored; a push beyond
  // the capacity is reported and dropped.
  void Push(double value) noexcept {
    if (FCount < kCapacity) {
      FItems[static_cast<std::size_t>(FCount++)] = value;
      if (FCount == kCapacity) ReportOverflow();
    } else {
      ReportOverflow();
    }
  }

  // The top value; 0.0, reported, when the stack is empty.
  double Pop() noexcept {
    if (FCount == 0) {
      ReportEmpty();
      return 0.0;
    }
    return FItems[static_cast<std::size_t>(--FCount)];
  }

  void Clear() noexcept { FCount = 0; }
  std::int32_t Count() const noexcept { return FCount; }

 private:
  static void ReportOverflow() noexcept;
  static void ReportEmpty() noexcept;

  std::array<double, kCapacity> FItems{};
  std::int32_t FCount = 0;
};
