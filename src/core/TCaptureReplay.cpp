/*
 * Replays a capture into the terminal on the capture's timeline scaled by FSpeed. Feed, called
 * again and again with the current time, reads blocks into FArena until one lies beyond the
 * capture time reached, and returns how long to wait before the next call. Due blocks are listed
 * in FTaken and handed on together by Flush, to the capture writer and to the stream or datagram
 * assembler depending on the reader's kind. Pause and Resume move the anchor so paused time does
 * not count, and looping rewinds the reader and shifts each pass behind the previous one. Start
 * comes before Feed; the atomics report progress to other threads.
 */
#include "core/TCaptureReplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/TCaptureWriter.h"

namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();
// The longest wait Feed reports; its caller wakes much sooner anyway.
constexpr auto kLongestWait = std::chrono::hours(1);

}  // namespace

double TCaptureReplay::ClampSpeed(double speed) noexcept {
  // NaN and negative speeds fail this test and get the default; 0 is kept and makes every block
  // due at once.
  if (!(speed >= 0)) return kDefaultSpeed;
  if (speed == 0) return 0;
  return std::clamp(speed, kMinSpeed, kMaxSpeed);
}

TCaptureReplay::TCaptureReplay(TTerminal& terminal, TTerminalSink* sink,
                               const std::atomic<bool>* terminalSource) noexcept
    : FStream(terminal, sink, terminalSource), FDatagram(terminal, sink, terminalSource) {}

void TCaptureReplay::Start(double speed, bool loop, Clock::time_point now) {
  FSpeed = ClampSpeed(speed);
  FLoop = loop;
  FPaused = false;
  FAnchor = now;
  FAnchorCapture = 0;
  FPassOffset = 0;
  FLastTime = 0;
  FPassBlocks = 0;
  FArena.clear();
  FArena.reserve(kMaxRoundBytes + 4096);
  FTaken.clear();
  FHasPending = false;
  FStream.Reset();
  FPosition.store(0, std::memory_order_relaxed);
  FFraction.store(0, std::memory_order_relaxed);
  FFinished.store(false, std::memory_order_release);
  FPasses.store(0, std::memory_order_relaxed);
  FBlocksFed.store(0, std::memory_order_relaxed);
}

double TCaptureReplay::Reached(Clock::time_point now) const noexcept {
  if (FSpeed == 0) return kInfinite;
  // Capture microseconds reached: with FAnchorCapture 1000, 2 ms elapsed and speed 2, that is 1000
  // + 2000 × 2 = 5000.
  return FAnchorCapture + std::chrono::duration<double, std::micro>(now - FAnchor).count() * FSpeed;
}

void TCaptureReplay::Pause(Clock::time_point now) {
  if (FPaused) return;
  double reached = Reached(now);
  // What was due and not yet fed is fed first after the pause.
  if (FHasPending) reached = std::min(reached, FPendingTime);
  // At speed 0 the reached time is infinite, so the pause is anchored at the time of the last
  // block read.
  if (!std::isfinite(reached)) reached = FPassOffset + FLastTime;
  FAnchorCapture = reached;
  FPaused = true;
}

void TCaptureReplay::Resume(Clock::time_point now) {
  if (!FPaused) return;
  // FAnchorCapture is kept, so capture time goes on from where the pause froze it.
  FAnchor = now;
  FPaused = false;
}

void TCaptureReplay::Flush() {
  if (!FTaken.empty()) {
    // Taken blocks are consecutive from the arena's start, so end is where the last one stops.
    const std::size_t end = FTaken.back().first + FTaken.back().second;
    FViews.clear();
    for (const auto& [offset, size] : FTaken) FViews.emplace_back(FArena.data() + offset, size);
    if (FCapture != nullptr) FCapture->AddBatch(FViews.data(), FViews.size());
    if (FReader.Kind() == TCaptureKind::Stream) {
      // A stream has no block bounds: one read of all the blocks decodes
      // exactly as the blocks one by one.
      FStream.Feed(FArena.data(), end);
    } else {
      // Datagrams are fed in groups of at most kMaxBatch.
      for (std::size_t i = 0; i < FViews.size(); i += kMaxBatch)
        FDatagram.FeedBatch(FViews.data() + i, std::min(kMaxBatch, FViews.size() - i));
    }
    FBlocksFed.fetch_add(FTaken.size(), std::memory_order_relaxed);
    FPosition.store(FTakenMicros, std::memory_order_relaxed);
    FTaken.clear();
    if (FHasPending) {
      // The pending block lies behind end; only the fed bytes are removed and its start moves
      // back, e.g. from 300 to 0 when end is 300.
      FArena.erase(0, end);
      FPendingStart -= end;
    } else {
      FArena.clear();
    }
  }
  // At least 1 avoids dividing by zero for an empty file; the min keeps a file that grew past its
  // size at 1.
  const std::uint64_t size = std::max<std::uint64_t>(FReader.Size(), 1);
  FFraction.store(std::min(1.0, static_cast<double>(FReader.Offset()) / static_cast<double>(size)),
                  std::memory_order_relaxed);
}

void TCaptureReplay::Finish() {
  Flush();
  FFraction.store(1.0, std::memory_order_relaxed);
  FFinished.store(true, std::memory_order_release);
}

TCaptureReplay::Clock::duration TCaptureReplay::Feed(Clock::time_point now) {
  // duration::max tells the caller nothing is due until it is resumed, restarted or reopened.
  if (FPaused || Finished()) return Clock::duration::max();
  const double reached = Reached(now);
  std::size_t blocks = 0;
  for (;;) {
    if (!FHasPending) {
      const std::size_t start = FArena.size();
      std::int64_t micros = 0;
      if (!FReader.Next(micros, FArena)) {
        // Drops anything Next appended before it returned false.
        FArena.resize(start);
        if (FReader.Failed()) {
          // The reader may be opened again (Reopen) and the replay go on.
          Flush();
          return Clock::duration::max();
        }
        // A pass without a block would loop forever, so the replay ends instead.
        if (!FLoop || FPassBlocks == 0 || !FReader.Rewind()) {
          Finish();
          return Clock::duration::max();
        }
        // The next pass follows on the same timeline.
        FPassOffset += FLastTime;
        FLastTime = 0;
        FPassBlocks = 0;
        FStream.Reset();
        FPasses.fetch_add(1, std::memory_order_relaxed);
        continue;
      }
      FHasPending = true;
      FPendingStart = start;
      FPendingMicros = micros;
      // FLastTime never goes back, so a block stamped earlier than its predecessor is due at once.
      FLastTime = std::max(FLastTime, static_cast<double>(micros));
      FPendingTime = FPassOffset + FLastTime;
    }
    // The block stays pending across calls until its time comes.
    if (FPendingTime > reached) {
      Flush();
      // Real time to wait is the capture gap divided by speed: 5000 µs ahead at speed 2 is 2500
      // µs; rounding up never wakes the caller early.
      const auto wait = std::chrono::duration<double, std::micro>((FPendingTime - reached) / FSpeed);
      return wait < kLongestWait ? std::chrono::ceil<Clock::duration>(wait) : Clock::duration(kLongestWait);
    }
    FTaken.emplace_back(FPendingStart, FArena.size() - FPendingStart);
    FTakenMicros = FPendingMicros;
    FHasPending = false;
    ++FPassBlocks;
    // Bounds one round by bytes and blocks; zero asks the caller to call again at once.
    if (FArena.size() >= kMaxRoundBytes || ++blocks >= kMaxRoundBlocks) {
      Flush();
      return Clock::duration::zero();
    }
  }
}
