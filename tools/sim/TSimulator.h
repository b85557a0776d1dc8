#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "TSimOptions.h"
#include "core/TCaptureReader.h"

class TSimLink;
class TTerminal;

// The simulated device: sends the configured channels at the configured rate,
// replays the script, echoes received frames on other channels and, once the
// receiver has sent its first frame, sends the burst. Runs on the thread that
// calls Run; `report` gets one line per event ("RX #12F1;", "BURST DONE 5000",
// with logSent "TX #3F7;" for every sample, echo and script line sent).
class TSimulator {
 public:
  using Report = std::function<void(std::string_view line)>;

  TSimulator(TSimOptions options, Report report);
  ~TSimulator();
  TSimulator(const TSimulator&) = delete;
  TSimulator& operator=(const TSimulator&) = delete;

  bool Open(std::string& error);
  // "DEVICE /dev/pts/N" or "UDP 127.0.0.1:15006 -> 127.0.0.1:15005".
  std::string Describe() const;
  // Until `stop` is raised or the duration has passed.
  void Run(const std::atomic<bool>& stop);

  std::uint64_t FramesSent() const noexcept { return FFramesSent.load(std::memory_order_relaxed); }
  std::uint64_t FramesReceived() const noexcept { return FFramesReceived.load(std::memory_order_relaxed); }

  // The echo of a received frame: its channel moved by offset, the rest kept.
  // Empty when the frame has no channel or the new channel is outside 1..999.
  static std::string EchoFrame(std::string_view frame, int offset);

 private:
  class TReceivedFrames;
  using Clock = std::chrono::steady_clock;

  void Received(std::string_view frame);
  // Sends one sample, echo or script line; false when the line did not take it.
  bool SendFrame(const std::string& frame);
  void SendSamples(double seconds);
  void RunScript(Clock::time_point now);
  bool SendBurstChunk();  // false when the line took nothing
  // Sends the capture's blocks that are due; the time the next falls due.
  Clock::time_point Replay(Clock::time_point now);

  TSimOptions FOptions;
  Report FReport;
  std::unique_ptr<TSimLink> FLink;
  std::unique_ptr<TTerminal> FStore;  // the assemblers decode into it; nothing reads it
  std::unique_ptr<TReceivedFrames> FFrames;
  std::atomic<std::uint64_t> FFramesSent{0};
  std::atomic<std::uint64_t> FFramesReceived{0};
  std::uint64_t FSample = 0;
  std::size_t FScriptStep = 0;
  Clock::time_point FScriptDue;
  bool FScriptDone = false;
  std::unique_ptr<TCaptureReader> FReplay;  // with --replay
  Clock::time_point FReplayStart;
  bool FReplayStarted = false;
  std::int64_t FReplayMicros = 0;  // the pending block's time
  std::string FReplayBlock;
  bool FReplayPending = false;
  bool FReplayDone = false;
  std::uint64_t FReplayBlocks = 0;
  bool FBurstStarted = false;
  std::uint64_t FBurstNext = 1;
};
