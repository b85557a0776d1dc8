/*
 * Stores a serial port's line settings, declares how they are saved in the project file, and hands
 * a copy to a new TComThread at each connect; error state is read back from that thread.
 * DeclareSection has to run before ports are created, because the constructor takes the section
 * pointer it records.
 */
#include "ports/TComPort.h"

#include <cerrno>

#include "core/DebugLog.h"
#include "ports/PortPolicy.h"
#include "ports/TComThread.h"
#include "project/FLEntries.h"

namespace {
const TFLSet* ComPortSection = nullptr;  // declared once at start-up
}

TComPort::TComPort() { FSection = ComPortSection; }

void TComPort::DeclareSection(TFLSet& set) {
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
}

std::unique_ptr<TReceiveThread> TComPort::MakeThread(const TPortLink& link) {
  // A snapshot: later changes apply only to the next thread.
  const TSerialSettings settings{FPortName, FBaudRate, FDataBits, FParity, FStopBits};
  return std::make_unique<TComThread>(settings, link.Terminal, link.Sink, TerminalSourceFlag());
}

std::string TComPort::FailureText(const TReceiveThread& thread) const {
  const int code = thread.LastError();
  // The group is looked up only when access was denied, for the usermod hint.
  const bool denied = code == EACCES || code == EPERM;
  return OpenFailureText(FPortName, code, denied ? TBlockSerial::DeviceGroup(FPortName) : std::string());
}

int TComPort::LastError() const noexcept {
  const TComThread* thread = ThreadAs<TComThread>();
  return thread != nullptr ? thread->LastError() : kPortOk;
}
