/*
 * Runs a worker thread that turns the clock into ticks on a fixed grid and passes each tick the
 * elapsed running time and the reset count. The setters write atomics or locked fields and then
 * nudge the condition variable, so a wait under way ends and the thread reads them again. Starting
 * to run rebases FStart by the time already run, and pausing stores that time in FPaused.
 */
#include "services/TCompareTimer.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "core/DebugLog.h"

std::int64_t TCompareTimer::SteadyClockMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TCompareTimer::TCompareTimer() : TCompareTimer(&TCompareTimer::SteadyClockMs, SleepFn{}) {}

// An empty clock falls back to the steady clock; FThread is declared last, so Execute starts only
// after every other member is built.
TCompareTimer::TCompareTimer(ClockFn clock, SleepFn sleep)
    : FClock(clock ? std::move(clock) : ClockFn(&TCompareTimer::SteadyClockMs)),
      FSleep(std::move(sleep)),
      FThread([this] { Execute(); }) {}

TCompareTimer::~TCompareTimer() {
  {
    std::lock_guard guard(FLock);
    // Set under the lock so the thread cannot test its wait predicate and then miss the notify.
    FStop = true;
  }
  FWake.notify_all();
  FThread.join();
}

void TCompareTimer::SetInterval(std::int32_t ms) noexcept {
  FInterval = ms < kMinInterval ? kMinInterval : ms;
  Nudge();
}

std::int32_t TCompareTimer::Interval() const noexcept { return FInterval; }

void TCompareTimer::SetEnabled(bool enabled) noexcept {
  FEnabled = enabled;
  Nudge();
}

void TCompareTimer::Nudge() noexcept {
  {
    std::lock_guard guard(FLock);
    FNudged = true;
  }
  FWake.notify_all();
}

bool TCompareTimer::Enabled() const noexcept { return FEnabled; }

void TCompareTimer::SetOnTimer(TimerHandler handler) {
  if (!handler) {
    SetOnTick(EpochHandler{});
    return;
  }
  SetOnTick([handler = std::move(handler)](std::int64_t elapsedMs, std::uint64_t) { handler(elapsedMs); });
}

void TCompareTimer::SetOnTick(EpochHandler handler) {
  // Shared so that a handler call already under way keeps the old handler alive.
  auto shared = handler ? std::make_shared<const EpochHandler>(std::move(handler)) : nullptr;
  std::lock_guard guard(FLock);
  FOnTimer = std::move(shared);
}

std::uint64_t TCompareTimer::Reset() {
  const std::int64_t now = FClock();
  std::lock_guard guard(FLock);
  FPaused = 0;
  FNext = now;
  FStart = now;
  FNudged = true;
  FWake.notify_all();
  return ++FEpoch;
}

std::uint64_t TCompareTimer::Epoch() const {
  std::lock_guard guard(FLock);
  return FEpoch;
}

void TCompareTimer::Sleep(std::int64_t ms) {
  if (FSleep) {
    // An injected sleep cannot be nudged, so a paused thread polls every kPausedPoll ms instead.
    FSleep(ms == kUntilNudged ? kPausedPoll : ms);
    return;
  }
  std::unique_lock lock(FLock);
  const auto woken = [this] { return FStop.load() || FNudged; };
  if (ms == kUntilNudged)
    FWake.wait(lock, woken);
  else
    FWake.wait_for(lock, std::chrono::milliseconds(ms), woken);
  FNudged = false;
}

void TCompareTimer::Execute() {
  DebugLog("Thread started");
  bool running = false;
  while (!FStop) {
    const bool enabled = FEnabled;
    if (!running) {
      if (!enabled) {
        Sleep(kUntilNudged);  // a paused timer costs the CPU nothing
        continue;
      }
      const std::int64_t now = FClock();
      std::lock_guard guard(FLock);
      FNext = now;
      // Example: a timer paused after 3000 ms of running and resumed at clock 10000 gets FStart
      // 7000, so elapsed time continues from 3000.
      FStart = now - FPaused;
      running = true;
      continue;
    }
    if (!enabled) {
      const std::int64_t now = FClock();
      std::lock_guard guard(FLock);
      FPaused = now - FStart;
      running = false;
      continue;
    }

    const std::int64_t now = FClock();
    const std::int64_t interval = FInterval;
    std::shared_ptr<const EpochHandler> handler;
    bool due = false;
    std::int64_t elapsed = 0;
    std::uint64_t epoch = 0;
    std::int64_t wait = kRunningPoll;
    {
      std::lock_guard guard(FLock);
      // Example with interval 1000 and FNext 5000: at now 5400 the wait is 600; at now 7200 a tick
      // fires, FNext becomes 6000, and the next loop fires again at once.
      if (now - FNext < interval) wait = std::min(wait, FNext + interval - now);
      if (now - FNext >= interval) {
        FNext += interval;
        elapsed = now - FStart;
        epoch = FEpoch;
        handler = FOnTimer;
        due = true;
      }
    }
    if (!due)
      Sleep(wait);
    else if (handler)
      (*handler)(elapsed, epoch);
  }
  DebugLog("Thread stopped");
}
