#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// Line settings of one serial connection, as TComPort stores them.
struct TSerialSettings {
  std::string FPortName;
  int FBaudRate = 115200;
  int FDataBits = 8;
  char FParity = 'N';
  int FStopBits = 0;
};

// One serial device: open by name with fixed line settings and no flow
// control, read what has arrived with a time-out, write, close. Every call
// leaves its outcome in LastError (PortPolicy.h): kPortOk, kPortTimeout,
// kPortLost when the device vanished, or another error code.
//
// The object and every call on it belong to one thread, the one that created
// it (the port's receive thread).
class TBlockSerial {
 public:
  TBlockSerial();
  ~TBlockSerial();
  TBlockSerial(const TBlockSerial&) = delete;
  TBlockSerial& operator=(const TBlockSerial&) = delete;

  // Opens the device and sets the line; on any failure the device is closed
  // again and false returned.
  bool Open(const TSerialSettings& settings);
  // Waits up to timeoutMs for input and copies what has arrived, at most
  // capacity bytes. Returns the count; 0 with LastError kPortTimeout when
  // nothing came, or with an error code.
  std::size_t Read(char* buffer, std::size_t capacity, int timeoutMs);
  // Queues data for the line and writes what the device takes at once.
  // Refuses (kPortBacklogFull) once kMaxBacklog bytes wait unwritten.
  bool Write(std::string_view data);
  // Writes queued data for up to timeoutMs; the rest goes out during the
  // following reads.
  bool Flush(int timeoutMs);
  // Asks the line whether the device is still there (kPortLost when not).
  bool Probe();
  void Close();
  bool IsOpen() const noexcept;

  int LastError() const noexcept { return FLastError; }

  // The serial ports the system offers, as device paths separated by commas
  // ("/dev/ttyS0,/dev/ttyUSB0"), followed by the stable names under
  // /dev/serial/by-id where they exist; empty when there are none.
  static std::string SerialPortNames();
  // The group that owns the device file (on Linux usually "dialout"); empty
  // when the file or its group is unknown.
  static std::string DeviceGroup(const std::string& path);

  static constexpr std::size_t kMaxBacklog = 64 * 1024;
  static constexpr std::size_t kReadBufferSize = 64 * 1024;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
  int FLastError = 0;
};
