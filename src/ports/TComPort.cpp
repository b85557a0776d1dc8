#include "TComPort.h"

#include "DebugLog.h"
#include "PortPolicy.h"
#include "TComThread.h"
#include "TTerminal.h"

TComPort::TComPort() { CreatePortBox(); }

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
  TTerminal* terminal = Terminal();
  if (terminal == nullptr) {
    DebugLog("ComPort: Verbindung konnte nicht hergestellt werden");
    return;
  }
  const TSerialSettings settings{FPortName, FBaudRate, FDataBits, FParity, FStopBits};
  FThread = std::make_unique<TComThread>(settings, *terminal, TerminalSink(), TerminalSourceFlag());
  FConnected = FThread->Open();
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
