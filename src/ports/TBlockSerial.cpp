/*
 * Puts a QSerialPort behind the blocking open, read, write, flush and probe calls of TBlockSerial,
 * converting PortPolicy settings into Qt's enums and every outcome into a port code kept in
 * FLastError. Qt's error kinds are first turned into system numbers and then passed through
 * PortErrorCode. Where Qt gives no number, tcgetattr on the open handle shows whether the device
 * still answers. Each call clears Qt's error before acting, so error() afterwards reflects only
 * that call.
 */
#include "ports/TBlockSerial.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QSerialPort>
#include <QSerialPortInfo>

#include <grp.h>
#include <sys/stat.h>
#include <termios.h>
#include <cerrno>

#include <vector>

#include "ports/PortPolicy.h"

namespace {

QSerialPort::Parity ToQt(TParity parity) {
  switch (parity) {
    case TParity::None:
      return QSerialPort::NoParity;
    case TParity::Odd:
      return QSerialPort::OddParity;
    case TParity::Even:
      return QSerialPort::EvenParity;
    case TParity::Mark:
      return QSerialPort::MarkParity;
    case TParity::Space:
      return QSerialPort::SpaceParity;
  }
  // Reached only for a value outside the enumerators.
  return QSerialPort::NoParity;
}

QSerialPort::StopBits ToQt(TStopBits stopBits) {
  switch (stopBits) {
    case TStopBits::One:
      return QSerialPort::OneStop;
    case TStopBits::OneAndHalf:
      return QSerialPort::OneAndHalfStop;
    case TStopBits::Two:
      return QSerialPort::TwoStop;
  }
  return QSerialPort::OneStop;
}

// Qt's error kinds carry no system number; these are the numbers they stand for.
int SystemErrorOf(QSerialPort::SerialPortError error) {
  switch (error) {
    case QSerialPort::NoError:
      return 0;
    case QSerialPort::DeviceNotFoundError:
      return ENOENT;
    case QSerialPort::PermissionError:
      return EACCES;
    case QSerialPort::OpenError:
      return EBUSY;
    case QSerialPort::UnsupportedOperationError:
      return EINVAL;
    case QSerialPort::NotOpenError:
      return EBADF;
    default:
      return 0;  // read, write, resource, unknown: see FailureCode
  }
}

// After a failed call: asks the line itself whether the device is still there.
// A hung-up terminal (the device vanished) refuses every request with EIO.
int FailureCode(QSerialPort& port) {
  // A Qt error that maps to a system number decides; otherwise the line itself is asked.
  const int fromQt = SystemErrorOf(port.error());
  if (fromQt != 0) return PortErrorCode(fromQt);
  termios attributes{};
  // tcgetattr fails on a hung-up terminal with EIO, which becomes kPortLost. If it succeeds, or
  // there is no handle, the cause stays unknown as kPortFailed.
  if (port.handle() >= 0 && ::tcgetattr(port.handle(), &attributes) != 0) return PortErrorCode(errno);
  return kPortFailed;
}

}  // namespace

struct TBlockSerial::TImpl {
  QSerialPort FPort;
};

TBlockSerial::TBlockSerial() : FImpl(std::make_unique<TImpl>()) {}

TBlockSerial::~TBlockSerial() = default;

bool TBlockSerial::IsOpen() const noexcept { return FImpl->FPort.isOpen(); }

bool TBlockSerial::Open(const TSerialSettings& settings) {
  QSerialPort& port = FImpl->FPort;
  // Closing first lets Open run again on the same object and drops a stale Qt error.
  Close();
  const std::optional<TParity> parity = ParityFromLetter(settings.FParity);
  const std::optional<TStopBits> stopBits = StopBitsFromCode(settings.FStopBits);
  // Settings are checked before the device is opened, so a bad setting never opens it; an empty
  // name counts as a bad setting.
  if (!parity || !stopBits || !DataBitsValid(settings.FDataBits) || !BaudRateValid(settings.FBaudRate) ||
      settings.FPortName.empty()) {
    FLastError = kPortBadSetting;
    return false;
  }
  port.setPortName(QString::fromStdString(settings.FPortName));
  port.setReadBufferSize(static_cast<qint64>(kReadBufferSize));
  if (!port.open(QIODevice::ReadWrite)) {
    FLastError = PortErrorCode(SystemErrorOf(port.error()));
    return false;
  }
  const bool configured = port.setBaudRate(settings.FBaudRate) &&
                          port.setDataBits(static_cast<QSerialPort::DataBits>(settings.FDataBits)) &&
                          port.setParity(ToQt(*parity)) && port.setStopBits(ToQt(*stopBits)) &&
                          port.setFlowControl(QSerialPort::NoFlowControl);
  if (!configured) {
    const int systemError = SystemErrorOf(port.error());
    port.close();
    // A setter that fails with no mapped Qt error means the driver refused the value, reported as
    // kPortBadSetting. The device is closed first, so no half-configured line stays open.
    FLastError = systemError == 0 ? kPortBadSetting : PortErrorCode(systemError);
    return false;
  }
  port.clearError();
  FLastError = kPortOk;
  return true;
}

