#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A recorded conversation the simulator replays: one step per line.
//   wait 250         pause for 250 ms
//   // a comment     ignored, as are empty lines
//   #1F10;#2F3;      anything else is sent exactly as written (without the line end)
class TSimScript {
 public:
  struct TStep {
    std::string send;                   // empty for a pause
    std::chrono::milliseconds wait{0};  // the pause before the next step
  };

  static constexpr std::size_t kMaxSteps = 100000;
  static constexpr std::size_t kMaxLine = 4096;
  static constexpr std::chrono::milliseconds kMaxWait = std::chrono::hours(1);

  // False (with a message naming the line) on a bad pause or a script beyond the bounds.
  bool Parse(std::string_view text, std::string& error);

  const std::vector<TStep>& Steps() const noexcept { return FSteps; }

 private:
  std::vector<TStep> FSteps;
};
