// The MQTT port from a publisher through a local Mosquitto broker into the
// decoder. Throughput: messages of 100 frames at QoS 1, with a bounded number
// of messages in flight (the broker queues at most 1000 per client and would
// drop beyond that), counting every frame that reached its channel. Latency:
// one frame per millisecond, from just before the publish call to the
// decoding on the port's client thread.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <mosquitto.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "MqttTestSupport.h"
#include "core/TChannelDependent.h"
#include "core/TTerminal.h"
#include "ports/TMQTTPort.h"
#include "ports/TMQTTThread.h"
#include "PortBenchSupport.h"
#include "ports/TPortList.h"

namespace {

using Clock = std::chrono::steady_clock;

// Counts decoded frames; with a time table, notes when frame n was decoded.
struct CountingDependent : TChannelDependent {
  // Atomic because Calculate runs on the port's client thread while the benchmark thread polls the
  // count.
  std::atomic<long long> frames{0};
  std::vector<Clock::time_point>* decoded = nullptr;
  void Calculate(const TTerminal& terminal) override {
    frames.fetch_add(1, std::memory_order_relaxed);
    if (decoded == nullptr) return;
    // A latency frame "#1F<n>;" sets channel 1 to n, so its value is the frame number. Numbers
    // outside the table are ignored, and entry 0 is never used.
    const auto n = static_cast<std::size_t>(terminal.Value(1));
    if (n < decoded->size()) (*decoded)[n] = Clock::now();
  }
  void UpdateText(const TTerminal&) override {}
};

// A broker, a port connected to it and a publisher with its own network thread.
struct Rig {
  TestBroker broker;
  TTerminal terminal;
  CountingDependent counter;
  TPortList ports{terminal};
  TMQTTPort* port = nullptr;
  mosquitto* publisher = nullptr;
  std::string error;

