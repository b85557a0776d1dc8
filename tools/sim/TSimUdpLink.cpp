/*
 * Serves the simulator over one UDP socket. Open binds the local address, reads back the port
 * actually bound, and connects the socket to the remote address. Send and Receive then use that
 * socket without naming an address, and each waits with poll for at most its time limit.
 */
#include "TSimUdpLink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

bool MakeAddress(const std::string& host, std::uint16_t port, sockaddr_in& address) {
  address = {};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  // inet_pton returns 1 only for a valid IPv4 address in text form; host names are not resolved.
  return ::inet_pton(AF_INET, host.c_str(), &address.sin_addr) == 1;
}

}  // namespace

TSimUdpLink::TSimUdpLink(std::string host, std::uint16_t localPort, std::uint16_t remotePort)
    : FHost(std::move(host)), FLocalPort(localPort), FRemotePort(remotePort) {}

TSimUdpLink::~TSimUdpLink() {
  if (FSocket >= 0) ::close(FSocket);
}

bool TSimUdpLink::Open(std::string& error) {
  sockaddr_in local{};
  sockaddr_in remote{};
  if (!MakeAddress(FHost, FLocalPort, local) || !MakeAddress(FHost, FRemotePort, remote)) {
    error = "not an IPv4 address: " + FHost;
    return false;
  }
  FSocket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (FSocket < 0 || ::bind(FSocket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
    error = "cannot bind " + FHost + ":" + std::to_string(FLocalPort) + ": " + std::strerror(errno);
    return false;
  }
  // With local port 0 the system picks a free port; reading it back lets Describe and LocalPort
  // report the port in use.
  socklen_t size = sizeof local;
  ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&local), &size);
  FLocalPort = ntohs(local.sin_port);
  // Connected, so every send goes to the receiver and only its datagrams are read.
  if (::connect(FSocket, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
    error = "cannot address " + FHost + ":" + std::to_string(FRemotePort) + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

std::string TSimUdpLink::Describe() const {
  return "UDP " + FHost + ":" + std::to_string(FLocalPort) + " -> " + FHost + ":" + std::to_string(FRemotePort);
}

bool TSimUdpLink::Send(std::string_view data, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (true) {
    if (::send(FSocket, data.data(), data.size(), 0) == static_cast<ssize_t>(data.size())) return true;
    // A receiver that is not there yet answers with "refused" on the next
    // call; a datagram is then simply lost, as on a real network.
    if (errno == ECONNREFUSED) return false;
    // A full buffer or an interrupted call is retried until limit runs out; any other error fails
    // at once.
    if (errno != EAGAIN && errno != ENOBUFS && errno != EINTR) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    // The result of poll is not checked: the loop tries the send again either way and ends once
    // limit is spent.
    pollfd fd{FSocket, POLLOUT, 0};
    ::poll(&fd, 1, static_cast<int>(left.count()));
  }
}

bool TSimUdpLink::Receive(std::chrono::milliseconds limit, std::string& data) {
  data.clear();
  pollfd fd{FSocket, POLLIN, 0};
  if (::poll(&fd, 1, static_cast<int>(limit.count())) <= 0) return false;
  // 65536 bytes hold the largest IPv4 UDP payload, so no datagram is cut short.
  char buffer[65536];
  const ssize_t n = ::recv(FSocket, buffer, sizeof buffer, 0);
  if (n < 0) return false;  // includes "refused" left over from an earlier send
  // An empty datagram gives n of 0 and counts as received, with data left empty.
  data.assign(buffer, static_cast<std::size_t>(n));
  return true;
}
