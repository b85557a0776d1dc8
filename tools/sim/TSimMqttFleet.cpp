/*
 * Simulates a fleet of MQTT devices, one mosquitto client and socket each, all driven from the
 * calling thread. Open checks the settings, raises the open-file limit, connects one client per
 * device and services the sockets until every device is in or broken. Run publishes a numbered
 * frame per device in staggered turns and calls Service in between. Service polls every socket at
 * once and drives the library's reads, writes and keep-alive. Callbacks reach their device through
 * the client's userdata pointer, so FDevices must keep its addresses after Open, and the fleet's
 * counters are atomics.
 */
#include "TSimMqttFleet.h"

#include <mosquitto.h>
#include <poll.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace {

// Keep-alive in seconds, handed to mosquitto_connect.
constexpr int kKeepAlive = 60;
constexpr auto kConnectLimit = std::chrono::seconds(20);
// How long Run waits at its end for QoS 1 acknowledgements still outstanding.
constexpr auto kDrainLimit = std::chrono::seconds(5);
// mosquitto_loop_misc runs over the whole fleet at most once per period, not on every Service
// call.
constexpr auto kMiscPeriod = std::chrono::milliseconds(500);
// Caps each Service wait, so the stop flags and the end time are checked at least this often.
constexpr auto kLongestWait = std::chrono::milliseconds(100);
// The wait of a round while connecting and while draining.
constexpr auto kServiceWait = std::chrono::milliseconds(10);
// Descriptors the process needs besides the fleet's sockets.
constexpr rlim_t kSpareFiles = 64;

}  // namespace

// Example: 1000 sockets need 1064 descriptors. A soft limit of 1024 under a hard limit of 4096 is
// raised to 1064. A failed getrlimit or an unlimited soft limit leaves everything as it is and
// returns true.
bool TSimMqttFleet::RaiseFileLimit(std::size_t sockets, std::string& error) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
  const rlim_t needed = static_cast<rlim_t>(sockets) + kSpareFiles;
  if (limit.rlim_cur >= needed) return true;
  // Without privileges the soft limit cannot exceed the hard limit, so this is reported, not
  // attempted.
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < needed) {
    error = "this process may open " + std::to_string(limit.rlim_max) + " files, " + std::to_string(needed) +
            " are needed (ulimit -n)";
    return false;
  }
  limit.rlim_cur = needed;
  if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) {
    error = "cannot raise the limit of open files to " + std::to_string(needed);
    return false;
  }
  return true;
}

TSimMqttFleet::TSimMqttFleet(TSettings settings) : FSettings(std::move(settings)) {}

// Skips devices whose client was never created, which happens when Open stops partway.
TSimMqttFleet::~TSimMqttFleet() {
  for (TDevice& device : FDevices) {
    if (device.Client == nullptr) continue;
    mosquitto_disconnect(device.Client);
    mosquitto_destroy(device.Client);
  }
}

