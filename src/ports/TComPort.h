#pragma once

#include <memory>
#include <string>

#include "ports/TOVPort.h"

class TFLSet;

// A serial port: opens a device by name with fixed line settings and no flow
// control, receives on its own thread (TComThread) and writes outgoing frames
// from there. On Linux the name is a device path such as /dev/ttyUSB0.
class TComPort final : public TOVPort {
 public:
  TComPort();

  static constexpr std::int32_t kKindCode = 1;
  std::int32_t KindCode() const noexcept override { return kKindCode; }

  // Settings; they take effect at the next Connect.
  const std::string& PortName() const noexcept { return FPortName; }
  void SetPortName(std::string name) { FPortName = std::move(name); }
  int BaudRate() const noexcept { return FBaudRate; }
  void SetBaudRate(int baudRate) noexcept { FBaudRate = baudRate; }
  int DataBits() const noexcept { return FDataBits; }
  void SetDataBits(int dataBits) noexcept { FDataBits = dataBits; }
  // N, O, E, M or S, either case; another letter makes Connect fail.
  char Parity() const noexcept { return FParity; }
  void SetParity(char letter) noexcept { FParity = letter; }
  // 0 one, 1 one and a half, 2 two.
  int StopBits() const noexcept { return FStopBits; }
  void SetStopBits(int code) noexcept { FStopBits = code; }

  // Last error code of the receive thread's device, 0 without a thread.
  int LastError() const noexcept;

  static constexpr const char* kDefaultPortName = "COM5";

  // Adds the kind's own entries to its section "OVCOMPORT" (port, baudrate,
  // databit, parity, stopbit); ports created afterwards are saved with it.
  static void DeclareSection(TFLSet& set);

 protected:
  std::unique_ptr<TReceiveThread> MakeThread(const TPortLink& link) override;
  std::string FailureText(const TReceiveThread& thread) const override;
  TCaptureKind CaptureKind(const TReceiveThread&) const override { return TCaptureKind::Stream; }
  const char* TraceName() const noexcept override { return "ComPort"; }
  std::string DeviceName() const override { return FPortName; }

 private:
  std::string FPortName = kDefaultPortName;
  char FParity = 'N';
  int FBaudRate = 115200;
  int FDataBits = 8;
  int FStopBits = 0;
};
