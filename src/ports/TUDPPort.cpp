#include "ports/TUDPPort.h"

#include "core/DebugLog.h"
#include "core/TTerminal.h"
#include "ports/PortPolicy.h"
#include "ports/TUDPThread.h"
#include "project/FLEntries.h"

namespace {
const TFLSet* UdpPortSection = nullptr;  // declared once at start-up
}

TUDPPort::TUDPPort() {
  FSection = UdpPortSection;
  CreatePortBox();
}

TFLSet& TUDPPort::DeclareSection(TFLSetList& sets) {
  TFLSet& set = sets.Add("OVUDPPORT", []() -> TFLObject* { return new TUDPPort; });
  set.Add<TFLEString>("ip", &TUDPPort::LocalIp, &TUDPPort::SetLocalIp);
  set.Add<TFLEString>("port", &TUDPPort::LocalPort, &TUDPPort::SetLocalPort);
  set.Add<TFLEString>("clientIp", &TUDPPort::ClientIp, &TUDPPort::SetClientIp);
  set.Add<TFLEString>("clientPort", &TUDPPort::ClientPort, &TUDPPort::SetClientPort);
  UdpPortSection = &set;
  return set;
}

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
  FConnectFailure.clear();
  TTerminal* terminal = Terminal();
  if (terminal == nullptr) return;
  const TUDPSettings settings{FLocalIp, FLocalPort, FClientIp, FClientPort};
  FThread = std::make_unique<TUDPThread>(settings, *terminal, TerminalSink(), TerminalSourceFlag());
  FConnected = FThread->Open();
  if (FConnected) {
    DebugLog("UDP:Connect erfolgreich");
    return;
  }
  DebugLog(FThread->OpenErrorText());
  const std::string address = FThread->BindFailed() ? FLocalIp + ":" + FLocalPort : FClientIp + ":" + FClientPort;
  FConnectFailure = OpenFailureText(address, FThread->LastError(), std::string());
}

unsigned long long TUDPPort::DroppedDatagrams() const {
  return FDroppedBefore + (FThread ? FThread->DroppedDatagrams() : 0);
}

void TUDPPort::Disconnect() {
  FConnected = false;
  if (!FThread) return;
  FThread->Stop();
  FDroppedBefore += FThread->DroppedDatagrams();
  FThread.reset();
}

void TUDPPort::StartThread() {
  if (FThread) FThread->Release();
}

void TUDPPort::Send(std::string_view frame) {
  DebugLog("TUDPPort.Send");
  if (FConnected && FThread) FThread->Send(frame);
}
