/*
 * Links the UDP port's four stored address texts to its receive thread and to the saved project
 * section. MakeThread copies the settings into a new TUDPThread at each connect. FailureText reads
 * the failed thread to pick the end to name. Dropped datagrams of ended threads are summed into
 * FDroppedBefore, so the total survives reconnects.
 */
#include "ports/TUDPPort.h"

#include "core/DebugLog.h"
#include "ports/PortPolicy.h"
#include "ports/TUDPThread.h"
#include "project/FLEntries.h"

namespace {
// Stays null until DeclareSection runs, so a port made before that has a null section.
const TFLSet* UdpPortSection = nullptr;  // declared once at start-up
}

TUDPPort::TUDPPort() { FSection = UdpPortSection; }

void TUDPPort::DeclareSection(TFLSet& set) {
  set.Add<TFLEString>("ip", &TUDPPort::LocalIp, &TUDPPort::SetLocalIp);
  set.Add<TFLEString>("port", &TUDPPort::LocalPort, &TUDPPort::SetLocalPort);
  set.Add<TFLEString>("clientIp", &TUDPPort::ClientIp, &TUDPPort::SetClientIp);
  set.Add<TFLEString>("clientPort", &TUDPPort::ClientPort, &TUDPPort::SetClientPort);
  UdpPortSection = &set;
}

std::unique_ptr<TReceiveThread> TUDPPort::MakeThread(const TPortLink& link) {
  const TUDPSettings settings{FLocalIp, FLocalPort, FClientIp, FClientPort};
  return std::make_unique<TUDPThread>(settings, link.Terminal, link.Sink, TerminalSourceFlag());
}

std::string TUDPPort::FailureText(const TReceiveThread& thread) const {
  const auto& udp = static_cast<const TUDPThread&>(thread);
  DebugLog(udp.OpenErrorText());
  const std::string address = udp.BindFailed() ? FLocalIp + ":" + FLocalPort : FClientIp + ":" + FClientPort;
  return OpenFailureText(address, udp.LastError(), std::string());
}

void TUDPPort::ThreadEnded(const TReceiveThread& thread) {
  // Taken before the thread goes away, since DroppedDatagrams can then only count the current
  // thread.
  FDroppedBefore += static_cast<const TUDPThread&>(thread).DroppedDatagrams();
}

unsigned long long TUDPPort::DroppedDatagrams() const {
  const TUDPThread* thread = ThreadAs<TUDPThread>();
  return FDroppedBefore + (thread != nullptr ? thread->DroppedDatagrams() : 0);
}
