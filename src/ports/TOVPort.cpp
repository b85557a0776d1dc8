#include "ports/TOVPort.h"

#include <algorithm>

#include "core/DebugLog.h"
#include "core/TTerminal.h"
#include "ports/PortPolicy.h"
#include "ports/TPortBoxHost.h"
#include "ports/TPortErrorReporter.h"
#include "ports/TReceiveThread.h"

namespace {

// Module state of the port list; GUI thread only.
struct TPortListState {
  TPtrList<TOVPort> FPorts;
  TTerminal* FTerminal = nullptr;
  TTerminalSink* FSink = nullptr;
  TPortBoxHost* FHost = nullptr;
  std::function<void()> FResumeHook;
  std::function<void()> FWaitHook;
  bool FDeletingAll = false;
  std::string FLastConnectFailure;
  // The position (1-based) of the terminal source in the list; 0 for none.
  int FTerminalPort = 0;
};

TPortListState& State() {
  static TPortListState state;
  return state;
}

// Flags the port at the chosen position as the terminal source and every other
// one not; run whenever the list changes, so that the source follows the
// position rather than the port that once held it.
void ApplyTerminalPort() {
  const TPortListState& state = State();
  for (std::size_t i = 0; i < state.FPorts.size(); ++i)
    state.FPorts[i]->SetTerminalSource(state.FTerminalPort > 0 &&
                                       i + 1 == static_cast<std::size_t>(state.FTerminalPort));
}

}  // namespace

TOVPort::TOVPort() {
  State().FPorts.push_back(this);
  ApplyTerminalPort();
}

TOVPort::~TOVPort() {
  TPortListState& state = State();
  std::erase(state.FPorts, this);
  ApplyTerminalPort();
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

void TOVPort::Connect() {
  if (FConnected) {
    DebugLog(TraceName(), ": Verbindung ist bereits vorhanden");
    return;
  }
  Disconnect();  // the thread of an earlier failed connect
  FConnectFailure.clear();
  TTerminal* terminal = Terminal();
  if (terminal == nullptr) {
    DebugLog(TraceName(), ": Verbindung konnte nicht hergestellt werden");
    return;
  }
  FReconnections = 0;
  FThread = MakeThread(*terminal, TerminalSink());
  FThread->SetReconnect(FReconnect);
  FThread->SetResumeHook(State().FResumeHook);
  FThread->SetWaitHook(State().FWaitHook);
  FConnected = FThread->Open();
  if (!FConnected) FConnectFailure = FailureText(*FThread);
  DebugLog(TraceName(), FConnected ? ": Verbindung erfolgreich" : ": Verbindung konnte nicht hergestellt werden");
}

void TOVPort::Disconnect() {
  FConnected = false;
  if (!FThread) return;
  FThread->Stop();
  FReconnections = FThread->Reconnections();
  ThreadEnded(*FThread);
  FThread.reset();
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

bool TOVPort::IsLost() const {
  const TTerminal* terminal = Terminal();
  return terminal != nullptr && terminal->IsConnected() && FThread && FThread->Lost();
}

void TOVPort::Send(std::string_view frame) {
  DebugLog(TraceName(), ".Send");
  if (FConnected && FThread) FThread->Send(frame);
}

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

unsigned long long TOVPort::TotalDroppedSends() {
  unsigned long long total = 0;
  for (const TOVPort* port : State().FPorts) total += port->DroppedSends();
  return total;
}

void TOVPort::DisconnectAll() {
  DebugLog("TOVPort.DisconnectAll");
  for (TOVPort* port : State().FPorts) port->Disconnect();
}

const TOVPort* TOVPort::FirstWaitingPort() {
  for (const TOVPort* port : State().FPorts)
    if (port->Waiting()) return port;
  return nullptr;
}

unsigned long long TOVPort::TotalReconnections() {
  unsigned long long total = 0;
  for (const TOVPort* port : State().FPorts) total += port->Reconnections();
  return total;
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
  State().FTerminalPort = n;
  ApplyTerminalPort();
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
  // A terminal attached later chooses its source afresh.
  state.FTerminalPort = 0;
  ApplyTerminalPort();
}

void TOVPort::SetTerminalSink(TTerminalSink* sink) noexcept { State().FSink = sink; }

TTerminal* TOVPort::Terminal() noexcept { return State().FTerminal; }

TTerminalSink* TOVPort::TerminalSink() noexcept { return State().FSink; }

void TOVPort::SetPortBoxHost(TPortBoxHost* host) noexcept { State().FHost = host; }

void TOVPort::SetResumeHook(std::function<void()> hook) { State().FResumeHook = std::move(hook); }

void TOVPort::SetWaitHook(std::function<void()> hook) { State().FWaitHook = std::move(hook); }

void TOVPort::SetLastErrorHandler(std::function<void(const std::string& message)> handler) {
  TPortErrorReporter::SetHandler(std::move(handler));
}
