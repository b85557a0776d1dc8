#include "TSimulator.h"

#include <thread>
#include <utility>

#include "TSimMqttLink.h"
#include "TSimPtyLink.h"
#include "TSimUdpLink.h"
#include "core/TDatagramAssembler.h"
#include "core/TStreamAssembler.h"
#include "core/TTerminal.h"
#include "core/TTerminalSink.h"

namespace {

using namespace std::chrono_literals;

// How long one send may wait for a full line before the data is dropped.
constexpr auto kSendLimit = 200ms;
// The longest a pass of the loop waits for input.
constexpr auto kPollLimit = 10ms;
// Burst frames are written in chunks of about this size (one datagram on UDP).
constexpr std::size_t kBurstChunk = 1024;

}  // namespace

// The receive side uses Orvana's own assemblers; this sink collects the frames
// they cut out (the terminal-source flag is always up).
class TSimulator::TReceivedFrames final : public TTerminalSink {
 public:
  explicit TReceivedFrames(TTerminal& store) : FStream(store, this, &FAlways), FDatagram(store, this, &FAlways) {}

  void AddChar(char) override {}
  void AddCommand(std::string_view quoted, bool) override {
    if (quoted.size() >= 2) FHandler(quoted.substr(1, quoted.size() - 2));
  }

  std::function<void(std::string_view)> FHandler;
  std::atomic<bool> FAlways{true};
  TStreamAssembler FStream;
  TDatagramAssembler FDatagram;
};

TSimulator::TSimulator(TSimOptions options, Report report)
    : FOptions(std::move(options)), FReport(std::move(report)), FStore(std::make_unique<TTerminal>()) {
  if (FOptions.link == TSimOptions::TLinkKind::Udp)
    FLink = std::make_unique<TSimUdpLink>(FOptions.host, FOptions.localPort, FOptions.remotePort);
  else if (FOptions.link == TSimOptions::TLinkKind::Mqtt)
    FLink = std::make_unique<TSimMqttLink>(FOptions.mqttHost, FOptions.mqttPort, FOptions.topicOut, FOptions.topicIn);
  else
    FLink = std::make_unique<TSimPtyLink>(FOptions.symlinkPath);
  FFrames = std::make_unique<TReceivedFrames>(*FStore);
  FFrames->FHandler = [this](std::string_view frame) { Received(frame); };
}

TSimulator::~TSimulator() = default;

bool TSimulator::Open(std::string& error) {
  if (!FOptions.replayPath.empty()) {
    FReplay = std::make_unique<TCaptureReader>();
    if (!FReplay->Open(FOptions.replayPath)) {
      error = FReplay->Error();
      return false;
    }
    FReplay->SetProblemHandler([this](const TCaptureProblem& problem) {
      FReport("REPLAY LINE " + std::to_string(problem.Line) + ": " + problem.Reason);
    });
  }
  return FLink->Open(error);
}

std::string TSimulator::Describe() const { return FLink->Describe(); }

std::string TSimulator::EchoFrame(std::string_view frame, int offset) {
  if (frame.size() < 3 || frame.front() != '#') return {};
  int channel = 0;
  std::size_t digits = 0;
  while (digits < 3 && 1 + digits < frame.size() && frame[1 + digits] >= '0' && frame[1 + digits] <= '9') {
    channel = channel * 10 + (frame[1 + digits] - '0');
    ++digits;
  }
  if (digits == 0 || 1 + digits >= frame.size()) return {};
  const char type = frame[1 + digits];
  if (type != 'F' && type != 'S') return {};
  const int target = channel + offset;
  if (target < 1 || target > 999) return {};
  return "#" + std::to_string(target) + std::string(frame.substr(1 + digits));
}

void TSimulator::Received(std::string_view frame) {
  FFramesReceived.fetch_add(1, std::memory_order_relaxed);
  FReport("RX " + std::string(frame));
  if (FOptions.echoOffset) {
    const std::string echo = EchoFrame(frame, *FOptions.echoOffset);
    if (!echo.empty()) SendFrame(echo);
  }
  if (FOptions.burstCount > 0 && !FBurstStarted) {
    FBurstStarted = true;
    FReport("BURST START " + std::to_string(FOptions.burstCount));
  }
}

bool TSimulator::SendFrame(const std::string& frame) {
  if (!FLink->Send(frame, kSendLimit)) return false;
  FFramesSent.fetch_add(1, std::memory_order_relaxed);
  if (FOptions.logSent) FReport("TX " + frame);
  return true;
}

void TSimulator::SendSamples(double seconds) {
  ++FSample;
  for (auto& channel : FOptions.channels) SendFrame(channel.Frame(FSample, seconds));
}

