#pragma once

#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct mosquitto;

// A fleet of devices at one MQTT broker, all in this process: N libmosquitto
// clients on N connections, driven by one thread (the caller of Run) without
// the library's own network threads. Device d (1 … N) publishes
// "#<d mod 1000>F<n>;" to "<prefix><d>" at the given rate, n counting its
// messages from 1; the devices take turns spread evenly over each period, so
// the broker sees a steady stream of N times the rate.
class TSimMqttFleet {
 public:
  using Clock = std::chrono::steady_clock;

  struct TSettings {
    std::string host = "127.0.0.1";
    std::uint16_t port = 1883;
    int devices = 100;
    double rate = 10.0;  // messages per second of every device
    int qos = 0;         // 0 or 1
    std::string prefix = "fleet/";
  };
  static constexpr int kMaxDevices = 100000;

  // Told on the fleet's thread just before device d publishes its n-th message.
  using TPublishHook = std::function<void(int device, std::uint64_t n, Clock::time_point at)>;

  explicit TSimMqttFleet(TSettings settings);
  ~TSimMqttFleet();
  TSimMqttFleet(const TSimMqttFleet&) = delete;
  TSimMqttFleet& operator=(const TSimMqttFleet&) = delete;

  // Lets this process open sockets more (the broker's process, started from
  // here, inherits it): soft limit raised as far as the hard one allows.
  static bool RaiseFileLimit(std::size_t sockets, std::string& error);

  void SetPublishHook(TPublishHook hook) { FHook = std::move(hook); }
  // Connects every device (within a bounded time); false with the reason.
  bool Open(std::string& error);
  std::string Describe() const;
  // Publishes until stop is set or, with a duration above 0, that many
  // seconds have passed; then waits (up to 5 s) until the broker has every
  // QoS 1 message.
  void Run(const std::atomic<bool>& stop, double duration);
  // Stops at the next round of Run; any thread.
  void Stop() { FStopped.store(true, std::memory_order_release); }

  // Messages handed to the library, and (QoS 1) acknowledged by the broker.
  std::uint64_t Published() const { return FPublished.load(std::memory_order_relaxed); }
  std::uint64_t Acknowledged() const { return FAcknowledged.load(std::memory_order_relaxed); }
  // Devices whose connection failed or broke while running.
  int Broken() const { return FBroken.load(std::memory_order_relaxed); }

 private:
  struct TDevice {
    TSimMqttFleet* Fleet = nullptr;
    mosquitto* Client = nullptr;
    std::string Topic;
    std::uint64_t Sent = 0;
    bool Connected = false;
    bool Broken = false;
  };
  static void OnConnect(mosquitto* client, void* self, int code);
  static void OnPublish(mosquitto* client, void* self, int mid);
  // Reads and writes whatever the sockets allow, waiting up to wait.
  void Service(Clock::duration wait);
  void Publish(TDevice& device);
  void Break(TDevice& device);

  TSettings FSettings;
  std::vector<TDevice> FDevices;
  TPublishHook FHook;
  std::atomic<bool> FStopped{false};
  std::atomic<std::uint64_t> FPublished{0};
  std::atomic<std::uint64_t> FAcknowledged{0};
  std::atomic<int> FBroken{0};
  std::atomic<int> FConnected{0};
  std::vector<pollfd> FPoll;  // kept between rounds
  std::vector<TDevice*> FPolled;
  Clock::time_point FNextMisc;
};