bool TSimMqttFleet::Open(std::string& error) {
  // `!(rate > 0)` also rejects a rate that is not a number.
  if (FSettings.devices < 1 || FSettings.devices > kMaxDevices || !(FSettings.rate > 0) ||
      (FSettings.qos != 0 && FSettings.qos != 1)) {
    error = "a fleet needs 1 to " + std::to_string(kMaxDevices) + " devices, a rate above 0 and QoS 0 or 1";
    return false;
  }
  if (!RaiseFileLimit(static_cast<std::size_t>(FSettings.devices), error)) return false;
  mosquitto_lib_init();
  FDevices.resize(static_cast<std::size_t>(FSettings.devices));  // never resized again: callbacks hold addresses
  // Client ids run "orvana-fleet-<pid>-1" upward. The process id keeps the ids of two fleets
  // running on one broker apart.
  const std::string id = "orvana-fleet-" + std::to_string(::getpid()) + "-";
  for (std::size_t i = 0; i < FDevices.size(); ++i) {
    TDevice& device = FDevices[i];
    device.Fleet = this;
    device.Topic = FSettings.prefix + std::to_string(i + 1);
    // Clean session, with the device as userdata. OnConnect and OnPublish cast it back.
    device.Client = mosquitto_new((id + std::to_string(i + 1)).c_str(), true, &device);
    if (device.Client == nullptr) {
      error = "cannot create MQTT client " + std::to_string(i + 1);
      return false;
    }
    mosquitto_connect_callback_set(device.Client, &TSimMqttFleet::OnConnect);
    mosquitto_publish_callback_set(device.Client, &TSimMqttFleet::OnPublish);
    mosquitto_int_option(device.Client, MOSQ_OPT_TCP_NODELAY, 1);
    // Success here means only that the TCP connection is open. The broker's answer arrives later
    // through Service and OnConnect.
    const int rc = mosquitto_connect(device.Client, FSettings.host.c_str(), FSettings.port, kKeepAlive);
    if (rc != MOSQ_ERR_SUCCESS) {
      error = "device " + std::to_string(i + 1) + " cannot reach the broker " + FSettings.host + ":" +
              std::to_string(FSettings.port) + ": " + mosquitto_strerror(rc);
      return false;
    }
  }
  const auto limit = Clock::now() + kConnectLimit;
  while (FConnected.load() + FBroken.load() < FSettings.devices && Clock::now() < limit) Service(kServiceWait);
  if (FConnected.load() < FSettings.devices) {
    // Example: with 100 devices and 97 connected, the message reads "3 devices were not let in".
    error = std::to_string(FSettings.devices - FConnected.load()) + " devices were not let in by the broker";
    return false;
  }
  return true;
}

std::string TSimMqttFleet::Describe() const {
  return "FLEET " + std::to_string(FSettings.devices) + " devices at " + FSettings.host + ":" +
         std::to_string(FSettings.port) + " publish to " + FSettings.prefix + "<id> at " +
         std::to_string(FSettings.rate) + " Hz, QoS " + std::to_string(FSettings.qos);
}

// A non-zero code is a refusal and breaks the device. A repeated successful connect is counted
// only once.
void TSimMqttFleet::OnConnect(mosquitto*, void* self, int code) {
  auto* device = static_cast<TDevice*>(self);
  if (code != 0) {
    device->Fleet->Break(*device);
    return;
  }
  if (!device->Connected) device->Fleet->FConnected.fetch_add(1);
  device->Connected = true;
}

void TSimMqttFleet::OnPublish(mosquitto*, void* self, int) {
  auto* device = static_cast<TDevice*>(self);
  // Counted only with QoS 1, where the callback marks the broker's acknowledgement. Acknowledged()
  // can then be compared with Published().
  if (device->Fleet->FSettings.qos == 1) device->Fleet->FAcknowledged.fetch_add(1, std::memory_order_relaxed);
}

// Counts a device once however often it fails. Service and Publish skip broken devices from then
// on.
void TSimMqttFleet::Break(TDevice& device) {
  if (device.Broken) return;
  device.Broken = true;
  FBroken.fetch_add(1);
}

