// The whole road in the real main window: the simulator's pseudo-terminal or
// UDP link (127.0.0.1 only) sends a counter on channel 5 at a fixed rate into
// the window's port; the start panel's numeric display (formula #5) shows it on the 400 ms
// display cycle. Measured: frames per second held without a gap, the latency
// from a frame leaving the simulator to the display showing its value, and the
// GUI thread's longest stall (the largest gap between two 1 ms timer ticks).
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <time.h>

#include "TSimChannel.h"
#include "TSimPtyLink.h"
#include "TSimUdpLink.h"
#include "app/TMainForm.h"
#include "core/TChannelDependent.h"
#include "core/TTerminal.h"
#include "instruments/TOVNumericDisp.h"
#include "ports/TComPort.h"
#include "ports/TPortList.h"
#include "ports/TUDPPort.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kChannel = 5;

// Counts gaps in the counter on the receive thread (under the decoder lock).
class GapCounter final : public TChannelDependent {
 public:
  void Calculate(const TTerminal& store) override {
    const double value = store.Value(kChannel);
    if (value != FLast + 1) FGaps.fetch_add(1, std::memory_order_relaxed);
    FLast = value;
    FCount.fetch_add(1, std::memory_order_relaxed);
  }
  void UpdateText(const TTerminal&) override {}
  std::atomic<long> FGaps{0};
  std::atomic<long> FCount{0};

 private:
  double FLast = 0;
};

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

// A UDP port number on 127.0.0.1 that was free a moment ago.
std::uint16_t FreeLoopbackPort() {
  TSimUdpLink probe("127.0.0.1", 0, 9);
  std::string error;
  return probe.Open(error) ? probe.LocalPort() : 0;
}

// Replaces the window's ports by one UDP port on 127.0.0.1 that receives on
// windowPort and sends to devicePort.
void UseLoopbackUdpPort(TPortList& ports, std::uint16_t windowPort, std::uint16_t devicePort) {
  ports.Clear();
  auto* port = &ports.Add<TUDPPort>();
  port->SetLocalIp("127.0.0.1");
  port->SetLocalPort(std::to_string(windowPort));
  port->SetClientIp("127.0.0.1");
  port->SetClientPort(std::to_string(devicePort));
}

// The start panel's numeric display (formula #5); nullptr when there is none.
TOVNumericDisp* StartPanelDisplay(const TMainForm& window) {
  TOVNumericDisp* display = nullptr;
  for (TOVElement* e : window.RunSheet()->CurrentSheet()->ElementList())
    if (auto* d = dynamic_cast<TOVNumericDisp*>(e)) display = d;
  return display;
}

