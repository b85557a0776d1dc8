// Throughput of whole ports, from the device to the decoder: a sender on
// 127.0.0.1 through one UDP port with 10 frames per datagram, and a
// pseudo-terminal through one serial port. The sender keeps a bounded number
// of frames in flight, so the measure is the steady rate of the receive
// thread; datagrams the system dropped are counted apart from frames we lost.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "core/TChannelDependent.h"
#include "core/TTerminal.h"
#include "ports/TComPort.h"
#include "ports/TOVPort.h"
#include "ports/TUDPPort.h"

namespace {

void EnsureCoreApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "bench_ports";
  static char* argv[] = {name, nullptr};
  new QCoreApplication(argc, argv);
}

// Counts the frames that reached a channel's dependents (on the receive thread).
struct CountingDependent : TChannelDependent {
  std::atomic<long long> frames{0};
  void Calculate(const TTerminal&) override { frames.fetch_add(1, std::memory_order_relaxed); }
  void UpdateText(const TTerminal&) override {}
};

// Waits until the count reaches target or stops growing for a second.
long long WaitForCount(const std::atomic<long long>& count, long long target) {
  long long last = -1;
  auto lastChange = std::chrono::steady_clock::now();
  for (;;) {
    const long long now = count.load(std::memory_order_relaxed);
    if (now >= target) return now;
    if (now != last) {
      last = now;
      lastChange = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - lastChange > std::chrono::seconds(1)) {
      return now;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

// Datagrams the system dropped for want of receive buffer, machine-wide.
long long UdpReceiveBufferErrors() {
  std::ifstream snmp("/proc/net/snmp");
  std::string header, values, line;
  while (std::getline(snmp, line)) {
    if (line.rfind("Udp:", 0) != 0) continue;
    if (header.empty())
      header = line;
    else {
      values = line;
      break;
    }
  }
  std::istringstream names(header), numbers(values);
  std::string name, number;
  while (names >> name && numbers >> number)
    if (name == "RcvbufErrors") return std::stoll(number);
  return 0;
}

std::uint16_t FreeLoopbackPort(int& fd) {
  fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

void BM_UdpPortFramesIntoDecoder(benchmark::State& state) {
  EnsureCoreApplication();
  TTerminal terminal;
  CountingDependent counter;
  for (int channel = 1; channel <= 10; ++channel) terminal.AddDependent(channel, &counter);
  TOVPort::AttachTerminal(terminal, nullptr);

  int sender = -1;
  const std::uint16_t senderPort = FreeLoopbackPort(sender);
  int probe = -1;
  const std::uint16_t portPort = FreeLoopbackPort(probe);
  ::close(probe);
  auto* port = new TUDPPort;
  port->SetLocalIp("127.0.0.1");
  port->SetLocalPort(std::to_string(portPort));
  port->SetClientIp("127.0.0.1");
  port->SetClientPort(std::to_string(senderPort));
  if (!TOVPort::ConnectAll()) {
    state.SkipWithError("UDP port does not connect");
    TOVPort::DeleteAllPorts();
    ::close(sender);
    return;
  }
  TOVPort::StartAll();
  sockaddr_in destination{};
  destination.sin_family = AF_INET;
  destination.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  destination.sin_port = htons(portPort);
  ::connect(sender, reinterpret_cast<sockaddr*>(&destination), sizeof destination);

  std::string datagram;
  for (int channel = 1; channel <= 10; ++channel) {
    datagram += '#';
    datagram += std::to_string(channel);
    datagram += "F1234,5;";
  }
  constexpr int kFramesPerDatagram = 10;
  constexpr long long kDatagramsPerIteration = 20000;
  constexpr long long kWindow = 2000;  // datagrams in flight at most

  long long sent = 0, dropped = 0, missing = 0;
  for (auto _ : state) {
    const long long dropsBefore = UdpReceiveBufferErrors();
    const long long start = counter.frames.load();
    long long sentNow = 0;
    while (sentNow < kDatagramsPerIteration) {
      const long long decoded = (counter.frames.load(std::memory_order_relaxed) - start) / kFramesPerDatagram;
      if (sentNow - decoded >= kWindow) {
        std::this_thread::yield();
        continue;
      }
      if (::send(sender, datagram.data(), datagram.size(), 0) == static_cast<ssize_t>(datagram.size())) ++sentNow;
    }
    const long long dropsNow = UdpReceiveBufferErrors() - dropsBefore;
    const long long target = start + (sentNow - dropsNow) * kFramesPerDatagram;
    const long long arrived = WaitForCount(counter.frames, target);
    const long long dropsAfter = UdpReceiveBufferErrors() - dropsBefore;
    sent += sentNow;
    dropped += dropsAfter;
    missing += (sentNow - dropsAfter) * kFramesPerDatagram - (arrived - start);
  }
  TOVPort::DeleteAllPorts();
  TOVPort::DetachTerminal();
  ::close(sender);
  state.SetItemsProcessed(counter.frames.load());
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(counter.frames.load()), benchmark::Counter::kIsRate);
  state.counters["datagrams"] = static_cast<double>(sent);
  state.counters["dropped_by_os"] = static_cast<double>(dropped);
  state.counters["frames_lost_after_os"] = static_cast<double>(missing);
}
BENCHMARK(BM_UdpPortFramesIntoDecoder)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SerialPortBytesIntoDecoder(benchmark::State& state) {
  EnsureCoreApplication();
  TTerminal terminal;
  CountingDependent counter;
  terminal.AddDependent(1, &counter);
  TOVPort::AttachTerminal(terminal, nullptr);

  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  char device[128] = {};
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, device, sizeof device)) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  auto* port = new TComPort;
  port->SetPortName(device);
  port->SetBaudRate(921600);
  if (!TOVPort::ConnectAll()) {
    state.SkipWithError("serial port does not connect");
    TOVPort::DeleteAllPorts();
    ::close(master);
    return;
  }
  TOVPort::StartAll();

  const std::string frame = "#1F1234,5;";
  std::string chunk;
  while (chunk.size() + frame.size() <= 4096) chunk += frame;
  const long long framesPerChunk = static_cast<long long>(chunk.size() / frame.size());
  constexpr int kChunksPerIteration = 512;  // 2 MB

  long long bytes = 0, missing = 0;
  for (auto _ : state) {
    const long long start = counter.frames.load();
    for (int i = 0; i < kChunksPerIteration; ++i) {
      std::string_view rest = chunk;
      while (!rest.empty()) {  // blocks while the line is full: nothing is lost
        const ssize_t written = ::write(master, rest.data(), rest.size());
        if (written <= 0) break;
        rest.remove_prefix(static_cast<std::size_t>(written));
      }
    }
    const long long target = start + framesPerChunk * kChunksPerIteration;
    const long long arrived = WaitForCount(counter.frames, target);
    bytes += (arrived - start) * static_cast<long long>(frame.size());
    missing += target - arrived;
  }
  TOVPort::DeleteAllPorts();
  TOVPort::DetachTerminal();
  ::close(master);
  state.SetBytesProcessed(bytes);
  state.counters["frames_lost"] = static_cast<double>(missing);
}
BENCHMARK(BM_SerialPortBytesIntoDecoder)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
