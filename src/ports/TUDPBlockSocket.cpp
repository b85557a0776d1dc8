#include "ports/TUDPBlockSocket.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QUdpSocket>
#include <QVariant>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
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
  // The last sender found to be the remote address, as the system gave it:
  // the next datagram of the same sender is taken after comparing bytes.
  int FKnownFamily = AF_UNSPEC;
  std::array<unsigned char, 16> FKnownAddress{};

  void ForgetSender() noexcept { FKnownFamily = AF_UNSPEC; }

  // Whether a datagram of this sender is taken: the sender is the remote
  // address, in Qt's tolerant comparison (an IPv4 address and its IPv6
  // mapped form are one host).
  bool FromRemote(const sockaddr_storage& from) {
    const unsigned char* address = nullptr;
    std::size_t size = 0;
    if (from.ss_family == AF_INET) {
      address = reinterpret_cast<const unsigned char*>(&reinterpret_cast<const sockaddr_in*>(&from)->sin_addr);
      size = 4;
    } else if (from.ss_family == AF_INET6) {
      address = reinterpret_cast<const unsigned char*>(&reinterpret_cast<const sockaddr_in6*>(&from)->sin6_addr);
      size = 16;
    }
    if (address != nullptr && from.ss_family == FKnownFamily && std::memcmp(address, FKnownAddress.data(), size) == 0)
      return true;
    if (!SenderOf(from).isEqual(FRemoteAddress, QHostAddress::TolerantConversion)) return false;
    if (address != nullptr) {
      FKnownFamily = from.ss_family;
      std::memcpy(FKnownAddress.data(), address, size);
    }
    return true;
  }
};

TUDPBlockSocket::TBatch::TBatch()
    : FSpace(new char[kBatchSlots * kMaxDatagram]), FDatagrams(new std::string_view[kBatchSlots]) {}

TUDPBlockSocket::TBatch::~TBatch() = default;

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
  // A device on the local network is reached directly: without this the bind
  // asks the system's proxy configuration, which runs a lookup on a helper
  // thread and makes the receive thread wait for it.
  socket.setProxy(QNetworkProxy::NoProxy);
  if (!socket.bind(*address, *number, QAbstractSocket::DefaultForPlatform)) {
    Fail(CodeOf(socket.error()), socket.errorString().toStdString());
    socket.abort();
    return false;
  }
  socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, QVariant(kSystemReceiveBuffer));
#ifdef SO_RCVBUFFORCE
  // Beyond the system's limit for ordinary programs where the program may.
  const int size = kSystemReceiveBuffer;
  ::setsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_RCVBUFFORCE, &size, sizeof size);
#endif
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
  FImpl->ForgetSender();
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
  if (!FImpl->FromRemote(from)) {
    ++FDropped;
    Fail(kPortForeignSender, "datagram of a foreign host dropped");
    return -1;
  }
  FLastError = kPortOk;
  return size;
}

std::size_t TUDPBlockSocket::ReceiveBatch(TBatch& batch, int timeoutMs, int wakeFd) {
  batch.FCount = 0;
  bool foreign = false;
#ifdef __linux__
  QUdpSocket& socket = FImpl->FSocket;
  const qintptr descriptor = socket.socketDescriptor();
  if (socket.state() != QAbstractSocket::BoundState || descriptor < 0 || FImpl->FRemoteAddress.isNull()) {
    Fail(kPortNotOpen, "socket not connected");
    return 0;
  }
  const int fd = static_cast<int>(descriptor);
  std::array<mmsghdr, kBatchSlots> messages;
  std::array<iovec, kBatchSlots> pieces;
  std::array<sockaddr_storage, kBatchSlots> senders;
  for (std::size_t i = 0; i < kBatchSlots; ++i) {
    pieces[i] = iovec{batch.FSpace.get() + i * kMaxDatagram, kMaxDatagram};
    messages[i] = mmsghdr{};
    messages[i].msg_hdr.msg_iov = &pieces[i];
    messages[i].msg_hdr.msg_iovlen = 1;
    messages[i].msg_hdr.msg_name = &senders[i];
    messages[i].msg_hdr.msg_namelen = sizeof senders[i];
  }
  auto receive = [&] { return ::recvmmsg(fd, messages.data(), kBatchSlots, MSG_DONTWAIT, nullptr); };
  int received = receive();
  if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
    std::array<pollfd, 2> wait{pollfd{fd, POLLIN, 0}, pollfd{wakeFd, POLLIN, 0}};
    const int ready = ::poll(wait.data(), wakeFd >= 0 ? 2 : 1, timeoutMs);
    if (ready == 0 || (ready > 0 && wait[0].revents == 0)) {
      Fail(kPortTimeout, ready == 0 ? "timeout" : "woken");
      return 0;
    }
    received = ready > 0 ? receive() : -1;
  }
  if (received < 0) {
    const int error = errno;
    Fail(error == EAGAIN || error == EWOULDBLOCK ? kPortTimeout : PortErrorCode(error), std::strerror(error));
    return 0;
  }
  for (int i = 0; i < received; ++i) {
    const auto n = static_cast<std::size_t>(i);
    if (!FImpl->FromRemote(senders[n])) {
      ++FDropped;
      foreign = true;
      continue;
    }
    batch.FDatagrams[batch.FCount++] = std::string_view(static_cast<const char*>(pieces[n].iov_base),
                                                        std::min<std::size_t>(messages[n].msg_len, kMaxDatagram));
  }
#else
  (void)wakeFd;
  // One call per datagram: the first may wait, the others only take what is there.
  for (std::size_t i = 0; i < kBatchSlots; ++i) {
    char* slot = batch.FSpace.get() + i * kMaxDatagram;
    const long long size = Receive(slot, kMaxDatagram, batch.FCount == 0 && i == 0 ? timeoutMs : 0);
    if (size < 0 && LastError() == kPortForeignSender) {
      foreign = true;
      continue;
    }
    if (size < 0) break;
    batch.FDatagrams[batch.FCount++] = std::string_view(slot, static_cast<std::size_t>(size));
  }
#endif
  if (batch.FCount == 0) {
    if (foreign) Fail(kPortForeignSender, "datagram of a foreign host dropped");
    return 0;
  }
  FLastError = kPortOk;
  return batch.FCount;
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
