#include "ports/TUDPPort.h"

#include "core/DebugLog.h"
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
  set.Add<TFLEBool, TUDPPort>("reconnect", &TUDPPort::Reconnect, &TUDPPort::SetReconnect);
  UdpPortSection = &set;
  return set;
}

TUDPPort::~TUDPPort() {
  Disconnect();
  FreePortBox();
}

std::unique_ptr<TReceiveThread> TUDPPort::MakeThread(TTerminal& terminal, TTerminalSink* sink) {
  const TUDPSettings settings{FLocalIp, FLocalPort, FClientIp, FClientPort};
  return std::make_unique<TUDPThread>(settings, terminal, sink, TerminalSourceFlag());
}

std::string TUDPPort::FailureText(const TReceiveThread& thread) const {
  const auto& udp = static_cast<const TUDPThread&>(thread);
  DebugLog(udp.OpenErrorText());
  const std::string address = udp.BindFailed() ? FLocalIp + ":" + FLocalPort : FClientIp + ":" + FClientPort;
  return OpenFailureText(address, udp.LastError(), std::string());
}

void TUDPPort::ThreadEnded(const TReceiveThread& thread) {
  FDroppedBefore += static_cast<const TUDPThread&>(thread).DroppedDatagrams();
}

unsigned long long TUDPPort::DroppedDatagrams() const {
  const TUDPThread* thread = ThreadAs<TUDPThread>();
  return FDroppedBefore + (thread != nullptr ? thread->DroppedDatagrams() : 0);
}
