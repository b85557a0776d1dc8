#pragma once

// What the port benchmarks share: a core application for the ports' Qt
// objects, a dependent that counts decoded frames, CPU clocks, a free UDP
// port on 127.0.0.1 and a sender of datagram bursts.
#include <sys/socket.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "core/TChannelDependent.h"

class TTerminal;

// Makes the QCoreApplication the ports need, once per program.
void EnsureCoreApplication();

// Counts the frames that reached a channel's dependents (on the receive thread).
struct CountingDependent : TChannelDependent {
  std::atomic<long long> frames{0};
  // One writer at a time (the decoder lock), so no locked add is needed.
  void Calculate(const TTerminal&) override {
    frames.store(frames.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
  }
  void UpdateText(const TTerminal&) override {}
};

// CPU time of the calling thread and of the whole process, in seconds.
double ThreadCpuSeconds();
double ProcessCpuSeconds();

// Binds a UDP socket to a free port on 127.0.0.1; fd receives the socket.
std::uint16_t FreeLoopbackPort(int& fd);

// Connects the socket fd to port on 127.0.0.1, so that plain sends go there.
void ConnectToLoopback(int fd, std::uint16_t port);

// Sends datagrams to 127.0.0.1 in groups of up to 64 per system call.
class BurstSender {
 public:
  BurstSender(int fd, const std::string& datagram);
  // Sends count datagrams; returns how many the system took.
  long long Send(long long count);

 private:
  static constexpr std::size_t kGroup = 64;
  int FFd;
  std::array<iovec, kGroup> FSlots{};
  std::array<mmsghdr, kGroup> FMessages{};
};
