/*
 * Implements the part of a port that is the same for every kind. Connect builds the kind's receive
 * thread through MakeThread, gives it the link's hooks, message target and capture writer, opens
 * the device, and then starts the capture while the thread is still held. StartThread releases the
 * thread. Disconnect stops the thread, saves its reconnection count, lets the kind keep counters
 * through ThreadEnded, destroys it and only then stops the capture. The status queries read the
 * live thread while there is one, and otherwise give zero, empty text or the saved count.
 */
#include "ports/TOVPort.h"

#include <algorithm>
#include <chrono>

#include "core/DebugLog.h"
#include "core/TTerminal.h"
#include "ports/PortPolicy.h"
#include "ports/PortText.h"
#include "ports/TPortEvents.h"
#include "ports/TReceiveThread.h"

TOVPort::~TOVPort() = default;

void TOVPort::Connect(const TPortLink& link) {
  if (FConnected) {
    DebugLog(TraceName(), ": Verbindung ist bereits vorhanden");
    return;
  }
  // After a failed open FConnected is false but FThread still holds that thread, so it must be
  // stopped before a new one replaces it.
  Disconnect();  // the thread of an earlier failed connect
  FConnectFailure.clear();
  FReconnections = 0;
  FTerminal = &link.Terminal;
  FThread = MakeThread(link);
  FThread->SetReconnect(FReconnect);
  if (TPortEvents* events = link.Events) {
    FThread->SetResumeHook([events] { events->DeviceResumed(); });
    FThread->SetWaitHook([events] { events->DeviceWaiting(); });
  }
  FThread->SetMessageTarget(link.Messages);
  FThread->SetCapture(FCapture.Writer());
  FConnected = FThread->Open();
  // FailureText is asked while the failed thread still exists; that thread is kept until the next
  // Connect or Disconnect.
  if (!FConnected) FConnectFailure = FailureText(*FThread);
  // The thread waits for StartThread, so the capture misses no block.
  if (FConnected) {
    // The capture starts only after a successful open and before StartThread releases the thread,
    // so the writer is running when the first block arrives. A refusal is only reported and never
    // fails the connection.
    const std::string refusal =
        FCapture.Start(CaptureKind(*FThread), std::string(TraceName()) + " " + DeviceName(), link.Messages);
    if (!refusal.empty() && link.Events != nullptr) link.Events->PortMessage(refusal);
  }
  DebugLog(TraceName(), FConnected ? ": Verbindung erfolgreich" : ": Verbindung konnte nicht hergestellt werden");
}

void TOVPort::Disconnect() {
  FConnected = false;
  if (!FThread) return;
  FThread->Stop();
  // The count is copied before the thread is destroyed, so Reconnections() still answers after
  // Disconnect.
  FReconnections = FThread->Reconnections();
  ThreadEnded(*FThread);
  FThread.reset();
  FTerminal = nullptr;
  // The capture stops after the thread has ended, so no block reaches a closed writer.
  FCapture.Stop();
}

void TOVPort::RebaseFileNames(const TRebase& rebase) {
  if (!CaptureFile().empty()) SetCaptureFile(rebase(CaptureFile()));
}

TTargetWriter::TRequest TOVPort::WriteRequest() const {
  return FCapture.Request(
      PortText(QCoreApplication::translate("TOVPort", "Mitschnitt von %1 %2"), TraceName(), DeviceName()));
}

// For example, -3 becomes 0 and 100000 becomes 86400.
void TOVPort::SetSilence(std::int32_t seconds) noexcept { FSilence = std::clamp(seconds, 0, kMaxSilence); }

std::int64_t TOVPort::SilentSeconds() const noexcept {
  // While the device is away (Waiting), the gap does not count as silence.
  if (FSilence <= 0 || !FConnected || !FThread || Waiting()) return 0;
  const auto quiet = std::chrono::steady_clock::now() - FThread->LastBlockTime();
  const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(quiet).count();
  // With FSilence 5, a gap of 3 s gives 0 and a gap of 7 s gives 7.
  return seconds >= FSilence ? seconds : 0;
}

std::string TOVPort::SilenceText() const {
  const std::int64_t seconds = SilentSeconds();
  if (seconds == 0) return std::string();
  return PortText(QCoreApplication::translate("TOVPort", "Keine Daten von %1 seit %2 s"), DeviceName(),
                  std::to_string(seconds));
}

std::string TOVPort::WaitingCaption() const {
  return PortText(QCoreApplication::translate("TOVPort", "Warte auf Gerät …"));
}

bool TOVPort::Waiting() const noexcept { return FConnected && FThread && FThread->Waiting(); }

unsigned long long TOVPort::Reconnections() const noexcept {
  return FThread ? FThread->Reconnections() : FReconnections;
}

std::string TOVPort::WaitingText() const {
  return Waiting() ? ::WaitingText(DeviceName(), FThread->WaitCause()) : std::string();
}

void TOVPort::StartThread() {
  if (FThread) FThread->Release();
}

// A lost device counts only while the terminal is connected.
bool TOVPort::IsLost() const { return FTerminal != nullptr && FTerminal->IsConnected() && FThread && FThread->Lost(); }

void TOVPort::Send(std::string_view frame) {
  DebugLog(TraceName(), ".Send");
  if (FConnected && FThread) FThread->Send(frame);
}
