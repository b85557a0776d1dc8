/*
 * Shared benchmark helpers: a QCoreApplication created on first need, CPU clocks read through
 * clock_gettime, a UDP socket bound to a kernel-chosen loopback port, and a sender that repeats
 * one datagram through sendmmsg on a socket already connected by ConnectToLoopback.
 */
#include "PortBenchSupport.h"

#include <QCoreApplication>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <time.h>

#include <algorithm>

void EnsureCoreApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  // Static because QCoreApplication needs argc and argv to stay valid while it lives; the
  // application is never deleted.
  static int argc = 1;
  static char name[] = "orvana_bench";
  static char* argv[] = {name, nullptr};
  new QCoreApplication(argc, argv);
}

namespace {

double Seconds(clockid_t clock) {
  timespec t{};
  ::clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

double ThreadCpuSeconds() { return Seconds(CLOCK_THREAD_CPUTIME_ID); }

double ProcessCpuSeconds() { return Seconds(CLOCK_PROCESS_CPUTIME_ID); }

std::uint16_t FreeLoopbackPort(int& fd) {
  fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  // No port was set, so bind lets the kernel pick one; getsockname reads it back in network order.
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

void ConnectToLoopback(int fd, std::uint16_t port) {
  sockaddr_in destination{};
  destination.sin_family = AF_INET;
  destination.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  destination.sin_port = htons(port);
  ::connect(fd, reinterpret_cast<sockaddr*>(&destination), sizeof destination);
}

BurstSender::BurstSender(int fd, const std::string& datagram) : FFd(fd) {
  for (std::size_t i = 0; i < kGroup; ++i) {
    // Every slot points into datagram, so the string must outlive the sender; no msg_name is set,
    // so fd must be connected.
    FSlots[i] = iovec{const_cast<char*>(datagram.data()), datagram.size()};
    FMessages[i] = mmsghdr{};
    FMessages[i].msg_hdr.msg_iov = &FSlots[i];
    FMessages[i].msg_hdr.msg_iovlen = 1;
  }
}

long long BurstSender::Send(long long count) {
  long long sent = 0;
  while (sent < count) {
    // At most kGroup per call: count 150 goes out as 64, 64, 22.
    const auto n = static_cast<unsigned>(std::min<long long>(count - sent, kGroup));
    const int took = ::sendmmsg(FFd, FMessages.data(), n, 0);
    // An error or zero taken ends the loop early.
    if (took <= 0) break;
    sent += took;
  }
  return sent;
}
