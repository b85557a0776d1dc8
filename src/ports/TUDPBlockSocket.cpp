#include "TUDPBlockSocket.h"

#include <QHostAddress>
#include <QUdpSocket>
#include <QVariant>

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "PortPolicy.h"

namespace {

std::optional<QHostAddress> AddressFromText(std::string_view text) {
  QHostAddress address;
  if (text.empty() || !address.setAddress(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))))
    return std::nullopt;
  return address;
}

// Qt's socket errors carry no system number; every one of them is a failure
// of its own kind, kept apart from the system's numbers.
int CodeOf(QAbstractSocket::SocketError error) {
  return error == QAbstractSocket::SocketTimeoutError ? kPortTimeout : kPortFailed;
}

}  // namespace

struct TUDPBlockSocket::TImpl {
  QUdpSocket FSocket;
};

TUDPBlockSocket::TUDPBlockSocket() : FImpl(std::make_unique<TImpl>()) {}

TUDPBlockSocket::~TUDPBlockSocket() = default;

void TUDPBlockSocket::Fail(int code, std::string text) {
  FLastError = code;
  FLastErrorText = std::move(text);
}

bool TUDPBlockSocket::Bind(std::string_view ip, std::string_view port) {
  Close();
  const std::optional<QHostAddress> address = AddressFromText(ip);
  if (!address) {
    Fail(kPortBadAddress, "invalid local address");
    return false;
  }
  const std::optional<std::uint16_t> number = UdpPortNumber(port);
  if (!number) {
    Fail(kPortBadPortNumber, "invalid local port");
    return false;
  }
  QUdpSocket& socket = FImpl->FSocket;
  if (!socket.bind(*address, *number, QAbstractSocket::DefaultForPlatform)) {
    Fail(CodeOf(socket.error()), socket.errorString().toStdString());
    socket.abort();
    return false;
  }
  socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, QVariant(kSystemReceiveBuffer));
  Fail(kPortOk, std::string());
  return true;
}

bool TUDPBlockSocket::Connect(std::string_view ip, std::string_view port) {
  QUdpSocket& socket = FImpl->FSocket;
  const std::optional<QHostAddress> address = AddressFromText(ip);
  if (!address) {
    Fail(kPortBadAddress, "invalid remote address");
    return false;
  }
  const std::optional<std::uint16_t> number = UdpPortNumber(port);
  if (!number || *number == 0) {
    Fail(kPortBadPortNumber, "invalid remote port");
    return false;
  }
  if (socket.state() != QAbstractSocket::BoundState) {
    Fail(kPortNotOpen, "socket not bound");
    return false;
  }
  // On a bound UDP socket this is the system's connect: the remote end becomes
  // the default destination and the only sender whose datagrams are delivered.
  socket.connectToHost(*address, *number, QIODevice::ReadWrite);
  if (socket.state() != QAbstractSocket::ConnectedState) {
    Fail(CodeOf(socket.error()), socket.errorString().toStdString());
    return false;
  }
  Fail(kPortOk, std::string());
  return true;
}

// Receiving reads the system socket directly: one call per datagram instead
// of Qt's peek, size query and read, which is what keeps up with a device
// sending at full speed. Qt's own read path is never used on this socket, so
// the two cannot disagree about what has been read.
long long TUDPBlockSocket::Receive(char* buffer, std::size_t capacity, int timeoutMs) {
  QUdpSocket& socket = FImpl->FSocket;
  const qintptr descriptor = socket.socketDescriptor();
  if (socket.state() != QAbstractSocket::ConnectedState || descriptor < 0) {
    Fail(kPortNotOpen, "socket not connected");
    return -1;
  }
  const int fd = static_cast<int>(descriptor);
  ssize_t size = ::recv(fd, buffer, capacity, MSG_DONTWAIT);
  if (size < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
    pollfd wait{fd, POLLIN, 0};
    const int ready = ::poll(&wait, 1, timeoutMs);
    if (ready == 0) {
      Fail(kPortTimeout, "timeout");
      return -1;
    }
    size = ready > 0 ? ::recv(fd, buffer, capacity, MSG_DONTWAIT) : -1;
  }
  if (size < 0) {
    // Also the "unreachable" a connected socket gets back for an earlier send.
    const int error = errno;
    Fail(error == EAGAIN || error == EWOULDBLOCK ? kPortTimeout : PortErrorCode(error), std::strerror(error));
    return -1;
  }
  FLastError = kPortOk;
  return size;
}

bool TUDPBlockSocket::Send(std::string_view datagram) {
  QUdpSocket& socket = FImpl->FSocket;
  if (socket.state() != QAbstractSocket::ConnectedState) {
    Fail(kPortNotOpen, "socket not connected");
    return false;
  }
  const qint64 size = static_cast<qint64>(datagram.size());
  if (socket.write(datagram.data(), size) != size) {
    Fail(CodeOf(socket.error()), socket.errorString().toStdString());
    return false;
  }
  FLastError = kPortOk;
  return true;
}

void TUDPBlockSocket::Close() { FImpl->FSocket.abort(); }
