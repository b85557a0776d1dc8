#include "services/TCompareTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Runs a TCompareTimer on a fake clock that advances only when the timer
// thread sleeps or a handler says it took time. Every decision happens on
// the timer thread, so the elapsed values are exact and the run takes
// microseconds of real time.
class CompareTimerFakeClock : public ::testing::Test {
 protected:
  static constexpr std::int32_t kInterval = 100;

  // Called on the timer thread with the tick number (0-based) and elapsed
  // time; returns true when the run is complete.
  using Script = std::function<bool(std::size_t tick, std::int64_t elapsed)>;

  void SetUp() override {
    FTimer = std::make_unique<TCompareTimer>([this] { return FNow.load(); },
                                             [this](std::int64_t ms) {
                                               ++FSleeps;
                                               FNow += ms;
                                               if (FResumeAt >= 0 && FNow >= FResumeAt) {
                                                 FResumeAt = -1;
                                                 FTimer->SetEnabled(true);
                                               }
                                               std::this_thread::yield();
                                             });
    FTimer->SetInterval(kInterval);
  }

  // Enables the timer and collects elapsed values until the script is done.
  std::vector<std::int64_t> Run(Script script) {
    FTimer->SetOnTimer([this, script](std::int64_t elapsed) {
      std::lock_guard guard(FMutex);
      if (FDone) return;
      FTicks.push_back(elapsed);
      if (script(FTicks.size() - 1, elapsed)) {
        FDone = true;
        FTimer->SetEnabled(false);
        FDoneSignal.notify_all();
      }
    });
    FTimer->SetEnabled(true);
    std::unique_lock lock(FMutex);
    EXPECT_TRUE(FDoneSignal.wait_for(lock, 10s, [this] { return FDone; })) << "the script did not finish";
    return FTicks;
  }

  // Pauses the timer now (from a handler) and lets it run again after ms.
  void PauseFor(std::int64_t ms) {
    FTimer->SetEnabled(false);
    FResumeAt = FNow + ms;
  }

  std::atomic<std::int64_t> FNow{50'000};
  std::atomic<std::int64_t> FResumeAt{-1};
  std::atomic<int> FSleeps{0};  // waits of the timer thread
  std::mutex FMutex;
  std::condition_variable FDoneSignal;
  std::vector<std::int64_t> FTicks;
  bool FDone = false;
  std::unique_ptr<TCompareTimer> FTimer;
};

TEST_F(CompareTimerFakeClock, SlowHandlerIsCaughtUpOnTheGrid) {
  const auto ticks = Run([this](std::size_t tick, std::int64_t) {
    if (tick == 0) FNow += 250;  // this call takes 250 ms
    return tick == 5;
  });
  // Two delayed ticks follow immediately (both see 350 ms), then the
  // grid continues at 400 without drift: six calls in 600 ms.
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{100, 350, 350, 400, 500, 600}));
}

// Between two ticks the thread sleeps once, until the next tick is due,
// instead of looking at the clock every few milliseconds.
// Counted from the first tick to the last: before the first, the thread
// waits for the timer to be enabled as often as the test's start takes.
TEST_F(CompareTimerFakeClock, SleepsOnceBetweenTwoTicks) {
  int atFirst = 0;
  int atLast = 0;
  const auto ticks = Run([&](std::size_t tick, std::int64_t) {
    if (tick == 0) atFirst = FSleeps.load();
    if (tick == 9) atLast = FSleeps.load();
    return tick == 9;
  });
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
  EXPECT_LE(atLast - atFirst, 12);
  EXPECT_GE(atLast - atFirst, 9) << "one sleep between two ticks at the least";
}

TEST_F(CompareTimerFakeClock, PauseKeepsRunningTime) {
  const auto ticks = Run([this](std::size_t tick, std::int64_t elapsed) {
    if (elapsed == 2000) PauseFor(1000);
    return tick == 22;
  });
  ASSERT_EQ(ticks.size(), 23u);
  EXPECT_EQ(ticks[19], 2000);
  // The second of pause is not counted.
  EXPECT_EQ(ticks[20], 2100);
  EXPECT_EQ(ticks[22], 2300);
}

// Reset while running and while paused: the next tick reports one interval.
class CompareTimerReset : public CompareTimerFakeClock, public ::testing::WithParamInterface<bool> {};

TEST_P(CompareTimerReset, StartsElapsedTimeFromZero) {
  const bool paused = GetParam();
  const auto ticks = Run([this, paused](std::size_t tick, std::int64_t) {
    if (tick == 4) {
      if (paused) PauseFor(700);
      FTimer->Reset();
    }
    return tick == 6;
  });
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{100, 200, 300, 400, 500, 100, 200}));
}

INSTANTIATE_TEST_SUITE_P(RunningOrPaused, CompareTimerReset, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Paused" : "Running"; });

TEST_F(CompareTimerFakeClock, IntervalBelowOneMillisecondIsClamped) {
  FTimer->SetInterval(-5);
  EXPECT_EQ(FTimer->Interval(), TCompareTimer::kMinInterval);
  // One call per millisecond of running time.
  const auto ticks = Run([](std::size_t tick, std::int64_t) { return tick == 9; });
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// Real clock: the thread must end promptly when its owner goes, whether it
// is ticking or paused, and a handler may be swapped while it runs.
TEST(CompareTimerRealClock, StopsPromptlyOnDestruction) {
  for (const bool enabled : {true, false}) {
    SCOPED_TRACE(enabled ? "ticking" : "paused");
    std::atomic<int> first{0};
    std::atomic<int> second{0};
    auto timer = std::make_unique<TCompareTimer>();
    timer->SetInterval(2);
    timer->SetOnTimer([&](std::int64_t) { ++first; });
    timer->SetEnabled(true);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (first < 3 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    timer->SetOnTimer([&](std::int64_t) { ++second; });
    while (second < 3 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    EXPECT_GE(first.load(), 3);
    EXPECT_GE(second.load(), 3);
    timer->SetEnabled(enabled);
    if (!enabled) std::this_thread::sleep_for(20ms);  // let it reach the paused wait

    const auto before = std::chrono::steady_clock::now();
    timer.reset();
    // Generous bound: the paused wait has no end of its own, so only the
    // destruction wakes it; a hang or a missed stop would take far longer.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
  }
}

// Real clock: a paused timer sleeps without an end of its own, so enabling
// it again must wake it; it then ticks on.
TEST(CompareTimerRealClock, PausedTimerTicksAgainOnceEnabled) {
  std::atomic<int> ticks{0};
  TCompareTimer timer;
  timer.SetInterval(2);
  timer.SetOnTimer([&](std::int64_t) { ++ticks; });
  const auto waitFor = [&](int count) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (ticks < count && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    return ticks >= count;
  };
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    timer.SetEnabled(true);
    ASSERT_TRUE(waitFor(ticks + 3));
    timer.SetEnabled(false);
    std::this_thread::sleep_for(20ms);  // let it reach the paused wait
  }
}

}  // namespace
