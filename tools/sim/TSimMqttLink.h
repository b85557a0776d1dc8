#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "TSimLink.h"

struct mosquitto;
struct mosquitto_message;

// The simulator at an MQTT broker: it publishes what it sends to one topic
// and receives the messages of another (each message like one datagram).
// libmosquitto's own network thread keeps the connection and subscribes
// again after every reconnect.
class TSimMqttLink final : public TSimLink {
 public:
  TSimMqttLink(std::string host, std::uint16_t port, std::string topicOut, std::string topicIn);
  ~TSimMqttLink() override;

  bool Open(std::string& error) override;
  std::string Describe() const override;
  bool PeerPresent() override { return true; }
  bool Send(std::string_view data, std::chrono::milliseconds limit) override;
  bool Receive(std::chrono::milliseconds limit, std::string& data) override;
  bool IsDatagram() const override { return true; }

  // Messages received but not yet taken are kept up to this count; older ones
  // make room for newer ones.
  static constexpr std::size_t kMaxInbox = 10000;

 private:
  static void OnConnect(mosquitto* client, void* self, int code);
  static void OnMessage(mosquitto* client, void* self, const mosquitto_message* message);

  std::string FHost;
  std::uint16_t FPort;
  std::string FTopicOut;
  std::string FTopicIn;
  mosquitto* FClient = nullptr;
  bool FLoopRunning = false;
  std::mutex FMutex;
  std::condition_variable FWake;
  std::deque<std::string> FInbox;  // guarded by FMutex
};
