#include "TUDPPort.h"

#include "DebugLog.h"
#include "TTerminal.h"
#include "TUDPThread.h"

TUDPPort::TUDPPort() { CreatePortBox(); }

TUDPPort::~TUDPPort() {
  Disconnect();
  FreePortBox();
}

void TUDPPort::Connect() {
  if (FConnected) {
    DebugLog("UDP: Verbindung ist bereits vorhanden");
    return;
  }
  Disconnect();  // the thread of an earlier failed connect
  TTerminal* terminal = Terminal();
  if (terminal == nullptr) return;
  const TUDPSettings settings{FLocalIp, FLocalPort, FClientIp, FClientPort};
  FThread = std::make_unique<TUDPThread>(settings, *terminal, TerminalSink(), TerminalSourceFlag());
  FConnected = FThread->Open();
  if (FConnected)
    DebugLog("UDP:Connect erfolgreich");
  else
    DebugLog(FThread->OpenErrorText());
}

void TUDPPort::Disconnect() {
  FConnected = false;
  if (!FThread) return;
  FThread->Stop();
  FThread.reset();
}

void TUDPPort::StartThread() {
  if (FThread) FThread->Release();
}

void TUDPPort::Send(std::string_view frame) {
  DebugLog("TUDPPort.Send");
  if (FConnected && FThread) FThread->Send(frame);
}
