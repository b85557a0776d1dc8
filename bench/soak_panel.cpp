// A working session, long: the demo panel (examples/demo.orvn: a recorder, a
// time chart and a multi time chart among its instruments) in the real main
// window, its display cycle at 16 ms, connected for ten minutes to
// - a UDP device on 127.0.0.1 that sends 100 000 frames a second (datagrams of
//   ten frames every 100 microseconds, a counter per channel on channels 1 to
//   6, which the demo's instruments read), and
// - a serial device (a pseudo-terminal behind a fixed link name) that
//   disappears and returns 1000 times meanwhile (one return after the other;
//   the port tries again every 500 ms, so a return takes about half a
//   second); after each return it sends until a frame of it is decoded. The
//   run goes on past the ten minutes until the 1000 returns are done, at most
//   half as long again.
// Measured: the resident memory after the warm-up and at the end, the open
// file descriptors and threads at the start (after the warm-up) and at the
// end (both while connected), the UDP frames lost (sent but never decoded),
// and the recorder's values lost (counted as lost, or decoded on channel 1 but
// missing in its file).
//
// Not part of tools/bench.sh (its name is not bench_*): it runs for minutes.
//   QT_QPA_PLATFORM=offscreen nice build/bench/bench/soak_panel
// ORVANA_SOAK_SECONDS shortens (or lengthens) the ten minutes for a trial.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "TSimChannel.h"
#include "TSimPtyLink.h"
#include "TSimUdpLink.h"
#include "app/TFileHandling.h"
#include "app/TMainForm.h"
#include "core/TChannelDependent.h"
#include "core/TTerminal.h"
#include "instruments/TOVFileRec.h"
#include "ports/TComPort.h"
#include "ports/TOVPort.h"
#include "ports/TPortList.h"
#include "ports/TUDPPort.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kFramesPerSecond = 100000;
constexpr int kFramesPerDatagram = 10;
constexpr int kFirstUdpChannel = 1;
constexpr int kUdpChannels = 6;
constexpr int kSerialChannel = 8;
constexpr int kReturns = 1000;
constexpr int kDisplayCycleMs = 16;

// Counts the frames that reach one channel (on the receive thread, under the
// decoder lock).
struct FrameCounter final : TChannelDependent {
  std::atomic<long long> Frames{0};
  void Calculate(const TTerminal&) override { Frames.fetch_add(1, std::memory_order_relaxed); }
  void UpdateText(const TTerminal&) override {}
};

struct ProcessFigures {
  double RssMb = 0;
  int Fds = 0;
  int Threads = 0;
};

