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

#include <time.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/TChannelDependent.h"
#include "core/TDatagramAssembler.h"
#include "core/TTerminal.h"
#include "ports/TComPort.h"
#include "ports/TPortList.h"
#include "ports/TUDPBlockSocket.h"
#include "ports/TUDPPort.h"

#include "PortBenchSupport.h"

namespace {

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

// Datagrams the system dropped on the receiving socket bound to
// 127.0.0.1:port (its own count, "drops" in /proc/net/udp: the counter the
// socket option SO_RXQ_OVFL reports with each receive), so other processes'
// drops do not count. -1 when no such socket is listed.
long long SocketDrops(std::uint16_t port) {
  std::ifstream table("/proc/net/udp");
  char wanted[32];
  std::snprintf(wanted, sizeof wanted, "%08X:%04X", static_cast<unsigned>(htonl(INADDR_LOOPBACK)), port);
  std::string line;
  std::getline(table, line);  // the column names
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local;
    if (!(fields >> slot >> local) || local != wanted) continue;
    std::string field, last;
    while (fields >> field) last = field;  // drops is the last column
    return std::stoll(last);
  }
  return -1;
}

void BM_UdpPortFramesIntoDecoder(benchmark::State& state) {
  EnsureCoreApplication();
  TTerminal terminal;
  CountingDependent counter;
  for (int channel = 1; channel <= 10; ++channel) terminal.AddDependent(channel, &counter);
  TPortList ports(terminal);

  int sender = -1;
  const std::uint16_t senderPort = FreeLoopbackPort(sender);
  int probe = -1;
  const std::uint16_t portPort = FreeLoopbackPort(probe);
  ::close(probe);
  auto* port = &ports.Add<TUDPPort>();
  port->SetLocalIp("127.0.0.1");
  port->SetLocalPort(std::to_string(portPort));
  port->SetClientIp("127.0.0.1");
  port->SetClientPort(std::to_string(senderPort));
  if (!ports.ConnectAll()) {
    state.SkipWithError("UDP port does not connect");
    ports.Clear();
    ::close(sender);
    return;
  }
  ports.StartAll();
  ConnectToLoopback(sender, portPort);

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
    const long long dropsBefore = SocketDrops(portPort);
    if (dropsBefore < 0) {
      state.SkipWithError("the receiving socket is not listed in /proc/net/udp");
      break;
    }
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
    const long long dropsNow = SocketDrops(portPort) - dropsBefore;
    const long long target = start + (sentNow - dropsNow) * kFramesPerDatagram;
    const long long arrived = WaitForCount(counter.frames, target);
    const long long dropsAfter = SocketDrops(portPort) - dropsBefore;
    sent += sentNow;
    dropped += dropsAfter;
    missing += (sentNow - dropsAfter) * kFramesPerDatagram - (arrived - start);
  }
  ports.Clear();
  ::close(sender);
  state.SetItemsProcessed(counter.frames.load());
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(counter.frames.load()), benchmark::Counter::kIsRate);
  state.counters["datagrams"] = static_cast<double>(sent);
  state.counters["dropped_by_os"] = static_cast<double>(dropped);
  state.counters["frames_lost_after_os"] = static_cast<double>(missing);
}
BENCHMARK(BM_UdpPortFramesIntoDecoder)->UseRealTime()->Unit(benchmark::kMillisecond);

// The previous receive path, kept here as the baseline: one datagram per
// receive call, each fed alone, the decoder lock taken for every frame.
class SingleDatagramReceiver {
 public:
  SingleDatagramReceiver(TTerminal& terminal, std::uint16_t localPort, std::uint16_t remotePort)
      : FAssembler(terminal, nullptr, nullptr) {
    std::promise<bool> bound;
    std::future<bool> ready = bound.get_future();
    FThread = std::thread([this, localPort, remotePort, &bound] {
      TUDPBlockSocket socket;
      const bool ok = socket.Bind("127.0.0.1", std::to_string(localPort)) &&
                      socket.Connect("127.0.0.1", std::to_string(remotePort));
      bound.set_value(ok);
      std::vector<char> buffer(TUDPBlockSocket::kMaxDatagram);
      while (ok && !FStop.load(std::memory_order_relaxed)) {
        const long long size = socket.Receive(buffer.data(), buffer.size(), 10);
        if (size >= 0) FAssembler.Feed(buffer.data(), static_cast<std::size_t>(size));
      }
    });
    FBound = ready.get();
  }
  ~SingleDatagramReceiver() {
    FStop = true;
    FThread.join();
  }
  bool Bound() const { return FBound; }

 private:
  TDatagramAssembler FAssembler;
  std::atomic<bool> FStop{false};
  bool FBound = false;
  std::thread FThread;
};

