// orvana_recorder_child FILE: a program that records into FILE until it is
// killed, for the tests that kill it. A decoding thread hands the recorder
// 100 000 values a second (the values 1, 2, 3, ...), the display cycle runs
// every 400 ms, and every line carries its number and time stamp. Once the
// recording runs the program prints "recording T", T being the monotonic
// clock in ms (shared by all processes) at or just before recording time 0.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "../support/TestInstrumentHost.h"
#include "core/Conversions.h"
#include "instruments/TOVFileRec.h"
#include "services/TCompareTimer.h"

namespace {

constexpr std::int64_t kValuesPerMs = 100;
constexpr int kDisplayCycleMs = 400;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  SetDecimalSeparator('.');
  TestInstrumentHost panel;
  QWidget sheet;
  auto* recorder = new TOVFileRec(&sheet, panel);
  recorder->SetTimestamp(true);
  recorder->ChooseFileName(argv[1]);  // as the user typed it
  const std::int64_t start = TCompareTimer::SteadyClockMs();
  recorder->StreamStart();

  std::atomic<bool> running{true};
  std::thread decoder([&] {
    std::int64_t sent = 0;
    while (running.load(std::memory_order_relaxed)) {
      const std::int64_t due = (TCompareTimer::SteadyClockMs() - start) * kValuesPerMs;
      while (sent < due) recorder->SetValue(static_cast<double>(++sent));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  QTimer cycle;
  QObject::connect(&cycle, &QTimer::timeout, [recorder] { recorder->UpdateView(); });
  cycle.start(kDisplayCycleMs);
  std::printf("recording %lld\n", static_cast<long long>(start));
  std::fflush(stdout);
  const int rc = QApplication::exec();
  running = false;
  decoder.join();
  return rc;
}
