/*
 * Drives the display timer at the panel's clamped interval, counts cycle time toward the 400 ms
 * Alive blink, and declares the section that loads and saves the interval.
 */
#include "workspace/TDisplayCycle.h"

#include <algorithm>

#include "project/FLEntries.h"

TDisplayCycle::TDisplayCycle() { FTimer.setInterval(FInterval); }

void TDisplayCycle::SetInterval(std::int32_t ms) {
  const std::int32_t interval = std::clamp(ms, kMinMs, kMaxMs);
  // A clamped value equal to the current one changes nothing and notifies no one: 1000 while at
  // 400 returns here.
  if (interval == FInterval) return;
  FInterval = interval;
  FTimer.setInterval(interval);
  if (OnIntervalChanged) OnIntervalChanged(interval);
}

void TDisplayCycle::Start() {
  FAliveElapsed = 0;
  FTimer.start();
}

void TDisplayCycle::Stop() { FTimer.stop(); }

bool TDisplayCycle::AliveDue() noexcept {
  FAliveElapsed += FInterval;
  if (FAliveElapsed < kAliveMs) return false;
  // Subtracting keeps the remainder: at 30 ms, the 14th cycle reaches 420, and 20 carries over.
  FAliveElapsed -= kAliveMs;
  return true;
}

TFLSet& TDisplayCycle::DeclareSection(TFLSetList& sets) {
  TFLSet& set = sets.Add("OVPANEL", [this]() -> TFLObject* {
    // Reading the section marks it as read, so Stored keeps writing it even at 400 ms.
    FRead = true;
    return this;
  });
  set.Add<TFLEInteger>("displayCycle", &TDisplayCycle::Interval, &TDisplayCycle::SetInterval);
  FSection = &set;
  return set;
}
