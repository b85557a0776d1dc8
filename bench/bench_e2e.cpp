// The whole road in the real main window: the simulator's pseudo-terminal or
// UDP link (127.0.0.1 only) sends a counter on channel 5 at a fixed rate into
// the window's port; the start panel's numeric display (formula #5) shows it on the 400 ms
// display cycle. Measured: the rate held (frames that reached their channel
// per second), the latency from a frame leaving the simulator to the display
// showing its value or a newer one, and the GUI thread's longest stall (the
// largest gap between two 1 ms timer ticks).
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <thread>
#include <vector>

#include "MqttTestSupport.h"
#include "PortBenchSupport.h"
#include "TSimChannel.h"
#include "TSimMqttFleet.h"
#include "TSimPtyLink.h"
#include "TSimUdpLink.h"
#include "app/TFileHandling.h"
#include "app/TMainForm.h"
#include "core/TChannelDependent.h"
#include "core/TConsoleSink.h"
#include "core/TTerminal.h"
#include "instruments/TOVMultiTimeChart.h"
#include "instruments/TOVNumericDisp.h"
#include "instruments/TOVTimeChart.h"
#include "ports/TComPort.h"
#include "ports/TMQTTPort.h"
#include "ports/TMQTTThread.h"
#include "ports/TPortList.h"
#include "ports/TUDPPort.h"
#include "workspace/TDisplayCycle.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kChannel = 5;

