/*
 * Treats a capture file as the device. The first OpenDevice opens it and starts the replay
 * timeline; later opens after a loss only reopen it. ReceiveRound feeds due blocks to the decoder
 * and sleeps until the next one is due. Written frames are only counted. Closing pauses the
 * timeline, so a file that vanishes and returns continues where it stopped.
 */
#include "ports/TReplayThread.h"

#include <algorithm>
#include <cerrno>

#include "core/DebugLog.h"
#include "ports/PortPolicy.h"
#include "ports/PortText.h"

TReplayThread::TReplayThread(const TReplaySettings& settings, TTerminal& terminal, TTerminalSink* sink,
                             const std::atomic<bool>* terminalSource)
    : FSettings(settings), FReplay(terminal, sink, terminalSource) {
  // Runs on the replay thread; the lock exists because LastProblem is read from the GUI thread.
  FReplay.Reader().SetProblemHandler([this](const TCaptureProblem& problem) {
    std::string text = "Zeile " + std::to_string(problem.Line) + ": " + problem.Reason;
    DebugLog("Replay: line skipped; ", text);
    if (!FProblemReported) {
      // Once per connection: a capture with many bad lines is one message.
      FProblemReported = true;
      ReportText(PortText(
          QCoreApplication::translate("TReplayPort", "Mitschnitt „%1“: Zeile %2: %3 – die Zeile wird übersprungen."),
          FSettings.FPath, std::to_string(problem.Line), problem.Reason));
    }
    std::lock_guard<std::mutex> lock(FProblemLock);
    FLastProblem = std::move(text);
  });
}

TReplayThread::~TReplayThread() { Stop(); }

std::string TReplayThread::LastProblem() const {
  std::lock_guard<std::mutex> lock(FProblemLock);
  return FLastProblem;
}

bool TReplayThread::OpenDevice() {
  TCaptureReader& reader = FReplay.Reader();
  // FStarted separates the first open from reconnect attempts made by RetryOpen.
  if (FStarted ? !reader.Reopen() : !reader.Open(FSettings.FPath)) {
    FOpenErrorText = reader.Error();
    // A reader failure without its own code still yields a nonzero error, kPortBadSetting.
    SetLastError(reader.ErrorCode() != 0 ? reader.ErrorCode() : kPortBadSetting);
    return false;
  }
  // Only the first successful open starts the timeline; a reopen keeps the position.
  if (!FStarted) {
    FKind = reader.Kind();
    FReplay.SetCapture(Capture());
    FReplay.Start(FSettings.FSpeed, FSettings.FLoop, TCaptureReplay::Clock::now());
    FStarted = true;
  }
  SetLastError(kPortOk);
  return true;
}

void TReplayThread::ReceiveRound() {
  const auto now = TCaptureReplay::Clock::now();
  const bool pause = Paused();
  // Pause requests from the GUI are applied here, on this thread, at the start of each round.
  if (pause && !FReplay.Paused()) FReplay.Pause(now);
  if (!pause && FReplay.Paused()) FReplay.Resume(now);
  const std::uint64_t fedBefore = FReplay.BlocksFed();
  const auto wait = FReplay.Feed(now);
  // A replayed block counts as received; a replay held or at its end is not
  // a silent device.
  if (FReplay.BlocksFed() != fedBefore || pause || FReplay.Finished()) NoteBlock();
  FSkipped.store(FReplay.Reader().SkippedLines(), std::memory_order_relaxed);
  if (FReplay.Reader().Failed()) {
    DebugLog("Replay: read failed; ", FReplay.Reader().Error());
    MarkLost(FReplay.Reader().ErrorCode() != 0 ? FReplay.Reader().ErrorCode() : kPortFailed);
    return;
  }
  // Sleeps until the next block is due, but at most kReadTimeoutMs, so queued sends and pause
  // changes wait no longer; Stop ends the wait early.
  WaitUnlessStopped(std::min<TCaptureReplay::Clock::duration>(wait, std::chrono::milliseconds(kReadTimeoutMs)));
}

void TReplayThread::WriteFrame(const std::string&) { FSent.fetch_add(1, std::memory_order_relaxed); }

void TReplayThread::CloseDevice() {
  // A file that went away holds the timeline until it is back.
  if (FStarted) FReplay.Pause(TCaptureReplay::Clock::now());
  FReplay.Reader().Close();
}

// With reconnect on, a file that is missing at connect makes the thread wait and retry every
// kRetryPeriod; the connect counts as made.
bool TReplayThread::WaitForDeviceAtOpen(int code) const { return code == ENOENT; }
