/*
 * Owns the ports in order and keeps each port's terminal-source flag matched to its position. It
 * passes every frame the terminal sends to all ports. The constructor makes the shared message
 * target from the events and installs the terminal's send hook; the destructor removes the hook
 * before it deletes the ports. ConnectAll connects all ports or none, and StartAll releases their
 * receive threads afterwards. The totals add up the per-port counters.
 */
#include "ports/TPortList.h"

#include <algorithm>

#include "core/DebugLog.h"
#include "core/TTerminal.h"
#include "ports/TPortEvents.h"

TPortList::TPortList(TTerminal& terminal, TPortEvents* events) : FTerminal(terminal), FEvents(events) {
  // Without events no target is made, so port messages reach only the trace.
  if (FEvents != nullptr)
    FMessages = TPortErrorReporter::MakeTarget([events](const std::string& text) { events->PortMessage(text); });
  // The hook captures this; the destructor clears it first so the terminal never calls a destroyed
  // list.
  FTerminal.SetSendHook([this](std::string_view frame) { SendAll(frame); });
}

TPortList::~TPortList() {
  FTerminal.SetSendHook(nullptr);
  Clear();
}

TOVPort& TPortList::Add(std::unique_ptr<TOVPort> port) {
  TOVPort& added = *port;
  FPorts.push_back(std::move(port));
  // The flag depends on position, so every change to the order is followed by reapplying it.
  ApplyTerminalPort();
  emit Added(&added);
  return added;
}

void TPortList::Remove(TOVPort* port) {
  const auto it = std::find_if(FPorts.begin(), FPorts.end(), [port](const auto& p) { return p.get() == port; });
  if (it == FPorts.end()) return;
  // The port is disconnected before it is destroyed, as its destructor expects.
  port->Disconnect();  // while the kind is whole
  // The owning pointer lives until the function returns, so receivers of Removed still get a live
  // port.
  std::unique_ptr<TOVPort> owned = std::move(*it);
  FPorts.erase(it);
  ApplyTerminalPort();
  DebugLog("Remaining Ports:", FPorts.size());
  emit Removed(port);
}

void TPortList::Clear() {
  while (!FPorts.empty()) Remove(FPorts.back().get());
}

void TPortList::Move(TOVPort* port, int index) {
  const auto it = std::find_if(FPorts.begin(), FPorts.end(), [port](const auto& p) { return p.get() == port; });
  if (it == FPorts.end() || index < 0) return;
  std::unique_ptr<TOVPort> owned = std::move(*it);
  FPorts.erase(it);
  // With 3 ports, moving the first to index 10 leaves 2 after the erase, so it lands at place 2,
  // the end.
  const auto place = std::min(static_cast<std::size_t>(index), FPorts.size());
  FPorts.insert(FPorts.begin() + static_cast<std::ptrdiff_t>(place), std::move(owned));
  ApplyTerminalPort();
  emit Moved(port);
}

void TPortList::NoteSettingsChanged(TOVPort* port) {
  // Ports not in the list are ignored.
  if (IndexOf(port) >= 0) emit SettingsChanged(port);
}

int TPortList::IndexOf(const TOVPort* port) const noexcept {
  for (std::size_t i = 0; i < FPorts.size(); ++i)
    if (FPorts[i].get() == port) return static_cast<int>(i);
  return -1;
}

std::vector<TOVPort*> TPortList::Ports() const {
  std::vector<TOVPort*> ports;
  ports.reserve(FPorts.size());
  for (const auto& port : FPorts) ports.push_back(port.get());
  return ports;
}

std::vector<TFLStoredObject> TPortList::StoredPorts() const {
  std::vector<TFLStoredObject> stored;
  for (const auto& port : FPorts) stored.push_back({port.get(), port->Section()});
  return stored;
}

// The link is built fresh on each call from the list's current sink, events, target and password
// source.
TPortLink TPortList::Link() const { return TPortLink{FTerminal, FSink, FEvents, FMessages, FPasswords}; }

bool TPortList::ConnectAll() {
  DebugLog("TOVPort.ConnectAll");
  DebugLog("Ports:", FPorts.size());
  FLastConnectFailure.clear();
  const TPortLink link = Link();
  for (const auto& port : FPorts) {
    // Ports connect in list order. The first failure records its text and disconnects every port,
    // including its own failed thread. Threads are started only through StartAll after success.
    port->Connect(link);
    if (!port->Connected()) {
      FLastConnectFailure = port->ConnectFailure();
      DisconnectAll();
      return false;
    }
  }
  return true;
}

void TPortList::DisconnectAll() {
  DebugLog("TOVPort.DisconnectAll");
  for (const auto& port : FPorts) port->Disconnect();
}

void TPortList::StartAll() {
  for (const auto& port : FPorts) port->StartThread();
}

bool TPortList::AnyPortLost() const {
  return std::any_of(FPorts.begin(), FPorts.end(), [](const auto& port) { return port->IsLost(); });
}

void TPortList::SendAll(std::string_view frame) {
  for (const auto& port : FPorts) port->Send(frame);
}

const TOVPort* TPortList::FirstWaitingPort() const {
  for (const auto& port : FPorts)
    if (port->Waiting()) return port.get();
  return nullptr;
}

unsigned long long TPortList::TotalReconnections() const {
  unsigned long long total = 0;
  // Counts come from the live thread or the count saved after Disconnect.
  for (const auto& port : FPorts) total += port->Reconnections();
  return total;
}

unsigned long long TPortList::TotalDroppedDatagrams() const {
  unsigned long long total = 0;
  for (const auto& port : FPorts) total += port->DroppedDatagrams();
  return total;
}

unsigned long long TPortList::TotalDroppedSends() const {
  unsigned long long total = 0;
  for (const auto& port : FPorts) total += port->DroppedSends();
  return total;
}

void TPortList::SelectTerminalPort(int n) {
  // n counts from 1. With n = 2 only the second port's flag is set; 0 or less selects none.
  FTerminalPort = n;
  ApplyTerminalPort();
}

void TPortList::ApplyTerminalPort() {
  for (std::size_t i = 0; i < FPorts.size(); ++i)
    FPorts[i]->SetTerminalSource(FTerminalPort > 0 && i + 1 == static_cast<std::size_t>(FTerminalPort));
}
