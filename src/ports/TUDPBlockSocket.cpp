#include "ports/TUDPBlockSocket.h"

#include <QHostAddress>
#include <QUdpSocket>
#include <QVariant>

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "ports/PortPolicy.h"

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
  switch (error) {
    case QAbstractSocket::SocketTimeoutError:
      return kPortTimeout;
    case QAbstractSocket::AddressInUseError:
      return EADDRINUSE;
    case QAbstractSocket::SocketAddressNotAvailableError:
      return EADDRNOTAVAIL;
    case QAbstractSocket::SocketAccessError:
      return EACCES;
    default:
      return kPortFailed;
  }
}

// The sender of a received datagram, as an address Qt compares.
QHostAddress SenderOf(const sockaddr_storage& from) { return QHostAddress(reinterpret_cast<const sockaddr*>(&from)); }

}  // namespace

struct TUDPBlockSocket::TImpl {
  QUdpSocket FSocket;
  QHostAddress FRemoteAddress;  // null until Connect
  std::uint16_t FRemotePort = 0;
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
  // The socket stays unconnected at system level: a connected socket would
  // also filter on the remote port, and devices often send from another port
  // than the one they listen on. Receive filters on the address instead.
  FImpl->FRemoteAddress = *address;
  FImpl->FRemotePort = *number;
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
  if (socket.state() != QAbstractSocket::BoundState || descriptor < 0 || FImpl->FRemoteAddress.isNull()) {
    Fail(kPortNotOpen, "socket not connected");
    return -1;
  }
  const int fd = static_cast<int>(descriptor);
  sockaddr_storage from{};
  socklen_t fromLength = sizeof from;
  auto receive = [&] {
    fromLength = sizeof from;
    return ::recvfrom(fd, buffer, capacity, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &fromLength);
  };
  ssize_t size = receive();
  if (size < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
    pollfd wait{fd, POLLIN, 0};
    const int ready = ::poll(&wait, 1, timeoutMs);
    if (ready == 0) {
      Fail(kPortTimeout, "timeout");
      return -1;
    }
    size = ready > 0 ? receive() : -1;
  }
  if (size < 0) {
    const int error = errno;
    Fail(error == EAGAIN || error == EWOULDBLOCK ? kPortTimeout : PortErrorCode(error), std::strerror(error));
    return -1;
  }
  if (!SenderOf(from).isEqual(FImpl->FRemoteAddress, QHostAddress::TolerantConversion)) {
    ++FDropped;
    Fail(kPortForeignSender, "datagram of a foreign host dropped");
    return -1;
  }
  FLastError = kPortOk;
  return size;
}

bool TUDPBlockSocket::Send(std::string_view datagram) {
  QUdpSocket& socket = FImpl->FSocket;
  if (socket.state() != QAbstractSocket::BoundState || FImpl->FRemoteAddress.isNull()) {
    Fail(kPortNotOpen, "socket not connected");
    return false;
  }
  const qint64 size = static_cast<qint64>(datagram.size());
  if (socket.writeDatagram(datagram.data(), size, FImpl->FRemoteAddress, FImpl->FRemotePort) != size) {
    Fail(CodeOf(socket.error()), socket.errorString().toStdString());
    return false;
  }
  FLastError = kPortOk;
  return true;
}

void TUDPBlockSocket::Close() {
  FImpl->FSocket.abort();
  FImpl->FRemoteAddress.clear();
}
