#include "ports/TUDPThread.h"

#include <cerrno>

#include "core/DebugLog.h"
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
  FBuffer.resize(TUDPBlockSocket::kMaxDatagram);
  SetLastError(kPortOk);
  return true;
}

void TUDPThread::ReceiveRound() {
  // The first receive may wait one time-out; the datagrams that are already
  // there follow without waiting.
  int timeout = kReadTimeoutMs;
  for (int i = 0; i < kMaxDatagramsPerRound && !StopRequested(); ++i) {
    const long long size = FSocket->Receive(FBuffer.data(), FBuffer.size(), timeout);
    if (size < 0 && FSocket->LastError() == kPortForeignSender) {
      FDropped.store(FSocket->DroppedDatagrams(), std::memory_order_relaxed);
      DebugLog("UDP: datagram of a foreign host dropped; dropped so far: ", FSocket->DroppedDatagrams());
      timeout = 0;
      continue;
    }
    if (size < 0) return;  // time-out or error: the next round polls again
    FAssembler.Feed(FBuffer.data(), static_cast<std::size_t>(size));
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
