// A device floods the terminal-source serial port (a pseudo-terminal written
// as fast as it goes) with characters, frames and console output, while the
// real main window runs with the terminal and the console active. Measures the
// GUI thread's longest stall: the largest gap between two ticks of a 1 ms
// timer, less the interval. Target: under 50 ms. Runs on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStackedWidget>
#include <QTimer>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "PseudoTerminal.h"
#include "app/TMainForm.h"
#include "ports/TComPort.h"
#include "ports/TPortList.h"
#include "workspace/TTabBar.h"

namespace {

void BM_GuiStallDuringSerialFlood(benchmark::State& state) {
  const int floodMs = static_cast<int>(state.range(0));
  PseudoTerminal line;
  if (!line.IsOpen()) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  TMainForm form;
  form.show();
  form.Ports().Clear();
  auto* port = &form.Ports().Add<TComPort>();
  port->SetPortName(line.DevicePath());
  form.ModeBar()->SetTabIndex(TMainForm::kTerminal);
  form.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(true);
  form.findChild<QCheckBox*>(QStringLiteral("CheckBox2"))->setChecked(true);
  form.TerminalConnect();
  if (!form.Connected()) {
    state.SkipWithError("connect failed");
    return;
  }

  qint64 worstStallMs = 0;
  std::atomic<unsigned long long> written{0};
  for (auto _ : state) {
    std::atomic<bool> stop{false};
    std::thread device([&] {
      const std::string chunk = "raw text #5F12,3;#0F42;#7SHallo;noise without frames #0S\\n; ";
      std::string block;
      while (block.size() < 4096) block += chunk;
      while (!stop.load()) {
        if (!line.Write(block)) break;
        written += block.size();
      }
    });
    QElapsedTimer sinceTick;
    sinceTick.start();
    qint64 worst = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] { worst = std::max(worst, sinceTick.restart() - 1); });
    ticker.start();
    QEventLoop loop;
    QTimer::singleShot(floodMs, &loop, &QEventLoop::quit);
    loop.exec();
    ticker.stop();
    stop = true;
    device.join();
    worstStallMs = std::max(worstStallMs, worst);
  }
  form.TerminalDisconnect();
  state.counters["worst_stall_ms"] = static_cast<double>(worstStallMs);
  state.counters["bytes_per_s"] = benchmark::Counter(static_cast<double>(written.load()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GuiStallDuringSerialFlood)->Arg(3000)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