// Counts the frames that reached the channel and the gaps in the counter, and
// notes when the last one arrived, on the receive thread (under the decoder
// lock).
class GapCounter final : public TChannelDependent {
 public:
  void Calculate(const TTerminal& store) override {
    const double value = store.Value(kChannel);
    if (value != FLast + 1) FGaps.fetch_add(1, std::memory_order_relaxed);
    FLast = value;
    FLastArrival.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    FCount.fetch_add(1, std::memory_order_release);
  }
  void UpdateText(const TTerminal&) override {}
  std::atomic<long> FGaps{0};
  std::atomic<long> FCount{0};
  std::atomic<Clock::rep> FLastArrival{0};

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

// A device on 127.0.0.1 and, in place of the window's ports, one UDP port
// talking to it; nullptr (error says why) when the device's socket does not
// open.
std::unique_ptr<TSimUdpLink> LoopbackDevice(TPortList& ports, std::string& error) {
  const std::uint16_t windowPort = FreeLoopbackPort();
  const std::uint16_t devicePort = FreeLoopbackPort();
  UseLoopbackUdpPort(ports, windowPort, devicePort);
  auto link = std::make_unique<TSimUdpLink>("127.0.0.1", devicePort, windowPort);
  if (!link->Open(error)) return nullptr;
  return link;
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
    Clock::time_point start;
    std::thread device([&] {
      while (!link->PeerPresent()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      start = Clock::now();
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
      if (!ok || value <= shown || value > total) return;
      // Every frame up to this one is on the screen now or overtaken by a
      // newer value: at thousands of frames per second most frames wait for
      // the display cycle and are never drawn themselves.
      for (int n = shown + 1; n <= value; ++n) {
        const Clock::time_point sent(Clock::duration(sentAt[static_cast<std::size_t>(n)].load()));
        latencies.push_back(std::chrono::duration<double, std::milli>(now - sent).count());
      }
      shown = value;
    });
    poll.start();
    const auto limit = Clock::now() + duration + std::chrono::seconds(5);
    while ((!done || shown < total) && Clock::now() < limit) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    device.join();
    window.TerminalDisconnect();
    // The rate held: frames that reached their channel per second, from the
    // first frame sent to the last one arriving.
    const long received = gaps.FCount.load(std::memory_order_acquire);
    const double receiveSeconds =
        std::chrono::duration<double>(Clock::time_point(Clock::duration(gaps.FLastArrival.load())) - start).count();
    state.counters["frames_per_s"] = received > 0 && receiveSeconds > 0 ? received / receiveSeconds : 0;
    state.counters["asked_per_s"] = rate;
    // What the sender held: below the rate asked for when it fell behind.
    state.counters["sent_per_s"] = sendSeconds > 0 ? total / sendSeconds : 0;
    state.counters["received"] = static_cast<double>(received);
    state.counters["never_shown"] = static_cast<double>(total - shown);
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
    std::string error;
    const std::unique_ptr<TSimUdpLink> loopback = LoopbackDevice(window.Ports(), error);
    if (loopback == nullptr) {
      state.SkipWithError(error.c_str());
      return;
    }
    TSimUdpLink& link = *loopback;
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
      const double cpuBefore = ThreadCpuSeconds();
      const auto begin = Clock::now();
      during();
      const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
      return wall > 0 ? 100.0 * (ThreadCpuSeconds() - cpuBefore) / wall : 0;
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

// --- the window at screen rate, idle, and at the end of a fleet ---

// One thread's CPU time so far, in seconds, read from the kernel's account of
// it (nanoseconds); 0 when the thread is gone.
double TaskCpuSeconds(pid_t tid) {
  std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/schedstat");
  double nanoseconds = 0;
  stat >> nanoseconds;
  return nanoseconds / 1e9;
}

// The threads of this process.
std::set<pid_t> TaskIds() {
  std::set<pid_t> ids;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
    ids.insert(static_cast<pid_t>(std::stol(entry.path().filename().string())));
  return ids;
}

// The CPU a clock counts while the event loop runs for the given time, in
// percent of one core over the wall time.
double CpuShare(const std::function<double()>& clock, std::chrono::milliseconds time) {
  const double before = clock();
  const auto begin = Clock::now();
  RunEventLoop(time);
  const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
  return wall > 0 ? 100.0 * (clock() - before) / wall : 0;
}

// 20 multi time charts of 4 curves each at the 16 ms display cycle, each
// sampling every 10 ms (100 samples a second) in a 60 s window, while a
// device on 127.0.0.1 changes all 80 curves' channels every 10 ms. Measured
// over 5 s after 2 s of filling: the GUI thread's share of a core
// (gui_cpu_pct), and the same with every chart repainted whole on every
// cycle, as the charts did before they painted only the strip that new points
// reach (full_repaint_gui_cpu_pct).
void BM_ManyCharts(benchmark::State& state) {
  constexpr int kCharts = 20;
  constexpr int kCurves = TOVMultiTimeChart::kCurves;
  constexpr int kFirstChannel = 10;
  constexpr auto kSendPeriod = std::chrono::milliseconds(10);
  for (auto _ : state) {
    TMainForm window;
    window.resize(1900, 1000);
    window.show();
    std::string error;
    const std::unique_ptr<TSimUdpLink> loopback = LoopbackDevice(window.Ports(), error);
    if (loopback == nullptr) {
      state.SkipWithError(error.c_str());
      return;
    }
    TSimUdpLink& link = *loopback;
    window.ModeChange(TMainForm::kEdit);
    std::vector<TOVMultiTimeChart*> charts;
    for (int i = 0; i < kCharts; ++i) {
      auto* chart = static_cast<TOVMultiTimeChart*>(window.AddInstrument(TOVMultiTimeChart::kKindCode));
      chart->setGeometry(10 + (i % 5) * 375, 120 + (i / 5) * 215, 365, 205);
      for (int k = 0; k < kCurves; ++k)
        chart->SetCurveFormula(k, "#" + std::to_string(kFirstChannel + i * kCurves + k));
      chart->SetSamplePeriod(0.01);
      chart->SetTimeMax(60);
      chart->SetValueMin(-100);
      chart->SetValueMax(100);
      charts.push_back(chart);
    }
    window.DisplayCycle().SetInterval(16);
    window.ModeChange(TMainForm::kRun);
    window.TerminalConnect();

    std::atomic<bool> sending{true};
    std::thread device([&] {
      auto next = Clock::now();
      for (int round = 0; sending.load(); ++round) {
        std::string datagram;
        for (int c = 0; c < kCharts * kCurves; ++c)
          datagram += NumberFrame(kFirstChannel + c, std::lround(90 * std::sin(0.01 * round * (1 + c % 7) + c)));
        link.Send(datagram, std::chrono::seconds(1));
        next += kSendPeriod;
        std::this_thread::sleep_until(next);
      }
    });
    RunEventLoop(std::chrono::seconds(2));
    const double strips = CpuShare(ThreadCpuSeconds, std::chrono::seconds(5));
    const auto whole = QObject::connect(window.DisplayCycle().Timer(), &QTimer::timeout, [&] {
      for (TOVMultiTimeChart* chart : charts) chart->Chart()->update();
    });
    const double full = CpuShare(ThreadCpuSeconds, std::chrono::seconds(5));
    QObject::disconnect(whole);
    sending = false;
    device.join();
    window.TerminalDisconnect();
    state.counters["gui_cpu_pct"] = strips;
    state.counters["full_repaint_gui_cpu_pct"] = full;
    state.counters["points_per_curve"] = static_cast<double>(charts.front()->Chart()->Points(0).Count());
  }
}
BENCHMARK(BM_ManyCharts)->Iterations(1)->Unit(benchmark::kSecond);

// The demo panel (examples/demo.orvn, copied with its pictures into a folder
// of its own, where its recorder writes) idle in run mode: not connected, and
// connected through its UDP port (moved to free ports of 127.0.0.1) with
// nothing arriving. The process's CPU time over 10 s of wall time, every
// thread counted (window, receive thread, chart timers, recorder), in percent
// of one core; the GUI thread's part alone beside it.
void BM_IdlePanel(benchmark::State& state) {
  constexpr auto kMeasure = std::chrono::seconds(10);
  for (auto _ : state) {
    QTemporaryDir folder;
    const QDir examples(QStringLiteral(ORVANA_EXAMPLES_DIR));
    for (const QString& name : examples.entryList({QStringLiteral("*.orvn"), QStringLiteral("*.png")}, QDir::Files))
      QFile::copy(examples.filePath(name), folder.filePath(name));
    TMainForm window;
    window.show();
    window.FileHandling().OpenFile(folder.filePath(QStringLiteral("demo.orvn")));
    auto* port = window.Ports().Empty() ? nullptr : dynamic_cast<TUDPPort*>(window.Ports().At(0));
    if (port == nullptr) {
      state.SkipWithError("the demo has no UDP port");
      return;
    }
    port->SetLocalPort(std::to_string(FreeLoopbackPort()));
    port->SetClientPort(std::to_string(FreeLoopbackPort()));
    window.ModeChange(TMainForm::kRun);
    RunEventLoop(std::chrono::seconds(1));
    const double disconnected = CpuShare(ProcessCpuSeconds, kMeasure);
    const double disconnectedGui = CpuShare(ThreadCpuSeconds, std::chrono::seconds(2));
    window.TerminalConnect();
    if (!window.Terminal().IsConnected()) {
      state.SkipWithError("the demo's port does not connect");
      return;
    }
    RunEventLoop(std::chrono::seconds(1));
    const double connected = CpuShare(ProcessCpuSeconds, kMeasure);
    const double connectedGui = CpuShare(ThreadCpuSeconds, std::chrono::seconds(2));
    window.TerminalDisconnect();
    state.counters["connected_cpu_pct"] = connected;
    state.counters["disconnected_cpu_pct"] = disconnected;
    state.counters["connected_gui_cpu_pct"] = connectedGui;
    state.counters["disconnected_gui_cpu_pct"] = disconnectedGui;
  }
}
BENCHMARK(BM_IdlePanel)->Iterations(1)->Unit(benchmark::kSecond);

// A fleet of range(0) devices (orvana-sim's --mqtt-fleet, in this process:
// one libmosquitto connection each) at a Mosquitto broker of the benchmark's
// own on 127.0.0.1. Device d publishes "#<d mod 1000>F<n>;" to fleet/d at
// 10 Hz; the real main window subscribes fleet/# (QoS 1) with 200 numeric
// displays and 4 time charts at the 16 ms display cycle.
// - QoS 1 for 8 s: latency from just before the publish call to the decoding
//   of that very message (p50_ms, p99_ms), messages published but never
//   decoded (lost), the CPU of the port's receive thread (recv_cpu_pct) and
//   of the GUI thread (gui_cpu_pct), both over the last 6 s;
// - QoS 0 for 5 s: lost_qos0, p99_qos0_ms.
// The broker and this process may open as many files as the devices need.
class TFleetProbe {
 public:
  TFleetProbe(int devices, int messages)
      : FPublished(static_cast<std::size_t>(devices) + 1, std::vector<Clock::rep>(messages + 1, 0)),
        FDecoded(FPublished) {}

  void Published(int device, std::uint64_t n, Clock::time_point at) {
    if (n < FPublished[static_cast<std::size_t>(device)].size())
      FPublished[static_cast<std::size_t>(device)][n] = at.time_since_epoch().count();
  }
  // Decoding thread, decoder lock held.
  void Decoded(int channel, double value) {
    const auto now = Clock::now().time_since_epoch().count();
    // Devices d and d + 1000 share a channel; this fleet has at most 1000.
    const int device = channel == 0 ? 1000 : channel;
    const auto n = static_cast<std::size_t>(value);
    if (device < static_cast<int>(FDecoded.size()) && n < FDecoded[static_cast<std::size_t>(device)].size())
      FDecoded[static_cast<std::size_t>(device)][n] = now;
    FDecodedCount.fetch_add(1, std::memory_order_relaxed);
  }
  // Messages decoded so far; any thread.
  long long DecodedCount() const { return FDecodedCount.load(std::memory_order_relaxed); }
  // Latencies in ms of every message both published and decoded; the count
  // of those published and not decoded.
  std::vector<double> Latencies(long long& lost) const {
    std::vector<double> latencies;
    lost = 0;
    for (std::size_t d = 0; d < FPublished.size(); ++d)
      for (std::size_t n = 0; n < FPublished[d].size(); ++n) {
        if (FPublished[d][n] == 0) continue;
        if (FDecoded[d][n] == 0) {
          ++lost;
          continue;
        }
        latencies.push_back(static_cast<double>(FDecoded[d][n] - FPublished[d][n]) / 1e6);
      }
    return latencies;
  }

 private:
  std::vector<std::vector<Clock::rep>> FPublished;
  std::vector<std::vector<Clock::rep>> FDecoded;
  std::atomic<long long> FDecodedCount{0};
};

// One per channel: tells the probe the channel's new value.
class TChannelProbe final : public TChannelDependent, public TConsoleSink {
 public:
  TChannelProbe(TFleetProbe*& probe, int channel) : FProbe(probe), FChannel(channel) {}
  void Calculate(const TTerminal& store) override {
    if (FProbe != nullptr) FProbe->Decoded(FChannel, store.Value(FChannel));
  }
  void UpdateText(const TTerminal&) override {}
  // Channel 0 reaches the console instead: "F<n>".
  bool IsActive() const override { return true; }
  void Write(std::string_view text) override {
    if (FProbe != nullptr && text.size() > 1 && text.front() == 'F')
      FProbe->Decoded(0, std::strtod(std::string(text.substr(1)).c_str(), nullptr));
  }

 private:
  TFleetProbe*& FProbe;
  int FChannel;
};

// What the manual tells a fleet's user to set in mosquitto.conf.
constexpr std::string_view kFleetBrokerSettings = "max_inflight_messages 1000\nmax_queued_messages 100000";

void BM_MqttFleet(benchmark::State& state) {
  const int devices = static_cast<int>(state.range(0));
  constexpr double kRate = 10;
  constexpr int kDisplays = 200;
  constexpr int kCharts = 4;
  for (auto _ : state) {
    std::string error;
    if (!TSimMqttFleet::RaiseFileLimit(static_cast<std::size_t>(devices) + 16, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    TestBroker broker;  // after the limit was raised: the broker inherits it
    // Configured as for a fleet: mosquitto's defaults let 20 QoS 1 messages
    // towards one subscriber wait for their acknowledgement and queue 1000
    // more, a tenth of a second of this fleet; beyond that it drops them. The
    // window of 20 also bounds what one subscriber can take per round of the
    // broker, which falls behind 10 000 messages a second on a loaded machine.
    if (!broker.AddSettings(kFleetBrokerSettings) || !broker.Start()) {
      state.SkipWithError(broker.Error().c_str());
      return;
    }
    TMainForm window;
    window.resize(1900, 1000);
    window.show();
    window.Ports().Clear();
    auto* port = &window.Ports().Add<TMQTTPort>();
    port->SetHost("127.0.0.1");
    port->SetPort(broker.Port());
    port->SetTopicIn("fleet/#");
    window.ModeChange(TMainForm::kEdit);
    for (int i = 0; i < kDisplays; ++i) {
      TOVElement* display = window.AddInstrument(TOVNumericDisp::kKindCode);
      display->SetSource("#" + std::to_string(1 + i));
      display->setGeometry(10 + (i % 16) * 95, 120 + (i / 16) * 34, 90, 30);
    }
    for (int i = 0; i < kCharts; ++i) {
      TOVElement* chart = window.AddInstrument(TOVTimeChart::kKindCode);
      chart->SetSource("#" + std::to_string(1 + i));
      chart->setGeometry(10 + i * 470, 570, 460, 300);
    }
    window.DisplayCycle().SetInterval(16);
    window.ModeChange(TMainForm::kRun);
    TFleetProbe* probe = nullptr;
    std::vector<std::unique_ptr<TChannelProbe>> channels;
    for (int channel = 0; channel < 1000; ++channel) {
      channels.push_back(std::make_unique<TChannelProbe>(probe, channel));
      if (channel > 0) window.Terminal().AddDependent(channel, channels.back().get());
    }
    window.Terminal().SetConsole(channels.front().get());
    const std::set<pid_t> before = TaskIds();
    window.TerminalConnect();
    RunEventLoop(std::chrono::seconds(10), [&] { return port->State() == TMqttState::Connected; });
    if (port->State() != TMqttState::Connected) {
      state.SkipWithError(("the port does not connect: " + port->LastFailureText()).c_str());
      return;
    }
    // The receive thread: the one new thread of the connect that lives on.
    pid_t receiver = 0;
    for (pid_t tid : TaskIds())
      if (!before.contains(tid)) receiver = tid;

    long long unacknowledged = 0;  // QoS 1 messages the broker never confirmed to their device
    const auto run = [&](int qos, double seconds, double* recvPct, double* guiPct) {
      const int messages = static_cast<int>(kRate * seconds) + 10;
      TFleetProbe measured(devices, messages);
      TSimMqttFleet fleet({.host = "127.0.0.1", .port = broker.Port(), .devices = devices, .rate = kRate, .qos = qos});
      fleet.SetPublishHook(
          [&](int device, std::uint64_t n, Clock::time_point at) { measured.Published(device, n, at); });
      std::string fleetError;
      if (!fleet.Open(fleetError)) return std::make_pair(std::vector<double>(), -1LL);
      {
        std::lock_guard<std::mutex> lock(window.Terminal().DecoderLock());
        probe = &measured;
      }
      const std::atomic<bool> stop{false};
      std::atomic<bool> done{false};
      std::thread publisher([&] {
        fleet.Run(stop, seconds);
        done = true;
      });
      const auto part = [&](double share) { return std::chrono::milliseconds(std::lround(seconds * share * 1000)); };
      RunEventLoop(part(0.2));
      if (recvPct != nullptr) {
        const double recvBefore = TaskCpuSeconds(receiver);
        const double guiBefore = ThreadCpuSeconds();
        const auto begin = Clock::now();
        RunEventLoop(part(0.75));
        const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
        *recvPct = 100.0 * (TaskCpuSeconds(receiver) - recvBefore) / wall;
        *guiPct = 100.0 * (ThreadCpuSeconds() - guiBefore) / wall;
      }
      RunEventLoop(part(1.0) + std::chrono::seconds(10), [&] { return done.load(); });
      publisher.join();
      if (qos == 1) unacknowledged = static_cast<long long>(fleet.Published() - fleet.Acknowledged());
      // The last messages reach the window: a message counts as lost only
      // when nothing more arrives for a second (at most 20 s), not because
      // a loaded machine delivers it late.
      const auto lastWait = Clock::now() + std::chrono::seconds(20);
      for (int quiet = 0; quiet < 5 && Clock::now() < lastWait;) {
        const long long decoded = measured.DecodedCount();
        RunEventLoop(std::chrono::milliseconds(200));
        quiet = measured.DecodedCount() == decoded ? quiet + 1 : 0;
      }
      {
        std::lock_guard<std::mutex> lock(window.Terminal().DecoderLock());
        probe = nullptr;
      }
      long long lost = 0;
      std::vector<double> latencies = measured.Latencies(lost);
      return std::make_pair(std::move(latencies), lost);
    };
    double recvPct = 0;
    double guiPct = 0;
    const auto [latencies, lost] = run(1, 8, &recvPct, &guiPct);
    const auto [latencies0, lost0] = run(0, 5, nullptr, nullptr);
    window.TerminalDisconnect();
    window.Terminal().SetConsole(nullptr);
    if (lost < 0 || lost0 < 0) {
      state.SkipWithError("the fleet does not connect");
      return;
    }
    state.counters["p50_ms"] = Percentile(latencies, 0.5);
    state.counters["p99_ms"] = Percentile(latencies, 0.99);
    state.counters["lost"] = static_cast<double>(lost);
    state.counters["recv_cpu_pct"] = recvPct;
    state.counters["gui_cpu_pct"] = guiPct;
    state.counters["decoded"] = static_cast<double>(latencies.size());
    state.counters["unacknowledged"] = static_cast<double>(unacknowledged);
    state.counters["lost_qos0"] = static_cast<double>(lost0);
    state.counters["p99_qos0_ms"] = Percentile(latencies0, 0.99);
  }
}
BENCHMARK(BM_MqttFleet)->ArgName("devices")->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