// UDP into the decoder with 1400-byte datagrams of 175 frames each (#5F12,3;),
// one dependent. path 0 is the previous path (SingleDatagramReceiver), path 1
// the port's receive thread with batched receives. rate 0 sends as fast as the
// receiver takes (at most kWindow datagrams in flight) and measures the rate;
// any other rate sends paced at that many frames per second for 5 s and
// counts what was lost. frames_per_s is per second of wall time,
// frames_per_cpu_s per second of the receiving thread's CPU time (the process's
// CPU time less the sender's); lost counts frames sent and never decoded,
// dropped_by_os the datagrams the system dropped on the receiving socket.
void BM_UdpIngest(benchmark::State& state) {
  EnsureCoreApplication();
  const bool batched = state.range(0) != 0;
  const long long rate = state.range(1);
  TTerminal terminal;
  CountingDependent counter;
  terminal.AddDependent(5, &counter);
  TPortList ports(terminal);

  int sender = -1;
  const std::uint16_t senderPort = FreeLoopbackPort(sender);
  int probe = -1;
  const std::uint16_t portPort = FreeLoopbackPort(probe);
  ::close(probe);
  std::unique_ptr<SingleDatagramReceiver> single;
  if (batched) {
    auto* port = &ports.Add<TUDPPort>();
    port->SetLocalIp("127.0.0.1");
    port->SetLocalPort(std::to_string(portPort));
    port->SetClientIp("127.0.0.1");
    port->SetClientPort(std::to_string(senderPort));
    if (!ports.ConnectAll()) {
      state.SkipWithError("UDP port does not connect");
      ports.Clear();
      ::close(sender);
      return;
    }
    ports.StartAll();
  } else {
    single = std::make_unique<SingleDatagramReceiver>(terminal, portPort, senderPort);
    if (!single->Bound()) {
      state.SkipWithError("socket does not bind");
      ::close(sender);
      return;
    }
  }
  ConnectToLoopback(sender, portPort);
  const int bufferSize = 8 * 1024 * 1024;
  ::setsockopt(sender, SOL_SOCKET, SO_SNDBUF, &bufferSize, sizeof bufferSize);

  constexpr long long kFramesPerDatagram = 175;
  std::string datagram;
  for (long long i = 0; i < kFramesPerDatagram; ++i) datagram += "#5F12,3;";
  BurstSender burst(sender, datagram);
  constexpr long long kUnpacedDatagrams = 200000;
  constexpr long long kWindow = 2000;
  constexpr auto kPacedTime = std::chrono::seconds(5);

  double wallSeconds = 0, receiverCpu = 0;
  long long sent = 0, decoded = 0, dropped = 0;
  for (auto _ : state) {
    const long long dropsBefore = SocketDrops(portPort);
    if (dropsBefore < 0) {
      state.SkipWithError("the receiving socket is not listed in /proc/net/udp");
      break;
    }
    const long long start = counter.frames.load();
    const double processBefore = ProcessCpuSeconds(), senderBefore = ThreadCpuSeconds();
    const auto begin = std::chrono::steady_clock::now();
    long long sentNow = 0;
    if (rate == 0) {
      while (sentNow < kUnpacedDatagrams) {
        const long long inFlight =
            sentNow - (counter.frames.load(std::memory_order_relaxed) - start) / kFramesPerDatagram;
        if (inFlight >= kWindow) {
          std::this_thread::sleep_for(std::chrono::microseconds(50));  // leaves the core to the receiver
          continue;
        }
        sentNow += burst.Send(std::min<long long>(64, kWindow - inFlight));
      }
    } else {
      // Every millisecond the datagrams that are due.
      const double datagramsPerSecond = static_cast<double>(rate) / kFramesPerDatagram;
      const auto end = begin + kPacedTime;
      for (auto tick = begin; tick < end; tick += std::chrono::milliseconds(1)) {
        std::this_thread::sleep_until(tick);
        const auto due = static_cast<long long>(
            datagramsPerSecond * std::chrono::duration<double>(tick - begin + std::chrono::milliseconds(1)).count());
        sentNow += burst.Send(due - sentNow);
      }
    }
    const long long arrived = WaitForCount(counter.frames, start + sentNow * kFramesPerDatagram) - start;
    // The count stops growing a second before WaitForCount gives up.
    const auto last = std::chrono::steady_clock::now() -
                      (arrived < sentNow * kFramesPerDatagram ? std::chrono::seconds(1) : std::chrono::seconds(0));
    wallSeconds += std::chrono::duration<double>(last - begin).count();
    receiverCpu += (ProcessCpuSeconds() - processBefore) - (ThreadCpuSeconds() - senderBefore);
    sent += sentNow * kFramesPerDatagram;
    decoded += arrived;
    dropped += SocketDrops(portPort) - dropsBefore;
  }
  single.reset();
  ports.Clear();
  ::close(sender);
  state.counters["frames_per_s"] = wallSeconds > 0 ? static_cast<double>(decoded) / wallSeconds : 0;
  state.counters["frames_per_cpu_s"] = receiverCpu > 0 ? static_cast<double>(decoded) / receiverCpu : 0;
  state.counters["lost"] = static_cast<double>(sent - decoded);
  state.counters["dropped_by_os"] = static_cast<double>(dropped);
}
BENCHMARK(BM_UdpIngest)
    ->ArgNames({"path", "rate"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 10000000})
    ->Args({1, 10000000})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_SerialPortBytesIntoDecoder(benchmark::State& state) {
  EnsureCoreApplication();
  TTerminal terminal;
  CountingDependent counter;
  terminal.AddDependent(1, &counter);
  TPortList ports(terminal);

  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  char device[128] = {};
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, device, sizeof device)) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  auto* port = &ports.Add<TComPort>();
  port->SetPortName(device);
  port->SetBaudRate(921600);
  if (!ports.ConnectAll()) {
    state.SkipWithError("serial port does not connect");
    ports.Clear();
    ::close(master);
    return;
  }
  ports.StartAll();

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
  ports.Clear();
  ::close(master);
  state.SetBytesProcessed(bytes);
  state.counters["frames_lost"] = static_cast<double>(missing);
}
BENCHMARK(BM_SerialPortBytesIntoDecoder)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
