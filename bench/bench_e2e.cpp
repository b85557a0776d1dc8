// The whole road in the real main window: the simulator's pseudo-terminal or
// UDP link (127.0.0.1 only) sends a counter on channel 5 at a fixed rate into
// the window's port; the start panel's numeric display (formula #5) shows it on the 400 ms
// display cycle. Measured: frames per second held without a gap, the latency
// from a frame leaving the simulator to the display showing its value, and the
// GUI thread's longest stall (the largest gap between two 1 ms timer ticks).
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "TSimChannel.h"
#include "TSimPtyLink.h"
#include "TSimUdpLink.h"
#include "app/TMainForm.h"
#include "core/TChannelDependent.h"
#include "core/TTerminal.h"
#include "instruments/TOVNumericDisp.h"
#include "ports/TComPort.h"
#include "ports/TOVPort.h"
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
      TOVPort::DeleteAllPorts();
      auto* port = new TUDPPort;
      port->SetLocalIp("127.0.0.1");
      port->SetLocalPort(std::to_string(windowPort));
      port->SetClientIp("127.0.0.1");
      port->SetClientPort(std::to_string(devicePort));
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
      auto* port = dynamic_cast<TComPort*>(TOVPort::Ports().empty() ? nullptr : TOVPort::Ports()[0]);
      if (port == nullptr) {
        state.SkipWithError("the start panel has no serial port");
        return;
      }
      port->SetPortName(static_cast<TSimPtyLink&>(*link).DevicePath());
    }
    TOVNumericDisp* display = nullptr;
    for (TOVElement* e : window.RunSheet()->CurrentSheet()->ElementList())
      if (auto* d = dynamic_cast<TOVNumericDisp*>(e)) display = d;
    if (display == nullptr) {
      state.SkipWithError("the start panel has no numeric display");
      return;
    }
    window.ModeChange(TMainForm::kRun);
    GapCounter gaps;
    TOVPort::Terminal()->AddDependent(kChannel, &gaps);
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

}  // namespace