void IntoTheWindow(benchmark::State& state, bool udp) {
  const int rate = static_cast<int>(state.range(0));
  const auto duration = std::chrono::seconds(4);
  for (auto _ : state) {
    TMainForm window;
    window.show();
    const std::uint16_t windowPort = FreeLoopbackPort();
    const std::uint16_t devicePort = FreeLoopbackPort();
    std::unique_ptr<TSimLink> link;
    if (udp) {
      // Only loopback: the window's port is replaced by one on 127.0.0.1.
      UseLoopbackUdpPort(window.Ports(), windowPort, devicePort);
      link = std::make_unique<TSimUdpLink>("127.0.0.1", devicePort, windowPort);
    } else {
      link = std::make_unique<TSimPtyLink>();
    }
    std::string error;
    if (!link->Open(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    if (!udp) {
      auto* port = dynamic_cast<TComPort*>(window.Ports().Empty() ? nullptr : window.Ports().At(0));
      if (port == nullptr) {
        state.SkipWithError("the start panel has no serial port");
        return;
      }
      port->SetPortName(static_cast<TSimPtyLink&>(*link).DevicePath());
    }
    TOVNumericDisp* display = StartPanelDisplay(window);
    if (display == nullptr) {
      state.SkipWithError("the start panel has no numeric display");
      return;
    }
    window.ModeChange(TMainForm::kRun);
    GapCounter gaps;
    window.Terminal().AddDependent(kChannel, &gaps);
    window.TerminalConnect();

    const int total = rate * static_cast<int>(duration.count());
    std::vector<std::atomic<Clock::rep>> sentAt(static_cast<std::size_t>(total) + 1);
    std::atomic<bool> done{false};
    double sendSeconds = 0;
    std::thread device([&] {
      while (!link->PeerPresent()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      const auto start = Clock::now();
      for (int n = 1; n <= total; ++n) {
        std::this_thread::sleep_until(start + std::chrono::microseconds(1'000'000LL * n / rate));
        sentAt[static_cast<std::size_t>(n)].store(Clock::now().time_since_epoch().count());
        link->Send(NumberFrame(kChannel, n), std::chrono::seconds(1));
      }
      sendSeconds = std::chrono::duration<double>(Clock::now() - start).count();
      done = true;
    });

    std::vector<double> latencies;
    double longestStall = 0;
    int shown = 0;
    auto lastTick = Clock::now();
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      const auto now = Clock::now();
      longestStall = std::max(longestStall, std::chrono::duration<double, std::milli>(now - lastTick).count());
      lastTick = now;
      bool ok = false;
      const int value = display->ValueCaption().toInt(&ok);
      if (!ok || value == shown || value < 1 || value > total) return;
      shown = value;
      const Clock::time_point sent(Clock::duration(sentAt[static_cast<std::size_t>(value)].load()));
      latencies.push_back(std::chrono::duration<double, std::milli>(now - sent).count());
    });
    poll.start();
    const auto limit = Clock::now() + duration + std::chrono::seconds(5);
    while ((!done || shown < total) && Clock::now() < limit) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    device.join();
    window.TerminalDisconnect();
    state.counters["frames_per_s"] = rate;
    // What the sender held: below the rate asked for when it fell behind.
    state.counters["sent_per_s"] = sendSeconds > 0 ? total / sendSeconds : 0;
    state.counters["received"] = static_cast<double>(gaps.FCount.load());
    state.counters["gaps"] = static_cast<double>(gaps.FGaps.load());
    state.counters["latency_p50_ms"] = Percentile(latencies, 0.5);
    state.counters["latency_p90_ms"] = Percentile(latencies, 0.9);
    state.counters["latency_max_ms"] = Percentile(latencies, 1.0);
    state.counters["gui_stall_max_ms"] = longestStall;
  }
}
void BM_SerialIntoTheWindow(benchmark::State& state) { IntoTheWindow(state, false); }
void BM_UdpIntoTheWindow(benchmark::State& state) { IntoTheWindow(state, true); }
// 3 frames per second (out of step with the 400 ms cycle) shows the display
// cycle's latency; the higher rates the throughput.
BENCHMARK(BM_SerialIntoTheWindow)->Arg(3)->Arg(1000)->Arg(5000)->Arg(20000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_UdpIntoTheWindow)->Arg(3)->Arg(1000)->Arg(5000)->Arg(20000)->Iterations(1)->Unit(benchmark::kSecond);

// The GUI thread's CPU time so far, in seconds.
double GuiThreadCpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Runs the GUI thread's event loop (blocking while idle, as the program does)
// for the given time or until done() says so.
void RunEventLoop(std::chrono::milliseconds limit, const std::function<bool()>& done = {}) {
  QEventLoop loop;
  QTimer stop;
  stop.setSingleShot(true);
  QObject::connect(&stop, &QTimer::timeout, &loop, &QEventLoop::quit);
  stop.start(limit);
  QTimer check;
  if (done) {
    QObject::connect(&check, &QTimer::timeout, [&] {
      if (done()) loop.quit();
    });
    check.start(10);
  }
  loop.exec();
}

// Frame-to-screen latency and the GUI thread's cost at a display cycle of
// range(0) ms ("Anzeigetakt"; 400 is the previous fixed cycle, measured in
// the same run as the baseline). The real main window on the offscreen
// platform with a UDP port on 127.0.0.1:
// - latency: the device sends a counter on channel 5 at 10 frames per second;
//   measured from a frame leaving the device to the start panel's numeric
//   display carrying its value or a newer one (looked at every 1 ms on the
//   GUI thread);
// - gui_cpu_pct: 200 further numeric displays (channels 10..209), every one
//   changed once per cycle by one datagram of 200 frames, for 5 s; the GUI
//   thread's CPU time over the wall time, in percent of one core, without
//   the latency probe running.
// idle_cpu_pct is the same share for the connected panel without frames.
void BM_DisplayLatency(benchmark::State& state) {
  const int cycleMs = static_cast<int>(state.range(0));
  constexpr int kRate = 10;
  constexpr int kLatencyFrames = 50;
  constexpr int kDisplays = 200;
  constexpr int kFirstChannel = 10;
  for (auto _ : state) {
    TMainForm window;
    window.resize(1900, 1000);
    window.show();
    const std::uint16_t windowPort = FreeLoopbackPort();
    const std::uint16_t devicePort = FreeLoopbackPort();
    UseLoopbackUdpPort(window.Ports(), windowPort, devicePort);
    TSimUdpLink link("127.0.0.1", devicePort, windowPort);
    std::string error;
    if (!link.Open(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    TOVNumericDisp* display = StartPanelDisplay(window);
    if (display == nullptr) {
      state.SkipWithError("the start panel has no numeric display");
      return;
    }
    window.ModeChange(TMainForm::kEdit);
    for (int i = 0; i < kDisplays; ++i) {
      TOVElement* added = window.AddInstrument(TOVNumericDisp::kKindCode);
      added->SetSource("#" + std::to_string(kFirstChannel + i));
      added->setGeometry(10 + (i % 16) * 95, 120 + (i / 16) * 34, 90, 30);
    }
    window.DisplayCycle().SetInterval(cycleMs);
    window.ModeChange(TMainForm::kRun);
    window.TerminalConnect();
    QApplication::processEvents();

    // Latency at 10 frames per second.
    std::vector<std::atomic<Clock::rep>> sentAt(kLatencyFrames + 1);
    std::atomic<bool> sending{true};
    std::thread device([&] {
      const auto start = Clock::now();
      for (int n = 1; n <= kLatencyFrames; ++n) {
        std::this_thread::sleep_until(start + std::chrono::milliseconds(1000 * n / kRate));
        sentAt[static_cast<std::size_t>(n)].store(Clock::now().time_since_epoch().count());
        link.Send(NumberFrame(kChannel, n), std::chrono::seconds(1));
      }
      sending = false;
    });
    std::vector<double> latencies;
    int shown = 0;
    QTimer probe;
    probe.setInterval(1);
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
      bool ok = false;
      const int value = display->ValueCaption().toInt(&ok);
      if (!ok || value <= shown || value > kLatencyFrames) return;
      // Every frame up to this one is on the screen now (or overtaken by a
      // newer value): at a slow cycle several frames wait for one redraw.
      const auto now = Clock::now();
      for (int n = shown + 1; n <= value; ++n) {
        const Clock::time_point sent(Clock::duration(sentAt[static_cast<std::size_t>(n)].load()));
        latencies.push_back(std::chrono::duration<double, std::milli>(now - sent).count());
      }
      shown = value;
    });
    probe.start();
    RunEventLoop(std::chrono::seconds(kLatencyFrames / kRate + 3), [&] { return !sending && shown == kLatencyFrames; });
    probe.stop();
    device.join();

    // The connected panel without frames.
    constexpr auto kMeasure = std::chrono::seconds(5);
    const auto share = [&](const std::function<void()>& during) {
      const double cpuBefore = GuiThreadCpuSeconds();
      const auto begin = Clock::now();
      during();
      const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
      return wall > 0 ? 100.0 * (GuiThreadCpuSeconds() - cpuBefore) / wall : 0;
    };
    const double idle = share([&] { RunEventLoop(kMeasure); });

    // 200 displays changing every cycle.
    std::atomic<bool> flooding{true};
    std::thread flood([&] {
      int round = 0;
      auto next = Clock::now();
      while (flooding.load()) {
        ++round;
        std::string datagram;
        for (int i = 0; i < kDisplays; ++i) datagram += NumberFrame(kFirstChannel + i, round * 1000 + i);
        link.Send(datagram, std::chrono::seconds(1));
        next += std::chrono::milliseconds(cycleMs);
        std::this_thread::sleep_until(next);
      }
    });
    RunEventLoop(std::chrono::milliseconds(2 * cycleMs + 50));  // the first round is shown
    const double busy = share([&] { RunEventLoop(kMeasure); });
    flooding = false;
    flood.join();
    window.TerminalDisconnect();

    state.counters["p50_ms"] = Percentile(latencies, 0.5);
    state.counters["p90_ms"] = Percentile(latencies, 0.9);
    state.counters["max_ms"] = Percentile(latencies, 1.0);
    state.counters["shown"] = static_cast<double>(shown);
    state.counters["gui_cpu_pct"] = busy;
    state.counters["idle_cpu_pct"] = idle;
  }
}
BENCHMARK(BM_DisplayLatency)->ArgName("cycle_ms")->Arg(16)->Arg(400)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
