/*
 * Implements the replay port: file, speed and loop are section entries, and each Connect builds a
 * TReplayThread from a copy of them. While a thread exists, every read-out asks it. Otherwise the
 * read-outs come from FLast, a snapshot that ThreadEnded takes and MakeThread resets, so they
 * survive a disconnect but not the next connect.
 */
#include "ports/TReplayPort.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/DebugLog.h"
#include "core/TCaptureReplay.h"
#include "ports/PortText.h"
#include "ports/TReplayThread.h"
#include "project/FLEntries.h"
#include "project/ProjectPaths.h"

namespace {
// Ports constructed before DeclareSection runs keep a null section, because the constructor copies
// whatever pointer is here at that moment.
const TFLSet* ReplayPortSection = nullptr;  // declared once at start-up
}

TReplayPort::TReplayPort() { FSection = ReplayPortSection; }

void TReplayPort::DeclareSection(TFLSet& set) {
  // Loading goes through the setters, so a speed read from a project is clamped by SetSpeed like
  // one typed in.
  set.Add<TFLEString>("file", &TReplayPort::File, &TReplayPort::SetFile);
  set.Add<TFLEReal>("speed", &TReplayPort::Speed, &TReplayPort::SetSpeed);
  set.Add<TFLEBool>("loop", &TReplayPort::Loop, &TReplayPort::SetLoop);
  ReplayPortSection = &set;
}

void TReplayPort::SetSpeed(double speed) noexcept { FSpeed = TCaptureReplay::ClampSpeed(speed); }

std::unique_ptr<TReceiveThread> TReplayPort::MakeThread(const TPortLink& link) {
  // Cleared so that a failed connect shows nothing: with Ran false and no connection, ProgressText
  // returns empty.
  FLast = TLast{};
  // The path is made absolute here, at connect time, so a rebased or moved project resolves the
  // file afresh; later edits reach only the next thread.
  const TReplaySettings settings{MakeAbsolute(FFile), FSpeed, FLoop};
  return std::make_unique<TReplayThread>(settings, link.Terminal, link.Sink, TerminalSourceFlag());
}

std::string TReplayPort::FailureText(const TReceiveThread& thread) const {
  // Valid because MakeThread is the only source of this port's threads.
  const auto& replay = static_cast<const TReplayThread&>(thread);
  DebugLog("Wiedergabe: ", replay.OpenErrorText());
  // An empty file name gets its own message rather than whatever the reader reported.
  if (FFile.empty()) return PortText(QCoreApplication::translate("TReplayPort", "Die Wiedergabe hat keine Datei."));
  return replay.OpenErrorText();
}

void TReplayPort::ThreadEnded(const TReceiveThread& thread) {
  const auto& replay = static_cast<const TReplayThread&>(thread);
  // Ran set to true lets ProgressText keep showing the last position or "beendet" after the
  // disconnect.
  FLast = {true,
           replay.PositionMicros(),
           replay.Fraction(),
           replay.Finished(),
           replay.SentFrames(),
           replay.SkippedLines(),
           replay.LastProblem()};
}

TCaptureKind TReplayPort::CaptureKind(const TReceiveThread& thread) const {
  return static_cast<const TReplayThread&>(thread).Kind();
}

void TReplayPort::RebaseFileNames(const TRebase& rebase) {
  TOVPort::RebaseFileNames(rebase);
  // An empty name is not rebased, so it still counts as "no file" in FailureText.
  if (!FFile.empty()) FFile = rebase(FFile);
}

void TReplayPort::SetPaused(bool paused) {
  // Without a thread this does nothing; the pause is not stored, so the next connection starts
  // running.
  if (TReplayThread* thread = ThreadAs<TReplayThread>()) thread->SetPaused(paused);
}

bool TReplayPort::Paused() const noexcept {
  const TReplayThread* thread = ThreadAs<TReplayThread>();
  return thread != nullptr && thread->Paused();
}

std::int64_t TReplayPort::PositionMicros() const noexcept {
  const TReplayThread* thread = ThreadAs<TReplayThread>();
  return thread != nullptr ? thread->PositionMicros() : FLast.Position;
}

double TReplayPort::Fraction() const noexcept {
  const TReplayThread* thread = ThreadAs<TReplayThread>();
  return thread != nullptr ? thread->Fraction() : FLast.Fraction;
}

bool TReplayPort::Finished() const noexcept {
  const TReplayThread* thread = ThreadAs<TReplayThread>();
  return thread != nullptr ? thread->Finished() : FLast.Finished;
}

std::uint64_t TReplayPort::SentFrames() const noexcept {
  const TReplayThread* thread = ThreadAs<TReplayThread>();
  return thread != nullptr ? thread->SentFrames() : FLast.Sent;
}

std::uint64_t TReplayPort::SkippedLines() const noexcept {
  const TReplayThread* thread = ThreadAs<TReplayThread>();
  return thread != nullptr ? thread->SkippedLines() : FLast.Skipped;
}

std::string TReplayPort::LastProblem() const {
  const TReplayThread* thread = ThreadAs<TReplayThread>();
  return thread != nullptr ? thread->LastProblem() : FLast.Problem;
}

std::string TReplayPort::ProgressText() const {
  if (!Connected() && !FLast.Ran) return {};
  if (Finished()) return PortText(QCoreApplication::translate("TReplayPort", "Wiedergabe beendet"));
  char text[64];
  const double seconds = static_cast<double>(PositionMicros()) / 1e6;
  // The fraction is clamped and floored: 0.999 gives 99, never 100 early. With 12345678 µs it
  // prints "12.3 s (99 %)", which becomes "12,3 s (99 %)" below.
  const int percent = static_cast<int>(std::floor(std::clamp(Fraction(), 0.0, 1.0) * 100.0));
  std::snprintf(text, sizeof text, "%.1f s (%d %%)", seconds, percent);
  std::string shown = text;
  // The box speaks German: a decimal comma.
  for (char& c : shown)
    if (c == '.') c = ',';
  if (Paused()) return PortText(QCoreApplication::translate("TReplayPort", "%1 angehalten"), shown);
  return shown;
}
