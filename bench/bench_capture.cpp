// Capture and replay. BM_UdpCapture: the UDP receive thread at its batched
// rate (1400-byte datagrams of 175 frames), without and with a capture into a
// file on the local disk, in the same run. BM_ReplayIntoDecoder: a capture
// replayed at speed 0 through the datagram and the stream path.
// BM_ReplayTiming: a capture replayed at speed 1 as the replay port's thread
// waits, and how far the time between two blocks strays from the file's.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/CaptureFormat.h"
#include "core/TCaptureReplay.h"
#include "core/TCaptureWriter.h"
#include "core/TChannelDependent.h"
#include "core/TTerminal.h"
#include "ports/TUDPThread.h"

#include "PortBenchSupport.h"

namespace {

constexpr long long kFramesPerDatagram = 175;

std::filesystem::path ScratchFile(const char* name) {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvana-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return std::filesystem::path(pattern) / name;
}

std::string Datagram() {
  std::string datagram;
  for (long long i = 0; i < kFramesPerDatagram; ++i) datagram += "#5F12,3;";
  return datagram;
}

// The UDP port's receive thread, fed as fast as it takes datagrams (at most
// kWindow in flight, so the system drops none); capture 1 writes every
// datagram to a capture file as well. frames_per_s counts decoded frames per
// second of wall time; sender_cpu_s is the sending thread's CPU time, so that
// the load the two runs share can be compared; lost_blocks are the datagrams
// the capture could not write, blocks_written those in the file.
void BM_UdpCapture(benchmark::State& state) {
  EnsureCoreApplication();
  const bool capture = state.range(0) != 0;
  TTerminal terminal;
  CountingDependent counter;
  terminal.AddDependent(5, &counter);
  int sender = -1;
  const std::uint16_t senderPort = FreeLoopbackPort(sender);
  int probe = -1;
  const std::uint16_t portPort = FreeLoopbackPort(probe);
  ::close(probe);
  const std::filesystem::path file = ScratchFile("bench.cap");
  TCaptureWriter writer;
  TUDPThread thread({"127.0.0.1", std::to_string(portPort), "127.0.0.1", std::to_string(senderPort)}, terminal, nullptr,
                    nullptr);
  if (capture) {
    writer.Start(file.string(), TCaptureKind::Datagram, {"bench"});
    thread.SetCapture(&writer);
  }
  if (!thread.Open()) {
    state.SkipWithError("UDP receive thread does not open");
    return;
  }
  thread.Release();
  ConnectToLoopback(sender, portPort);
  const int bufferSize = 8 * 1024 * 1024;
  ::setsockopt(sender, SOL_SOCKET, SO_SNDBUF, &bufferSize, sizeof bufferSize);
  const std::string datagram = Datagram();
  BurstSender burst(sender, datagram);
  constexpr long long kDatagrams = 200000;
  constexpr long long kWindow = 2000;

  double wallSeconds = 0, senderCpu = 0;
  long long decoded = 0;
  for (auto _ : state) {
    const long long start = counter.frames.load();
    const double senderBefore = ThreadCpuSeconds();
    const auto begin = std::chrono::steady_clock::now();
    long long sent = 0;
    while (sent < kDatagrams) {
      const long long inFlight = sent - (counter.frames.load(std::memory_order_relaxed) - start) / kFramesPerDatagram;
      if (inFlight >= kWindow) {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        continue;
      }
      sent += burst.Send(std::min<long long>(64, kWindow - inFlight));
    }
    const long long target = start + sent * kFramesPerDatagram;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (counter.frames.load(std::memory_order_relaxed) < target && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    senderCpu += ThreadCpuSeconds() - senderBefore;
    decoded += counter.frames.load() - start;
  }
  thread.Stop();
  writer.Stop();
  ::close(sender);
  std::filesystem::remove_all(file.parent_path());
  state.counters["frames_per_s"] = wallSeconds > 0 ? static_cast<double>(decoded) / wallSeconds : 0;
  state.counters["sender_cpu_s"] = senderCpu;
  state.counters["lost_blocks"] = static_cast<double>(writer.Lost());
  state.counters["blocks_written"] = static_cast<double>(writer.Written());
  if (!writer.Error().empty()) state.SkipWithError(writer.Error().c_str());
}
BENCHMARK(BM_UdpCapture)
    ->ArgName("capture")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A capture of 20000 datagrams of 175 frames (3.5 million frames) replayed
// at speed 0; frames per second of the thread's CPU time. kind 0 is a
// datagram capture, 1 the same bytes as a stream capture.
void BM_ReplayIntoDecoder(benchmark::State& state) {
  const bool stream = state.range(0) != 0;
  const std::filesystem::path file = ScratchFile("replay.cap");
  {
    std::string text = std::string(CaptureHeader(stream ? TCaptureKind::Stream : TCaptureKind::Datagram)) + "\n";
    const std::string datagram = Datagram();
    for (int i = 0; i < 20000; ++i) AppendCaptureLine(text, i * 100, datagram.data(), datagram.size());
    std::ofstream(file, std::ios::binary) << text;
  }
  TTerminal terminal;
  CountingDependent counter;
  terminal.AddDependent(5, &counter);
  TCaptureReplay replay(terminal, nullptr, nullptr);
  for (auto _ : state) {
    if (!replay.Reader().Open(file.string())) {
      state.SkipWithError(replay.Reader().Error().c_str());
      break;
    }
    replay.Start(0, false, TCaptureReplay::Clock::now());
    while (!replay.Finished()) replay.Feed(TCaptureReplay::Clock::now());
  }
  std::filesystem::remove_all(file.parent_path());
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(counter.frames.load()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayIntoDecoder)->ArgName("stream")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A capture of 2000 blocks 0.2 to 3 ms apart replayed at speed 1 on a thread
// that waits as the replay port's receive thread does (a condition variable,
// at most 10 ms a round). The error of one gap is the time between the two
// blocks' decoding less the time between them in the file; p50, p99 and max
// of its size in milliseconds.
void BM_ReplayTiming(benchmark::State& state) {
  const std::filesystem::path file = ScratchFile("timing.cap");
  std::vector<std::int64_t> times;
  {
    std::mt19937 random(7);
    std::string text = std::string(CaptureHeader(TCaptureKind::Datagram)) + "\n";
    std::int64_t t = 0;
    for (int i = 0; i < 2000; ++i) {
      t += 200 + static_cast<std::int64_t>(random() % 2800);
      times.push_back(t);
      AppendCaptureLine(text, t, "#5F1;", 5);
    }
    std::ofstream(file, std::ios::binary) << text;
  }
  struct StampingDependent : TChannelDependent {
    std::vector<std::chrono::steady_clock::time_point> stamps;
    void Calculate(const TTerminal&) override { stamps.push_back(std::chrono::steady_clock::now()); }
    void UpdateText(const TTerminal&) override {}
  };
  std::vector<double> errors;
  for (auto _ : state) {
    TTerminal terminal;
    StampingDependent stamping;
    stamping.stamps.reserve(times.size());
    terminal.AddDependent(5, &stamping);
    TCaptureReplay replay(terminal, nullptr, nullptr);
    if (!replay.Reader().Open(file.string())) {
      state.SkipWithError(replay.Reader().Error().c_str());
      break;
    }
    std::mutex mutex;
    std::condition_variable wake;
    std::thread player([&] {
      replay.Start(1, false, TCaptureReplay::Clock::now());
      while (!replay.Finished()) {
        const auto wait = replay.Feed(TCaptureReplay::Clock::now());
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait_for(lock, std::min<TCaptureReplay::Clock::duration>(wait, std::chrono::milliseconds(10)));
      }
    });
    player.join();
    for (std::size_t i = 1; i < stamping.stamps.size() && i < times.size(); ++i) {
      const double played =
          std::chrono::duration<double, std::milli>(stamping.stamps[i] - stamping.stamps[i - 1]).count();
      const double captured = static_cast<double>(times[i] - times[i - 1]) / 1000.0;
      errors.push_back(std::abs(played - captured));
    }
  }
  std::filesystem::remove_all(file.parent_path());
  std::sort(errors.begin(), errors.end());
  const auto at = [&](double q) {
    return errors.empty() ? 0.0 : errors[static_cast<std::size_t>(q * double(errors.size() - 1))];
  };
  state.counters["gap_error_p50_ms"] = at(0.5);
  state.counters["gap_error_p99_ms"] = at(0.99);
  state.counters["gap_error_max_ms"] = errors.empty() ? 0.0 : errors.back();
}
BENCHMARK(BM_ReplayTiming)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