// One poll over every socket: reads where data waits, writes where the library
// has bytes queued, and now and then the library's own upkeep (keep-alive).
void TSimMqttFleet::Service(Clock::duration wait) {
  // Rebuilt on every call because sockets and the library's wish to write change. FPolled[i] is
  // the device of FPoll[i].
  FPoll.clear();
  FPolled.clear();
  for (TDevice& device : FDevices) {
    if (device.Broken) continue;
    const int socket = mosquitto_socket(device.Client);
    if (socket < 0) continue;
    short events = POLLIN;
    // POLLOUT only while bytes are queued; otherwise poll would wake at once for every writable
    // socket.
    if (mosquitto_want_write(device.Client)) events |= POLLOUT;
    FPoll.push_back({socket, events, 0});
    FPolled.push_back(&device);
  }
  // Example: a 1.25 s wait becomes 1 second and 250000000 nanoseconds.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(wait);
  const timespec timeout{static_cast<time_t>(seconds.count()),
                         static_cast<long>(std::chrono::nanoseconds(wait - seconds).count())};
  if (::ppoll(FPoll.data(), FPoll.size(), &timeout, nullptr) > 0) {
    for (std::size_t i = 0; i < FPoll.size(); ++i) {
      TDevice& device = *FPolled[i];
      int rc = MOSQ_ERR_SUCCESS;
      // Hangups and errors go to the read as well, which reports the failure so the device is
      // broken.
      if ((FPoll[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0) rc = mosquitto_loop_read(device.Client, 1);
      if (rc == MOSQ_ERR_SUCCESS && (FPoll[i].revents & POLLOUT) != 0) rc = mosquitto_loop_write(device.Client, 1);
      if (rc != MOSQ_ERR_SUCCESS) Break(device);
    }
  }
  const auto now = Clock::now();
  // Keeps the library's upkeep to the pace of kMiscPeriod.
  if (now < FNextMisc) return;
  FNextMisc = now + kMiscPeriod;
  for (TDevice& device : FDevices)
    if (!device.Broken && mosquitto_loop_misc(device.Client) != MOSQ_ERR_SUCCESS) Break(device);
}

void TSimMqttFleet::Publish(TDevice& device) {
  if (device.Broken) return;
  const auto number = ++device.Sent;
  // Devices are numbered from 1 by their position in FDevices. The channel is that number modulo
  // 1000, so device 1001 sends on channel 1 and device 1000 on channel 0.
  const std::size_t id = static_cast<std::size_t>(&device - FDevices.data()) + 1;
  const std::string frame = "#" + std::to_string(id % 1000) + "F" + std::to_string(number) + ";";
  // The hook sees each frame's device, number and time before it is handed to the library.
  if (FHook) FHook(static_cast<int>(id), number, Clock::now());
  const int rc = mosquitto_publish(device.Client, nullptr, device.Topic.c_str(), static_cast<int>(frame.size()),
                                   frame.data(), FSettings.qos, false);
  if (rc == MOSQ_ERR_SUCCESS)
    FPublished.fetch_add(1, std::memory_order_relaxed);
  else
    Break(device);
}

// The devices take turns: device i of a round is due i / N of a period after
// the round's start. Every wake publishes what is due and then sleeps until
// the next device is due (a wait in whole milliseconds would spin through
// the gaps of a large fleet, which are shorter).
void TSimMqttFleet::Run(const std::atomic<bool>& stop, double duration) {
  // Example: at 10 Hz with 4 devices the period is 0.1 s. Device 2 of round 3 is due at 0.1·(3 +
  // 2/4) = 0.35 s after start.
  const auto start = Clock::now();
  const auto period = std::chrono::duration<double>(1.0 / FSettings.rate);
  const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(duration));
  const double devices = static_cast<double>(FDevices.size());
  std::uint64_t round = 0;
  std::size_t next = 0;
  const auto due = [&] {
    return start + std::chrono::duration_cast<Clock::duration>(
                       period * (static_cast<double>(round) + static_cast<double>(next) / devices));
  };
  while (!stop.load(std::memory_order_relaxed) && !FStopped.load(std::memory_order_acquire)) {
    auto now = Clock::now();
    // A duration of zero or less runs until one of the stop flags is set.
    if (duration > 0 && now >= end) break;
    // After a late wake every overdue device publishes at once, so the fleet catches up instead of
    // drifting.
    while (due() <= now) {
      Publish(FDevices[next]);
      if (++next == FDevices.size()) {
        next = 0;
        ++round;
      }
    }
    // Sleeps in Service until the next device is due. An overdue device waits 0, and the wait is
    // never longer than kLongestWait.
    Service(std::clamp<Clock::duration>(due() - now, Clock::duration::zero(), kLongestWait));
  }
  // The broker acknowledges the last QoS 1 messages.
  const auto limit = Clock::now() + kDrainLimit;
  while (FSettings.qos == 1 && Acknowledged() < Published() && Clock::now() < limit) Service(kServiceWait);
}