void TSimulator::RunScript(Clock::time_point now) {
  const auto& steps = FOptions.script->Steps();
  while (!FScriptDone && now >= FScriptDue) {
    if (FScriptStep == steps.size()) {
      if (!FOptions.loopScript || steps.empty()) {
        FScriptDone = true;
        FReport("SCRIPT DONE");
        return;
      }
      FScriptStep = 0;
    }
    const auto& step = steps[FScriptStep++];
    if (step.send.empty())
      FScriptDue = now + step.wait;
    else
      SendFrame(step.send);
    if (FOptions.loopScript && FScriptStep == steps.size() && FScriptDue <= now) {
      // A looping script without a pause would flood the line: give others a turn.
      FScriptDue = now + 1ms;
    }
  }
}

bool TSimulator::SendBurstChunk() {
  std::string chunk;
  std::uint64_t count = 0;
  while (FBurstNext + count <= FOptions.burstCount && chunk.size() < kBurstChunk) {
    chunk += NumberFrame(FOptions.burstChannel, static_cast<double>(FBurstNext + count));
    ++count;
  }
  // The burst never drops frames on purpose: it waits for the line as long as
  // it takes (or until the receiver goes away).
  if (!FLink->Send(chunk, kSendLimit)) return false;
  FBurstNext += count;
  FFramesSent.fetch_add(count, std::memory_order_relaxed);
  if (FBurstNext > FOptions.burstCount) FReport("BURST DONE " + std::to_string(FOptions.burstCount));
  return true;
}

TSimulator::Clock::time_point TSimulator::Replay(Clock::time_point now) {
  while (!FReplayDone) {
    if (!FReplayPending) {
      FReplayBlock.clear();
      std::int64_t micros = 0;
      if (!FReplay->Next(micros, FReplayBlock)) {
        // With --loop the next pass follows the last block on the same timeline.
        if (FOptions.loopScript && FReplayBlocks > 0 && !FReplay->Failed() && FReplay->Rewind()) {
          FReplayStart += std::chrono::microseconds(FReplayMicros);
          FReplayMicros = 0;
          continue;
        }
        FReplayDone = true;
        if (FReplay->Failed()) FReport("REPLAY FAILED " + FReplay->Error());
        FReport("REPLAY DONE " + std::to_string(FReplayBlocks));
        break;
      }
      FReplayMicros = std::max(FReplayMicros, micros);  // a time that goes back is sent at once
      FReplayPending = true;
    }
    const auto due = FReplayStart + std::chrono::microseconds(FReplayMicros);
    if (due > now) return due;
    if (FLink->Send(FReplayBlock, kSendLimit)) ++FReplayBlocks;
    FReplayPending = false;
  }
  return Clock::time_point::max();
}

void TSimulator::Run(const std::atomic<bool>& stop) {
  const auto start = Clock::now();
  const auto period = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(FOptions.rate > 0 ? 1.0 / FOptions.rate : 1.0));
  auto nextSample = start;
  FScriptDue = start;
  std::string input;
  while (!stop.load(std::memory_order_relaxed)) {
    auto now = Clock::now();
    if (FOptions.duration > 0 && now - start >= std::chrono::duration<double>(FOptions.duration)) break;
    if (!FLink->PeerPresent()) {
      // Nobody has the device open: a real line would lose everything now.
      std::this_thread::sleep_for(kPollLimit);
      nextSample = Clock::now();
      continue;
    }
    if (FOptions.rate > 0 && !FOptions.channels.empty() && now >= nextSample) {
      SendSamples(std::chrono::duration<double>(now - start).count());
      nextSample += period;
      if (nextSample < now - 1s) nextSample = now + period;  // fell far behind: do not catch up
    }
    if (FOptions.script) RunScript(now);
    auto replayDue = Clock::time_point::max();
    if (FReplay && !FReplayDone) {
      if (!FReplayStarted) {  // the capture's time 0 is when somebody first listens
        FReplayStart = now;
        FReplayStarted = true;
      }
      replayDue = Replay(now);
    }
    // A chunk the line refused (a UDP receiver that went away) is tried
    // again after the next wait for input, not in a tight loop.
    const bool bursting = FBurstStarted && FBurstNext <= FOptions.burstCount && SendBurstChunk();

    auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(kPollLimit);
    now = Clock::now();
    const auto until = [&](Clock::time_point due) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - now);
      if (left < wait) wait = left.count() > 0 ? left : 0ms;
    };
    if (FOptions.rate > 0 && !FOptions.channels.empty()) until(nextSample);
    if (FOptions.script && !FScriptDone) until(FScriptDue);
    if (replayDue != Clock::time_point::max()) until(replayDue);
    if (bursting) wait = 0ms;
    if (FLink->Receive(wait, input)) {
      if (FLink->IsDatagram()) {
        FFrames->FDatagram.Feed(input.data(), input.size());
      } else {
        for (const char c : input) FFrames->FStream.Push(c);
      }
    }
  }
  FReport("SENT " + std::to_string(FramesSent()) + " RECEIVED " + std::to_string(FramesReceived()));
}
