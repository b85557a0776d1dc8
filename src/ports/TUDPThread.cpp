#include "ports/TUDPThread.h"

#include <cerrno>

#include "core/DebugLog.h"
#include "core/TCaptureWriter.h"
#include "ports/PortPolicy.h"

TUDPThread::TUDPThread(const TUDPSettings& settings, TTerminal& terminal, TTerminalSink* sink,
                       const std::atomic<bool>* terminalSource)
    : FSettings(settings), FAssembler(terminal, sink, terminalSource) {}

TUDPThread::~TUDPThread() { Stop(); }

bool TUDPThread::OpenDevice() {
  FBindFailed = false;
  FSocket = std::make_unique<TUDPBlockSocket>();
  if (!FSocket->Bind(FSettings.FLocalIp, FSettings.FLocalPort)) {
    FOpenErrorText = "UDP:Bind fehlgeschlagen;" + FSocket->LastErrorText();
    FBindFailed = true;
    SetLastError(FSocket->LastError());
    return false;
  }
  DebugLog("UDP:Bind erfolgreich");
  if (!FSocket->Connect(FSettings.FClientIp, FSettings.FClientPort)) {
    FOpenErrorText = "UDP:Connect fehlgeschlagen;" + FSocket->LastErrorText();
    SetLastError(FSocket->LastError());
    return false;
  }
  FBatch = std::make_unique<TUDPBlockSocket::TBatch>();
  SetLastError(kPortOk);
  return true;
}

void TUDPThread::ReceiveRound() {
  // The first receive may wait one time-out; the batches that are already
  // there follow without waiting. Each batch is decoded under one acquisition
  // of the decoder lock. With a wake descriptor a queued frame or a stop ends
  // the wait, so a quiet line waits kIdleReadTimeoutMs and wakes the CPU
  // seldom.
  const int wake = WakeFd();
  int timeout = wake >= 0 ? kIdleReadTimeoutMs : kReadTimeoutMs;
  for (int i = 0; i < kMaxBatchesPerRound && !StopRequested(); ++i) {
    const std::size_t count = FSocket->ReceiveBatch(*FBatch, timeout, wake);
    if (FSocket->DroppedDatagrams() != FDropped.load(std::memory_order_relaxed)) {
      FDropped.store(FSocket->DroppedDatagrams(), std::memory_order_relaxed);
      DebugLog("UDP: datagram of a foreign host dropped; dropped so far: ", FSocket->DroppedDatagrams());
    }
    if (count == 0 && FSocket->LastError() != kPortForeignSender) {
      TakeWake();  // the loop writes what is queued next
      return;      // time-out, wake or error: poll again
    }
    if (count > 0) NoteBlock();
    if (TCaptureWriter* capture = Capture()) capture->AddBatch(FBatch->Datagrams(), count);
    FAssembler.FeedBatch(FBatch->Datagrams(), count);
    timeout = 0;
  }
}

void TUDPThread::WriteFrame(const std::string& frame) {
  if (!FSocket->Send(frame)) DebugLog("UDP: send failed; ", FSocket->LastErrorText());
  DebugLog("TUDPThread.Send");
}

void TUDPThread::CloseDevice() {
  if (FSocket) FSocket->Close();
  FSocket.reset();
}

bool TUDPThread::WaitForDeviceAtOpen(int code) const {
  // The local address is not there yet (the network is not up).
  return FBindFailed && code == EADDRNOTAVAIL;
}
