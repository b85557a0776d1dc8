#pragma once

#include <QTimer>

#include <cstdint>
#include <functional>

#include "project/TFLObject.h"

class TFLSet;
class TFLSetList;

// The panel's display cycle ("Anzeigetakt"): the GUI-thread timer on which
// changed instruments are redrawn while connected. Each panel chooses it from
// 16 ms to 400 ms; it is stored in the section "OVPANEL", and a panel whose
// file has none runs at 400 ms. The section is written only when the cycle is
// not 400 ms or the panel's file had it, so that a file without it (written
// by hand or by another program) saves again byte for byte.
//
// Only the redraw follows the cycle. The "Alive" blink keeps its 400 ms time
// base at every cycle (AliveDue counts the cycles' time); charts and recorders
// only move what their own threads recorded, so their time axes and lines do
// not depend on it either.
class TDisplayCycle final : public TFLObject {
 public:
  static constexpr std::int32_t kDefaultMs = 400;
  static constexpr std::int32_t kMinMs = 16;
  static constexpr std::int32_t kMaxMs = 400;
  static constexpr std::int32_t kAliveMs = 400;

  TDisplayCycle();
  TDisplayCycle(const TDisplayCycle&) = delete;
  TDisplayCycle& operator=(const TDisplayCycle&) = delete;

  // The timer; its timeout is the cycle.
  QTimer* Timer() noexcept { return &FTimer; }
  const QTimer* Timer() const noexcept { return &FTimer; }

  std::int32_t Interval() const noexcept { return FInterval; }
  // Clamped to kMinMs..kMaxMs; takes effect at once, also while running.
  void SetInterval(std::int32_t ms);
  // Back to kDefaultMs, as for a new project whose file has no section.
  void Reset() {
    SetInterval(kDefaultMs);
    FRead = false;
  }
  // Whether a save writes the section.
  bool Stored() const noexcept { return FInterval != kDefaultMs || FRead; }

  void Start();
  void Stop();

  // Called once per cycle (and per direct redraw): whether the "Alive" blink
  // is due now. At 400 ms every call; at 16 ms every 25th.
  bool AliveDue() noexcept;

  // Told of every change of the interval (a loaded file, the run page).
  std::function<void(std::int32_t ms)> OnIntervalChanged;

  // Declares "OVPANEL" (displayCycle); reading it applies to this object.
  TFLSet& DeclareSection(TFLSetList& sets);
  const TFLSet* Section() const noexcept { return FSection; }

 private:
  QTimer FTimer;
  std::int32_t FInterval = kDefaultMs;
  std::int32_t FAliveElapsed = 0;  // cycle time since the last blink
  bool FRead = false;              // the loaded file had the section
  const TFLSet* FSection = nullptr;
};