void TBlockSerial::Close() {
  if (FImpl->FPort.isOpen()) FImpl->FPort.close();
  FImpl->FPort.clearError();
}

bool TBlockSerial::Probe() {
  QSerialPort& port = FImpl->FPort;
  termios attributes{};
  if (!port.isOpen())
    FLastError = kPortNotOpen;
  else if (::tcgetattr(port.handle(), &attributes) != 0)
    FLastError = PortErrorCode(errno);
  else
    FLastError = kPortOk;
  return FLastError == kPortOk;
}

std::size_t TBlockSerial::Read(char* buffer, std::size_t capacity, int timeoutMs) {
  QSerialPort& port = FImpl->FPort;
  if (!port.isOpen()) {
    FLastError = kPortNotOpen;
    return 0;
  }
  port.clearError();
  // Data Qt already buffered is read without waiting; only an empty buffer waits up to timeoutMs.
  if (port.bytesAvailable() == 0 && !port.waitForReadyRead(timeoutMs)) {
    FLastError = port.error() == QSerialPort::TimeoutError ? kPortTimeout : FailureCode(port);
    port.clearError();
    return 0;
  }
  const qint64 count = port.read(buffer, static_cast<qint64>(capacity));
  if (count <= 0) {
    // A zero count counts as a time-out, not an error.
    FLastError = count == 0 ? kPortTimeout : FailureCode(port);
    port.clearError();
    return 0;
  }
  FLastError = kPortOk;
  return static_cast<std::size_t>(count);
}

bool TBlockSerial::Write(std::string_view data) {
  QSerialPort& port = FImpl->FPort;
  if (!port.isOpen()) {
    FLastError = kPortNotOpen;
    return false;
  }
  // The whole frame is refused, never partly queued. With 60000 bytes unwritten, a 6000-byte frame
  // makes 66000, which is over 65536, so LastError becomes kPortBacklogFull.
  if (static_cast<std::size_t>(port.bytesToWrite()) + data.size() > kMaxBacklog) {
    FLastError = kPortBacklogFull;
    return false;
  }
  port.clearError();
  if (port.write(data.data(), static_cast<qint64>(data.size())) != static_cast<qint64>(data.size())) {
    FLastError = FailureCode(port);
    port.clearError();
    return false;
  }
  FLastError = kPortOk;
  return true;
}

bool TBlockSerial::Flush(int timeoutMs) {
  QSerialPort& port = FImpl->FPort;
  if (!port.isOpen()) {
    FLastError = kPortNotOpen;
    return false;
  }
  port.clearError();
  const QDeadlineTimer deadline(timeoutMs);
  while (port.bytesToWrite() > 0 && !deadline.hasExpired()) {
    // Each wait gets only the deadline's remaining time, keeping the total within timeoutMs; a
    // false return ends the loop and any error is judged below.
    if (!port.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) break;
  }
  // Running out of time is no failure; the unwritten bytes stay queued.
  const bool failed = port.error() != QSerialPort::NoError && port.error() != QSerialPort::TimeoutError;
  FLastError = failed ? FailureCode(port) : kPortOk;
  port.clearError();
  return !failed;
}

std::string TBlockSerial::SerialPortNames() {
  QStringList paths;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) paths << info.systemLocation();
  // The stable names of USB adapters: a board keeps its name in any socket.
  const QDir byId(QStringLiteral("/dev/serial/by-id"));
  for (const QString& entry : byId.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
    paths << byId.filePath(entry);
  std::string names;
  for (const QString& path : paths) {
    // Such a path would split into two names when the list is read back.
    if (path.contains(QLatin1Char(','))) continue;  // the list is comma-separated
    if (!names.empty()) names += ',';
    names += path.toStdString();
  }
  return names;
}

std::string TBlockSerial::DeviceGroup(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return std::string();
  group entry{};
  group* found = nullptr;
  std::vector<char> buffer(16384);
  // An unknown gid, or an entry that does not fit the 16384-byte buffer, yields an empty name, as
  // a missing file does.
  if (::getgrgid_r(info.st_gid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
    return std::string();
  return found->gr_name;
}
