#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ports/TOVPort.h"

class TFLSet;

// The replay port ("Wiedergabe"): its device is a capture file, which it
// feeds into the decoder as the captured port would have, at the captured
// times scaled by the speed (TReplayThread). Output instruments still send:
// their frames reach the terminal and console as usual and are counted, but
// leave the machine nowhere. The replay can be held and continued without
// disconnecting; at the end it stays connected ("Wiedergabe beendet") or, with
// loop, starts over.
class TReplayPort final : public TOVPort {
 public:
  TReplayPort();

  static constexpr std::int32_t kKindCode = 4;
  std::int32_t KindCode() const noexcept override { return kKindCode; }

  // Settings; they take effect at the next Connect. The file is relative to
  // the project's folder; the speed is 1 for the captured timing, 2 twice as
  // fast, 0 as fast as possible (TCaptureReplay::ClampSpeed: a negative or
  // unreadable speed is 1).
  const std::string& File() const noexcept { return FFile; }
  void SetFile(std::string file) { FFile = std::move(file); }
  double Speed() const noexcept { return FSpeed; }
  void SetSpeed(double speed) noexcept;
  bool Loop() const noexcept { return FLoop; }
  void SetLoop(bool loop) noexcept { FLoop = loop; }

  // Holds or continues the replay while connected; a new connection starts
  // running.
  void SetPaused(bool paused);
  bool Paused() const noexcept;

  // --- read-outs of the running replay, or of the one that ended last ---
  // Capture time reached, in microseconds, and the share of the file fed (0..1).
  std::int64_t PositionMicros() const noexcept;
  double Fraction() const noexcept;
  bool Finished() const noexcept;
  // Frames the panel sent to the replay.
  std::uint64_t SentFrames() const noexcept;
  // Malformed lines skipped, and "Zeile N: fault" of the last one.
  std::uint64_t SkippedLines() const noexcept;
  std::string LastProblem() const;
  // One line for the box: "Wiedergabe beendet", or the position in seconds
  // with its share and "angehalten" while held; empty before the first
  // connection.
  std::string ProgressText() const;

  void RebaseFileNames(const TRebase& rebase) override;

  // Adds the kind's own entries to its section "OVREPLAYPORT" (file, speed,
  // loop); ports created afterwards are saved with it.
  static void DeclareSection(TFLSet& set);

 protected:
  std::unique_ptr<TReceiveThread> MakeThread(const TPortLink& link) override;
  std::string FailureText(const TReceiveThread& thread) const override;
  void ThreadEnded(const TReceiveThread& thread) override;
  TCaptureKind CaptureKind(const TReceiveThread& thread) const override;
  const char* TraceName() const noexcept override { return "Wiedergabe"; }
  std::string DeviceName() const override { return FFile; }

 private:
  // What the last thread showed when it ended.
  struct TLast {
    bool Ran = false;
    std::int64_t Position = 0;
    double Fraction = 0.0;
    bool Finished = false;
    std::uint64_t Sent = 0;
    std::uint64_t Skipped = 0;
    std::string Problem;
  };

  std::string FFile;
  double FSpeed = 1.0;
  bool FLoop = false;
  TLast FLast;
};
