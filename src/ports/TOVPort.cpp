#include "ports/TOVPort.h"

#include <algorithm>

#include "core/DebugLog.h"
#include "core/TTerminal.h"
#include "ports/TPortBoxHost.h"
#include "ports/TPortErrorReporter.h"

namespace {

// Module state of the port list; GUI thread only.
struct TPortListState {
  TPtrList<TOVPort> FPorts;
  TTerminal* FTerminal = nullptr;
  TTerminalSink* FSink = nullptr;
  TPortBoxHost* FHost = nullptr;
  bool FDeletingAll = false;
  std::string FLastConnectFailure;
};

TPortListState& State() {
  static TPortListState state;
  return state;
}

}  // namespace

TOVPort::TOVPort() { State().FPorts.push_back(this); }

TOVPort::~TOVPort() {
  TPortListState& state = State();
  std::erase(state.FPorts, this);
  DebugLog("Remaining Ports:", state.FPorts.size());
  if (state.FHost != nullptr && !state.FDeletingAll) state.FHost->PortsChanged();
}

void TOVPort::CreatePortBox() {
  TPortBoxHost* host = State().FHost;
  if (host == nullptr) return;
  FPortBox = host->CreateBox(*this);
  host->PortsChanged();
}

void TOVPort::FreePortBox() noexcept { FPortBox.reset(); }

bool TOVPort::ConnectAll() {
  const TPtrList<TOVPort>& ports = State().FPorts;
  DebugLog("TOVPort.ConnectAll");
  DebugLog("Ports:", ports.size());
  State().FLastConnectFailure.clear();
  for (TOVPort* port : ports) {
    port->Connect();
    if (!port->Connected()) {
      State().FLastConnectFailure = port->ConnectFailure();
      DisconnectAll();
      return false;
    }
  }
  return true;
}

const std::string& TOVPort::LastConnectFailure() noexcept { return State().FLastConnectFailure; }

unsigned long long TOVPort::TotalDroppedDatagrams() {
  unsigned long long total = 0;
  for (const TOVPort* port : State().FPorts) total += port->DroppedDatagrams();
  return total;
}

void TOVPort::DisconnectAll() {
  DebugLog("TOVPort.DisconnectAll");
  for (TOVPort* port : State().FPorts) port->Disconnect();
}

void TOVPort::StartAll() {
  for (TOVPort* port : State().FPorts) port->StartThread();
}

bool TOVPort::AnyPortLost() {
  const TPtrList<TOVPort>& ports = State().FPorts;
  return std::any_of(ports.begin(), ports.end(), [](const TOVPort* port) { return port->IsLost(); });
}

void TOVPort::SendAll(std::string_view frame) {
  for (TOVPort* port : State().FPorts) port->Send(frame);
}

void TOVPort::DeleteAllPorts() {
  TPortListState& state = State();
  if (state.FHost != nullptr) state.FHost->BeforeDeleteAll();
  state.FDeletingAll = true;
  while (!state.FPorts.empty()) delete state.FPorts.back();  // each destructor leaves the list
  state.FDeletingAll = false;
  if (state.FHost != nullptr) state.FHost->PortsChanged();
}

void TOVPort::MovePort(TOVPort* port, int index) {
  TPortListState& state = State();
  const auto it = std::find(state.FPorts.begin(), state.FPorts.end(), port);
  if (it == state.FPorts.end() || index < 0) return;
  state.FPorts.erase(it);
  const auto place = std::min(static_cast<std::size_t>(index), state.FPorts.size());
  state.FPorts.insert(state.FPorts.begin() + static_cast<std::ptrdiff_t>(place), port);
  if (state.FHost != nullptr) state.FHost->PortsChanged();
}

void TOVPort::SelectTerminalPort(int n) {
  const TPtrList<TOVPort>& ports = State().FPorts;
  for (std::size_t i = 0; i < ports.size(); ++i)
    ports[i]->SetTerminalSource(n > 0 && i + 1 == static_cast<std::size_t>(n));
}

const TPtrList<TOVPort>& TOVPort::Ports() noexcept { return State().FPorts; }

std::vector<TFLStoredObject> TOVPort::StoredPorts() {
  std::vector<TFLStoredObject> stored;
  for (const TOVPort* port : State().FPorts) stored.push_back({port, port->FSection});
  return stored;
}

void TOVPort::AttachTerminal(TTerminal& terminal, TTerminalSink* sink) {
  DetachTerminal();
  State().FTerminal = &terminal;
  State().FSink = sink;
  terminal.SetSendHook([](std::string_view frame) { SendAll(frame); });
}

void TOVPort::DetachTerminal() {
  TPortListState& state = State();
  if (state.FTerminal != nullptr) state.FTerminal->SetSendHook(nullptr);
  state.FTerminal = nullptr;
  state.FSink = nullptr;
}

void TOVPort::SetTerminalSink(TTerminalSink* sink) noexcept { State().FSink = sink; }

TTerminal* TOVPort::Terminal() noexcept { return State().FTerminal; }

TTerminalSink* TOVPort::TerminalSink() noexcept { return State().FSink; }

void TOVPort::SetPortBoxHost(TPortBoxHost* host) noexcept { State().FHost = host; }

void TOVPort::SetLastErrorHandler(std::function<void(const std::string& message)> handler) {
  TPortErrorReporter::SetHandler(std::move(handler));
}
