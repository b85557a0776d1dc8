// How soon a serial port that kept its connection receives again: the time
// from the device's return (a new pseudo-terminal behind the port's fixed
// name) to the first frame of it in the decoder. The board streams a frame
// every 2 ms from the moment it is back. It returns at a random moment of the
// port's 500 ms retry period, as a real board does, so the median over the
// repetitions shows what a user waits.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "core/TChannelDependent.h"
#include "core/TTerminal.h"
#include "ports/TComPort.h"
#include "PortBenchSupport.h"
#include "ports/TPortList.h"
#include "ports/TReceiveThread.h"

namespace {

// Counts the frames that reached channel 1 (on the receive thread).
struct CountingDependent : TChannelDependent {
  std::atomic<long long> frames{0};
  void Calculate(const TTerminal&) override { frames.fetch_add(1, std::memory_order_relaxed); }
  void UpdateText(const TTerminal&) override {}
};

// The board: the master side of a pseudo-terminal, reached through a link.
struct Board {
  std::string link;
  int master = -1;

  bool Plug() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    char device[128] = {};
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, device, sizeof device))
      return false;
    const std::string temporary = link + ".new";
    ::unlink(temporary.c_str());
    return ::symlink(device, temporary.c_str()) == 0 && ::rename(temporary.c_str(), link.c_str()) == 0;
  }
  void Unplug() {
    ::unlink(link.c_str());
    if (master >= 0) ::close(master);
    master = -1;
  }
};

template <class Predicate>
bool WaitFor(Predicate done, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

void BM_SerialReconnectToFirstFrame(benchmark::State& state) {
  EnsureCoreApplication();
  TTerminal terminal;
  CountingDependent counter;
  terminal.AddDependent(1, &counter);
  TPortList ports(terminal);
  Board board{(std::filesystem::temp_directory_path() / ("orvana_bench_board_" + std::to_string(::getpid()))).string()};
  if (!board.Plug()) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  auto* port = &ports.Add<TComPort>();
  port->SetPortName(board.link);
  if (!ports.ConnectAll()) {
    state.SkipWithError("serial port does not connect");
    ports.Clear();
    board.Unplug();
    return;
  }
  ports.StartAll();
  // One generator for all repetitions, so that the returns spread over the retry period.
  static std::mt19937 random(11);
  std::uniform_int_distribution<int> phase(0, static_cast<int>(TReceiveThread::kRetryPeriod.count()) - 1);
  const std::string frame = "#1F1;";
  for (auto _ : state) {
    board.Unplug();
    if (!WaitFor([&] { return port->Waiting(); }, std::chrono::seconds(5))) {
      state.SkipWithError("the loss was not noticed");
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(phase(random)));
    const long long before = counter.frames.load();
    const auto back = std::chrono::steady_clock::now();
    if (!board.Plug()) {
      state.SkipWithError("no pseudo-terminal");
      break;
    }
    bool decoded = false;
    while (std::chrono::steady_clock::now() - back < std::chrono::seconds(5)) {
      (void)::write(board.master, frame.data(), frame.size());  // a full line drops it: the board streams on
      if (counter.frames.load() > before) {
        decoded = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const auto took = std::chrono::steady_clock::now() - back;
    if (!decoded) {
      state.SkipWithError("no frame after the return");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(took).count());
  }
  state.counters["reconnections"] = static_cast<double>(port->Reconnections());
  ports.Clear();
  board.Unplug();
}
BENCHMARK(BM_SerialReconnectToFirstFrame)
    ->UseManualTime()
    ->Iterations(1)  // one return per repetition: the median is that of single returns
    ->Repetitions(40)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
