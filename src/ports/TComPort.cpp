#include "ports/TComPort.h"

#include <cerrno>

#include "core/DebugLog.h"
#include "core/TTerminal.h"
#include "ports/PortPolicy.h"
#include "ports/TComThread.h"
#include "project/FLEntries.h"

namespace {
const TFLSet* ComPortSection = nullptr;  // declared once at start-up
}

TComPort::TComPort() {
  FSection = ComPortSection;
  CreatePortBox();
}

TFLSet& TComPort::DeclareSection(TFLSetList& sets) {
  TFLSet& set = sets.Add("OVCOMPORT", []() -> TFLObject* { return new TComPort; });
  set.Add<TFLEString>("port", &TComPort::PortName, &TComPort::SetPortName);
  set.Add<TFLEInteger>("baudrate", &TComPort::BaudRate, &TComPort::SetBaudRate);
  set.Add<TFLEInteger>("databit", &TComPort::DataBits, &TComPort::SetDataBits);
  // One letter written; on reading the first character counts, an empty text
  // means no parity.
  set.Add<TFLEString, TComPort>(
      "parity", [](const TComPort& port) { return std::string(1, port.Parity()); },
      [](TComPort& port, const std::string& text) { port.SetParity(ParityLetterFromText(text)); });
  set.Add<TFLEInteger>("stopbit", &TComPort::StopBits, &TComPort::SetStopBits);
  ComPortSection = &set;
  return set;
}

TComPort::~TComPort() {
  Disconnect();
  FreePortBox();
}

void TComPort::Connect() {
  if (FConnected) {
    DebugLog("ComPort: Verbindung ist bereits vorhanden");
    return;
  }
  Disconnect();  // the thread of an earlier failed connect
  FConnectFailure.clear();
  TTerminal* terminal = Terminal();
  if (terminal == nullptr) {
    DebugLog("ComPort: Verbindung konnte nicht hergestellt werden");
    return;
  }
  const TSerialSettings settings{FPortName, FBaudRate, FDataBits, FParity, FStopBits};
  FThread = std::make_unique<TComThread>(settings, *terminal, TerminalSink(), TerminalSourceFlag());
  FConnected = FThread->Open();
  if (!FConnected) {
    const int code = FThread->LastError();
    const bool denied = code == EACCES || code == EPERM;
    FConnectFailure = OpenFailureText(FPortName, code, denied ? TBlockSerial::DeviceGroup(FPortName) : std::string());
  }
  DebugLog(FConnected ? "ComPort: Verbindung erfolgreich" : "ComPort: Verbindung konnte nicht hergestellt werden");
}

void TComPort::Disconnect() {
  FConnected = false;
  if (!FThread) return;
  FThread->Stop();
  FThread.reset();
}

void TComPort::StartThread() {
  if (FThread) FThread->Release();
}

bool TComPort::IsLost() const {
  const TTerminal* terminal = Terminal();
  return terminal != nullptr && terminal->IsConnected() && FThread && FThread->LastError() == kPortLost;
}

void TComPort::Send(std::string_view frame) {
  if (FConnected && FThread) FThread->Send(frame);
}

int TComPort::LastError() const noexcept { return FThread ? FThread->LastError() : kPortOk; }
