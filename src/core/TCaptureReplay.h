#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/TCaptureReader.h"
#include "core/TDatagramAssembler.h"
#include "core/TStreamAssembler.h"

class TCaptureWriter;
class TTerminal;
class TTerminalSink;

// Plays a capture into the decoder as the port that captured it would have
// fed it: a stream capture through a TStreamAssembler (a frame split across
// two blocks is joined), a datagram capture through a TDatagramAssembler (a
// frame cut at a block's end is dropped), each block at its captured time
// divided by the speed. Speed 0 feeds as fast as the decoder takes it.
//
// The timeline: Start sets capture time 0 to now; a block is due when the
// capture time reached (the time since Start, less pauses, times the speed)
// has passed the block's time. A time that goes back is played at once. With
// loop, the next pass follows the last block of a pass on the same timeline.
//
// Feed runs on one thread (the replay port's receive thread) and never
// sleeps: it feeds what is due and says how long until the next block. Due
// blocks are fed together, datagrams up to kMaxBatch under one acquisition of
// the decoder lock as the UDP port does, stream blocks as one read. The
// read-outs (position, fraction, finished) are atomics any thread may read.
class TCaptureReplay {
 public:
  using Clock = std::chrono::steady_clock;

  static constexpr std::size_t kMaxBatch = 64;
  // A Feed returns after this many bytes or blocks, so that its thread gets
  // back to its loop (stop, sends) while the replay runs at full speed.
  static constexpr std::size_t kMaxRoundBytes = std::size_t{1} << 20;
  static constexpr std::size_t kMaxRoundBlocks = 4096;
  static constexpr double kMinSpeed = 0.01;
  static constexpr double kMaxSpeed = 1000.0;
  static constexpr double kDefaultSpeed = 1.0;
  // The speed a setting gives: 0, or within kMinSpeed..kMaxSpeed; a negative
  // or NaN setting is the default.
  static double ClampSpeed(double speed) noexcept;

  TCaptureReplay(TTerminal& terminal, TTerminalSink* sink, const std::atomic<bool>* terminalSource) noexcept;

  // Open it (and set its problem handler) before Start.
  TCaptureReader& Reader() noexcept { return FReader; }
  // Every block fed is also handed to this capture (may be null), as a port
  // hands what it receives.
  void SetCapture(TCaptureWriter* capture) noexcept { FCapture = capture; }

  void Start(double speed, bool loop, Clock::time_point now);
  // Feeds every block due at now, up to kMaxRoundBytes. Returns the time
  // until the next block falls due: zero when more is due already,
  // Clock::duration::max() while paused, at the end and after a read failure
  // (Reader().Failed(); once the reader is open again, Feed goes on).
  Clock::duration Feed(Clock::time_point now);
  // Holds the timeline; Resume continues it where it stood.
  void Pause(Clock::time_point now);
  void Resume(Clock::time_point now);
  bool Paused() const noexcept { return FPaused; }

  // --- read-outs, any thread ---
  // The time of the last block fed, within its pass.
  std::int64_t PositionMicros() const noexcept { return FPosition.load(std::memory_order_relaxed); }
  // How far through the file, 0 to 1 (by bytes).
  double Fraction() const noexcept { return FFraction.load(std::memory_order_relaxed); }
  // The last block was fed and no loop follows.
  bool Finished() const noexcept { return FFinished.load(std::memory_order_acquire); }
  // Passes completed (loop).
  std::uint64_t Passes() const noexcept { return FPasses.load(std::memory_order_relaxed); }
  std::uint64_t BlocksFed() const noexcept { return FBlocksFed.load(std::memory_order_relaxed); }

 private:
  // The capture time reached at now, in microseconds (infinite at speed 0).
  double Reached(Clock::time_point now) const noexcept;
  // Feeds the blocks taken (all but a pending one) and drops their bytes.
  void Flush();
  void Finish();

  TStreamAssembler FStream;
  TDatagramAssembler FDatagram;
  TCaptureReader FReader;
  TCaptureWriter* FCapture = nullptr;
  double FSpeed = kDefaultSpeed;
  bool FLoop = false;
  bool FPaused = false;
  Clock::time_point FAnchor;
  double FAnchorCapture = 0;  // the capture time reached at FAnchor
  double FPassOffset = 0;     // where the present pass starts on the timeline
  double FLastTime = 0;       // the latest block time of the present pass
  std::size_t FPassBlocks = 0;
  // Bytes of the blocks taken and not yet fed, then those of a pending block
  // (read but not yet due) at FPendingStart.
  std::string FArena;
  std::vector<std::pair<std::size_t, std::size_t>> FTaken;  // offset, size
  bool FHasPending = false;
  std::size_t FPendingStart = 0;
  double FPendingTime = 0;          // on the timeline
  std::int64_t FPendingMicros = 0;  // as the file says
  std::int64_t FTakenMicros = 0;
  std::vector<std::string_view> FViews;
  std::atomic<std::int64_t> FPosition{0};
  std::atomic<double> FFraction{0};
  std::atomic<bool> FFinished{false};
  std::atomic<std::uint64_t> FPasses{0};
  std::atomic<std::uint64_t> FBlocksFed{0};
};
