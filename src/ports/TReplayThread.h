#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "core/TCaptureReplay.h"
#include "ports/TReceiveThread.h"

class TTerminal;
class TTerminalSink;

// What a replay plays: the capture file (an absolute path), the speed (1 the
// captured timing, 0 as fast as possible) and whether it starts over at the
// end.
struct TReplaySettings {
  std::string FPath;
  double FSpeed = TCaptureReplay::kDefaultSpeed;
  bool FLoop = false;
};

// Receive thread of a replay port: its "device" is a capture file, which it
// feeds into the decoder as the captured port would have (TCaptureReplay),
// waiting on this thread for each block's time. Frames the panel sends are
// counted and go nowhere.
//
// Open refuses a file that is no capture (FailureText says why, in German);
// with reconnect a capture that is not there yet is waited for. A read
// failure counts as a lost device: with reconnect the file is opened again
// and the replay goes on where it stopped, its timeline held meanwhile.
// Pause holds the timeline without closing anything. Malformed lines are
// skipped and counted; the last one's number and fault are kept for the box
// and sent to the user once per connection.
class TReplayThread final : public TReceiveThread {
 public:
  TReplayThread(const TReplaySettings& settings, TTerminal& terminal, TTerminalSink* sink,
                const std::atomic<bool>* terminalSource);
  ~TReplayThread() override;

  // Why Open failed, in words for the user; read after Open.
  const std::string& OpenErrorText() const noexcept { return FOpenErrorText; }
  // How the capture's blocks relate; read after a successful Open.
  TCaptureKind Kind() const noexcept { return FKind; }

  // Any thread: hold or continue; the thread follows within one round.
  void SetPaused(bool paused) noexcept { FPauseWanted.store(paused, std::memory_order_release); }
  bool Paused() const noexcept { return FPauseWanted.load(std::memory_order_acquire); }

  // --- read-outs, any thread ---
  std::int64_t PositionMicros() const noexcept { return FReplay.PositionMicros(); }
  double Fraction() const noexcept { return FReplay.Fraction(); }
  bool Finished() const noexcept { return FReplay.Finished(); }
  std::uint64_t Passes() const noexcept { return FReplay.Passes(); }
  // Frames output instruments sent during the replay.
  std::uint64_t SentFrames() const noexcept { return FSent.load(std::memory_order_relaxed); }
  std::uint64_t SkippedLines() const noexcept { return FSkipped.load(std::memory_order_relaxed); }
  // "Zeile N: fault" of the last malformed line; empty while there was none.
  std::string LastProblem() const;

 private:
  bool OpenDevice() override;
  void ReceiveRound() override;
  void WriteFrame(const std::string& frame) override;
  void CloseDevice() override;
  bool WaitForDeviceAtOpen(int code) const override;

  const TReplaySettings FSettings;
  TCaptureReplay FReplay;
  bool FStarted = false;                      // receive thread only
  TCaptureKind FKind = TCaptureKind::Stream;  // written before Open returns
  std::string FOpenErrorText;                 // written before Open returns, read after
  std::atomic<bool> FPauseWanted{false};
  std::atomic<std::uint64_t> FSent{0};
  std::atomic<std::uint64_t> FSkipped{0};
  mutable std::mutex FProblemLock;
  std::string FLastProblem;       // guarded by FProblemLock
  bool FProblemReported = false;  // receive thread only
};
