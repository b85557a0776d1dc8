#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Stopwatch thread: calls OnTimer every Interval milliseconds with the elapsed
// running time. Ticks are counted on a fixed grid (FNext advances by exactly
// one interval), so ticks delayed by a slow handler or a busy machine are
// caught up by immediate successive calls. Paused periods do not count as
// running time; Reset starts the elapsed time from 0 again.
//
// The owner sets Enabled, Interval and OnTimer on its own thread at any time;
// the timer thread reads them whole. OnTimer runs on the timer thread and must
// only record data. Destruction stops the thread and waits for it (at most one
// running handler call plus one short wait).
class TCompareTimer {
 public:
  // Milliseconds of a monotonic clock.
  using ClockFn = std::function<std::int64_t()>;
  // Waits the given number of milliseconds. Called on the timer thread.
  using SleepFn = std::function<void(std::int64_t)>;
  using TimerHandler = std::function<void(std::int64_t elapsedMs)>;
  // A handler that also learns how many resets preceded the tick: the elapsed
  // time and the count are taken together, so a tick whose count is that of
  // the last Reset is stamped with the restarted time.
  using EpochHandler = std::function<void(std::int64_t elapsedMs, std::uint64_t epoch)>;

  static constexpr std::int32_t kDefaultInterval = 1000;
  static constexpr std::int32_t kMinInterval = 1;
  // While disabled the thread sleeps until it is enabled again or destroyed;
  // an injected sleep function is called with kPausedPoll instead.
  static constexpr std::int64_t kPausedPoll = 100;
  // Longest wait between ticks: the thread sleeps until the next tick is due,
  // and a change of Enabled, Interval or a Reset ends the wait at once.
  static constexpr std::int64_t kRunningPoll = 1000;

  // Real time: std::chrono::steady_clock and a wait that ends early when
  // the timer is destroyed.
  TCompareTimer();
  // Injected time, for tests. An empty sleep function selects the real wait.
  TCompareTimer(ClockFn clock, SleepFn sleep);
  ~TCompareTimer();

  TCompareTimer(const TCompareTimer&) = delete;
  TCompareTimer& operator=(const TCompareTimer&) = delete;

  // Tick period; values below kMinInterval count as kMinInterval.
  void SetInterval(std::int32_t ms) noexcept;
  std::int32_t Interval() const noexcept;

  // Running or paused; starts paused. Takes effect at once.
  void SetEnabled(bool enabled) noexcept;
  bool Enabled() const noexcept;

  // Replaces the handler; an empty handler makes ticks no-ops. A call of the
  // previous handler that is already under way finishes normally.
  void SetOnTimer(TimerHandler handler);
  void SetOnTick(EpochHandler handler);

  // Elapsed time starts again from 0, running or not. Returns the new number
  // of resets, the epoch of every later tick.
  std::uint64_t Reset();
  // Number of resets so far.
  std::uint64_t Epoch() const;

  static std::int64_t SteadyClockMs();

 private:
  void Execute();
  // Waits ms, or with kUntilNudged until a change or the end; a change or
  // the end also ends a timed wait early.
  static constexpr std::int64_t kUntilNudged = -1;
  void Sleep(std::int64_t ms);
  // Ends a running wait, so that a change takes effect at once.
  void Nudge() noexcept;

  const ClockFn FClock;
  const SleepFn FSleep;

  std::atomic<std::int32_t> FInterval{kDefaultInterval};
  std::atomic<bool> FEnabled{false};
  std::atomic<bool> FStop{false};

  // Guards FStart, FNext, FPaused, FEpoch and FOnTimer; never held during a
  // handler call, so the handler may call Reset or SetOnTimer.
  mutable std::mutex FLock;
  std::condition_variable FWake;
  std::int64_t FStart = 0;   // clock value of elapsed time 0
  std::int64_t FNext = 0;    // clock value of the last tick on the grid
  std::int64_t FPaused = 0;  // running time accumulated when last paused
  std::uint64_t FEpoch = 0;  // resets so far
  bool FNudged = false;      // a change since the thread last looked
  std::shared_ptr<const EpochHandler> FOnTimer;

  std::thread FThread;  // last member: starts after everything above exists
};
