#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// The far end of a serial line for tests: a pseudo-terminal whose slave side
// is the device a TComPort opens (DevicePath) and whose master side the test
// writes to and reads from.
class PseudoTerminal {
 public:
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool IsOpen() const { return FMaster >= 0; }
  const std::string& DevicePath() const { return FDevicePath; }
  int MasterFd() const { return FMaster; }

  // Writes everything (waiting while the line is full); false on failure.
  bool Write(std::string_view data);
  // Collects what the device sent until `count` bytes came or the time is up.
  std::string Read(std::size_t count, std::chrono::milliseconds limit);
  // Hangs the line up, as when a USB adapter is pulled.
  void CloseMaster();

  // The line settings as the terminal driver holds them.
  struct LineSettings {
    std::uint32_t baudRate = 0;
    int dataBits = 0;
    char parity = '?';  // N, O, E, M, S
    int stopBits = 0;   // 1 or 2
    bool hardwareFlow = false;
    bool softwareFlow = false;
  };
  bool ReadLineSettings(LineSettings& settings) const;

 private:
  int FMaster = -1;
  std::string FDevicePath;
};