int Entries(const char* folder) {
  return static_cast<int>(
      QDir(QString::fromLatin1(folder)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size());
}

ProcessFigures Measure() {
  ProcessFigures figures;
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  figures.RssMb = static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
  figures.Fds = Entries("/proc/self/fd");
  figures.Threads = Entries("/proc/self/task");
  return figures;
}

// A UDP port number on 127.0.0.1 that was free a moment ago.
std::uint16_t FreePort() {
  TSimUdpLink probe("127.0.0.1", 0, 9);
  std::string error;
  return probe.Open(error) ? probe.LocalPort() : 0;
}

std::chrono::seconds SoakDuration() {
  const char* text = std::getenv("ORVANA_SOAK_SECONDS");
  const long seconds = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
  return std::chrono::seconds(seconds > 0 ? seconds : 600);
}

// Copies the demo project with its pictures into folder; the path of the copy.
QString CopyDemo(const QString& folder) {
  const QDir examples(QStringLiteral(ORVANA_EXAMPLES_DIR));
  for (const QString& name : examples.entryList(QDir::Files)) QFile::copy(examples.filePath(name), folder + '/' + name);
  return folder + QStringLiteral("/demo.orvn");
}

void BM_SoakDemoPanel(benchmark::State& state) {
  const auto duration = SoakDuration();
  const auto warmUp = std::min<std::chrono::seconds>(60s, duration / 10);
  for (auto _ : state) {
    QTemporaryDir folder;
    TMainForm window;
    window.show();
    window.FileHandling().OpenFile(CopyDemo(folder.path()));

    // The demo's UDP port on free loopback ports, and a serial device beside it.
    TUDPPort* udp = nullptr;
    for (TOVPort* port : window.Ports().Ports())
      if (auto* u = dynamic_cast<TUDPPort*>(port)) udp = u;
    TOVFileRec* recorder = nullptr;
    for (TSheet* sheet : window.RunSheet()->SheetList())
      for (TOVElement* element : sheet->ElementList())
        if (auto* r = dynamic_cast<TOVFileRec*>(element)) recorder = r;
    if (udp == nullptr || recorder == nullptr) {
      state.SkipWithError("the demo project has no UDP port or no recorder");
      return;
    }
    const std::uint16_t windowPort = FreePort();
    const std::uint16_t devicePort = FreePort();
    udp->SetLocalIp("127.0.0.1");
    udp->SetLocalPort(std::to_string(windowPort));
    udp->SetClientIp("127.0.0.1");
    udp->SetClientPort(std::to_string(devicePort));
    TSimUdpLink device("127.0.0.1", devicePort, windowPort);
    const std::string boardLink = folder.filePath(QStringLiteral("board")).toStdString();
    auto board = std::make_unique<TSimPtyLink>(boardLink);
    std::string error;
    if (!device.Open(error) || !board->Open(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    auto& serial = window.Ports().Add<TComPort>();
    serial.SetPortName(boardLink);

    window.DisplayCycle().SetInterval(kDisplayCycleMs);
    window.ModeChange(TMainForm::kRun);  // builds the dependencies afresh: the counters come after
    std::array<FrameCounter, kUdpChannels> udpCounters;
    for (int i = 0; i < kUdpChannels; ++i) window.Terminal().AddDependent(kFirstUdpChannel + i, &udpCounters[i]);
    FrameCounter serialCounter;
    window.Terminal().AddDependent(kSerialChannel, &serialCounter);
    window.TerminalConnect();
    if (!window.Connected()) {
      state.SkipWithError("the demo panel does not connect");
      return;
    }

    std::atomic<bool> running{true};
    std::atomic<long long> udpSent{0};
    double sendSeconds = 0;
    std::thread udpDevice([&] {
      constexpr auto kStep = std::chrono::microseconds(1'000'000LL * kFramesPerDatagram / kFramesPerSecond);
      std::array<long long, kUdpChannels> values{};
      const auto start = Clock::now();
      auto next = start;
      std::string datagram;
      while (running.load(std::memory_order_relaxed)) {
        datagram.clear();
        for (int i = 0; i < kFramesPerDatagram; ++i) {
          const int channel = static_cast<int>((udpSent.load(std::memory_order_relaxed) + i) % kUdpChannels);
          datagram +=
              NumberFrame(kFirstUdpChannel + channel, static_cast<double>(++values[static_cast<std::size_t>(channel)]));
        }
        device.Send(datagram, 1s);
        udpSent.fetch_add(kFramesPerDatagram, std::memory_order_relaxed);
        next += kStep;
        std::this_thread::sleep_until(next);
      }
      sendSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    });

    // The descriptors and threads are counted by the serial device's thread
    // right after one of its returns, so that both counts see the same
    // state of the line (device open on both sides).
    std::atomic<int> returns{0};
    std::atomic<int> failedReturns{0};
    std::mutex countMutex;
    bool countAsked = false;  // guarded by countMutex
    bool countDone = false;   // guarded by countMutex
    ProcessFigures counted;   // guarded by countMutex
    std::thread serialDevice([&] {
      const auto waitFor = [&](const auto& done, std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        while (!done() && running.load(std::memory_order_relaxed) && Clock::now() < end)
          std::this_thread::sleep_for(1ms);
        return done();
      };
      for (int n = 1; running.load(std::memory_order_relaxed); ++n) {
        if (returns.load() >= kReturns) {
          std::this_thread::sleep_for(10ms);  // plugged in from now on
        } else {
          board.reset();  // the cable is pulled
          const bool noticed = waitFor([&] { return serial.Waiting(); }, 2000ms);
          board = std::make_unique<TSimPtyLink>(boardLink);
          std::string openError;
          if (!board->Open(openError)) break;
          const long long before = serialCounter.Frames.load();
          const bool back = waitFor(
              [&] {
                board->Send(NumberFrame(kSerialChannel, n), 10ms);
                return serialCounter.Frames.load() > before;
              },
              3000ms);
          if (!running.load()) break;  // the end cut the wait short
          if (!noticed || !back) {
            ++failedReturns;
            continue;
          }
          ++returns;
        }
        std::lock_guard<std::mutex> lock(countMutex);
        if (countAsked && !countDone) {
          counted = Measure();
          countDone = true;
        }
      }
    });
    // Figures for now; the descriptors and threads once the serial device
    // was back again (or after 5 s).
    const auto measure = [&] {
      {
        std::lock_guard<std::mutex> lock(countMutex);
        countAsked = true;
        countDone = false;
      }
      const auto limit = Clock::now() + 5s;
      for (;;) {
        {
          std::lock_guard<std::mutex> lock(countMutex);
          if (countDone || Clock::now() > limit) {
            ProcessFigures figures = countDone ? counted : Measure();
            figures.RssMb = Measure().RssMb;
            countAsked = false;
            return figures;
          }
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      }
    };

    // The GUI thread runs its event loop, as the program does: for the whole
    // time and until the serial device has returned kReturns times (at most
    // half as long again).
    const auto runFor = [](std::chrono::milliseconds time) {
      QEventLoop loop;
      QTimer::singleShot(time, &loop, &QEventLoop::quit);
      loop.exec();
    };
    const auto began = Clock::now();
    runFor(warmUp);
    const ProcessFigures start = measure();
    runFor(duration - warmUp);
    while (returns.load() < kReturns && Clock::now() - began < duration * 3 / 2) runFor(1s);
    const ProcessFigures end = measure();
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    running = false;
    udpDevice.join();
    serialDevice.join();
    runFor(500ms);  // the last datagrams are decoded
    window.TerminalDisconnect();

    long long udpReceived = 0;
    for (const FrameCounter& counter : udpCounters) udpReceived += counter.Frames.load();
    state.counters["rss_warm_mb"] = start.RssMb;
    state.counters["rss_end_mb"] = end.RssMb;
    state.counters["rss_growth_mb"] = end.RssMb - start.RssMb;
    state.counters["fds_start"] = start.Fds;
    state.counters["fds_end"] = end.Fds;
    state.counters["threads_start"] = start.Threads;
    state.counters["threads_end"] = end.Threads;
    state.counters["udp_sent"] = static_cast<double>(udpSent.load());
    state.counters["udp_sent_per_s"] = sendSeconds > 0 ? static_cast<double>(udpSent.load()) / sendSeconds : 0;
    state.counters["udp_frames_lost"] = static_cast<double>(udpSent.load() - udpReceived);
    state.counters["recorded"] = static_cast<double>(recorder->LineNo());
    state.counters["recorder_lost"] = static_cast<double>(recorder->LostValues());
    state.counters["recorder_missing"] = static_cast<double>(udpCounters[0].Frames.load() - recorder->LineNo());
    state.counters["seconds"] = seconds;
    state.counters["serial_returns"] = returns.load();
    state.counters["serial_failed_returns"] = failedReturns.load();
  }
}
BENCHMARK(BM_SoakDemoPanel)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