  // Construction stops at the first failure and leaves a non-empty error; callers must check it
  // before using the rig. All channels share one counter, so a frame on any of them counts once.
  explicit Rig(int channels) {
    EnsureCoreApplication();
    for (int channel = 1; channel <= channels; ++channel) terminal.AddDependent(channel, &counter);
    if (!broker.Start()) {
      error = broker.Error();
      return;
    }

    port = &ports.Add<TMQTTPort>();
    port->SetPort(broker.Port());
    // "+" matches one topic level, so the "bench/a/frames" that Publish uses is received.
    port->SetTopicIn("bench/+/frames");
    if (!ports.ConnectAll()) {
      error = ports.LastConnectFailure();
      return;
    }
    ports.StartAll();
    terminal.SetConnected(true);
    // Polls every 5 ms for at most 10 s until the port reports Connected.
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (port->State() != TMqttState::Connected && Clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (port->State() != TMqttState::Connected) {
      error = "port does not connect: " + port->LastFailureText();
      return;
    }
    mosquitto_lib_init();
    publisher = mosquitto_new(nullptr, true, nullptr);
    // TCP_NODELAY keeps small frames from being held back before sending; at most 100 QoS 1
    // messages await acknowledgement at the publisher, apart from the benchmark's own window.
    mosquitto_int_option(publisher, MOSQ_OPT_TCP_NODELAY, 1);
    mosquitto_max_inflight_messages_set(publisher, 100);
    if (mosquitto_connect(publisher, "127.0.0.1", broker.Port(), 30) != MOSQ_ERR_SUCCESS ||
        mosquitto_loop_start(publisher) != MOSQ_ERR_SUCCESS)
      error = "publisher does not connect";
  }
  // Disconnects before stopping the network thread, and the ports are cleared before the broker
  // member is destroyed.
  ~Rig() {
    if (publisher != nullptr) {
      mosquitto_disconnect(publisher);
      mosquitto_loop_stop(publisher, false);
      mosquitto_destroy(publisher);
    }
    ports.Clear();
  }
  // QoS 1 without retain; true only means libmosquitto accepted the message, not that it arrived.
  bool Publish(const std::string& payload) {
    return mosquitto_publish(publisher, nullptr, "bench/a/frames", static_cast<int>(payload.size()), payload.data(), 1,
                             false) == MOSQ_ERR_SUCCESS;
  }
};

void BM_MqttPortFramesIntoDecoder(benchmark::State& state) {
  Rig rig(10);
  if (!rig.error.empty()) {
    state.SkipWithError(rig.error.c_str());
    return;
  }
  std::string message;
  // 10 rounds over channels 1..10 give the 100 frames of a message.
  for (int i = 0; i < 10; ++i)
    for (int channel = 1; channel <= 10; ++channel) message += "#" + std::to_string(channel) + "F1234,5;";
  constexpr long long kFramesPerMessage = 100;
  constexpr long long kMessagesPerIteration = 5000;
  constexpr long long kWindow = 500;  // messages in flight at most
  long long arrived = 0, lost = 0;
  for (auto _ : state) {
    const long long start = rig.counter.frames.load();
    long long sentNow = 0;
    while (sentNow < kMessagesPerIteration) {
      // Whole messages decoded, estimated from the frame count; the window of 500 stays below the
      // broker's 1000 queued per client.
      const long long done = (rig.counter.frames.load(std::memory_order_relaxed) - start) / kFramesPerMessage;
      if (sentNow - done >= kWindow) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        continue;
      }
      // A refused publish ends sending for this iteration, and only accepted messages count as
      // sent.
      if (!rig.Publish(message)) break;
      ++sentNow;
    }
    // Waits up to 10 s for all frames, 500000 for 5000 messages; whatever is still missing counts
    // as lost.
    const long long target = start + sentNow * kFramesPerMessage;
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (rig.counter.frames.load() < target && Clock::now() < end)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    const long long reached = rig.counter.frames.load() - start;
    arrived += reached;
    lost += sentNow * kFramesPerMessage - reached;
  }
  // Frames that reached their channel, per second of wall time.
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(arrived), benchmark::Counter::kIsRate);
  state.counters["lost"] = static_cast<double>(lost);
  state.SetItemsProcessed(arrived);
}
BENCHMARK(BM_MqttPortFramesIntoDecoder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_MqttPublishToDecodeLatency(benchmark::State& state) {
  Rig rig(1);
  if (!rig.error.empty()) {
    state.SkipWithError(rig.error.c_str());
    return;
  }
  constexpr std::size_t kMessages = 3000;  // 3 s at 1000 messages/s
  // Indexed 1..kMessages, hence one extra slot.
  std::vector<Clock::time_point> published(kMessages + 1), decoded(kMessages + 1);
  rig.counter.decoded = &decoded;
  std::vector<double> latencies;
  for (auto _ : state) {
    // A default time point marks a frame never decoded, and such frames are left out of the
    // latencies.
    std::fill(decoded.begin(), decoded.end(), Clock::time_point());
    const long long start = rig.counter.frames.load();
    const auto begin = Clock::now();
    for (std::size_t n = 1; n <= kMessages; ++n) {
      // An absolute schedule of begin + n ms, so a late wake-up does not delay all later frames.
      std::this_thread::sleep_until(begin + std::chrono::microseconds(1000 * n));
      published[n] = Clock::now();
      rig.Publish("#1F" + std::to_string(n) + ";");
    }
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (rig.counter.frames.load() < start + static_cast<long long>(kMessages) && Clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (std::size_t n = 1; n <= kMessages; ++n)
      if (decoded[n] != Clock::time_point())
        latencies.push_back(std::chrono::duration<double, std::milli>(decoded[n] - published[n]).count());
  }
  // Cleared before the local table is destroyed, which happens before the rig, so the client
  // thread cannot write into it afterwards.
  rig.counter.decoded = nullptr;
  if (latencies.empty()) {
    state.SkipWithError("no frame arrived");
    return;
  }
  std::sort(latencies.begin(), latencies.end());
  // The sorted sample at index q × (size − 1), truncated: with 3000 samples p99 is index 2969 and
  // p50 index 1499.
  const auto at = [&](double q) { return latencies[static_cast<std::size_t>(q * (latencies.size() - 1))]; };
  state.counters["p50_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = latencies.back();
  state.counters["arrived"] = static_cast<double>(latencies.size());
}
BENCHMARK(BM_MqttPublishToDecodeLatency)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
