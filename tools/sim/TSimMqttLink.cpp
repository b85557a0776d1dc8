/*
 * Connects the simulator to an MQTT broker through one libmosquitto client. Open checks both
 * topics, creates the client with this object as its user data, connects and starts the library's
 * network thread. Send publishes from the caller's thread, while OnConnect and OnMessage run on
 * the network thread. Received payloads reach Receive through FInbox, a queue guarded by FMutex,
 * with FWake signalling each arrival. Open must succeed before Send is called.
 */
#include "TSimMqttLink.h"

#include <mosquitto.h>
#include <unistd.h>

#include <algorithm>

#include <utility>

TSimMqttLink::TSimMqttLink(std::string host, std::uint16_t port, std::string topicOut, std::string topicIn)
    : FHost(std::move(host)), FPort(port), FTopicOut(std::move(topicOut)), FTopicIn(std::move(topicIn)) {}

TSimMqttLink::~TSimMqttLink() {
  if (FClient == nullptr) return;
  // Disconnecting first lets the network thread leave its loop, so mosquitto_loop_stop without
  // force can wait for that thread to end before the client is destroyed.
  mosquitto_disconnect(FClient);
  if (FLoopRunning) mosquitto_loop_stop(FClient, false);
  mosquitto_destroy(FClient);
}

bool TSimMqttLink::Open(std::string& error) {
  mosquitto_lib_init();
  // Checked before any client exists: the out topic must be a plain topic name, while the in topic
  // may hold the + and # wildcards.
  if (mosquitto_pub_topic_check(FTopicOut.c_str()) != MOSQ_ERR_SUCCESS ||
      mosquitto_sub_topic_check(FTopicIn.c_str()) != MOSQ_ERR_SUCCESS) {
    error = "bad topic: --topic-out takes no wildcards, --topic-in is a topic filter";
    return false;
  }
  // The process ID keeps two simulators at one broker from using the same client ID.
  const std::string id = "orvana-sim-" + std::to_string(::getpid());
  FClient = mosquitto_new(id.c_str(), true, this);
  if (FClient == nullptr) {
    error = "cannot create an MQTT client";
    return false;
  }
  mosquitto_connect_callback_set(FClient, &TSimMqttLink::OnConnect);
  mosquitto_message_callback_set(FClient, &TSimMqttLink::OnMessage);
  // 30 is the keep-alive interval in seconds.
  const int rc = mosquitto_connect(FClient, FHost.c_str(), FPort, 30);
  if (rc != MOSQ_ERR_SUCCESS) {
    error = "cannot reach the broker " + FHost + ":" + std::to_string(FPort) + ": " + mosquitto_strerror(rc);
    return false;
  }
  // FLoopRunning tells the destructor whether there is a network thread to stop.
  FLoopRunning = mosquitto_loop_start(FClient) == MOSQ_ERR_SUCCESS;
  if (!FLoopRunning) error = "cannot start the MQTT network thread";
  return FLoopRunning;
}

std::string TSimMqttLink::Describe() const {
  return "MQTT " + FHost + ":" + std::to_string(FPort) + " OUT " + FTopicOut + " IN " + FTopicIn;
}

bool TSimMqttLink::Send(std::string_view data, std::chrono::milliseconds) {
  // QoS 1: the library keeps a message until the broker has it, as a line keeps bytes.
  return mosquitto_publish(FClient, nullptr, FTopicOut.c_str(), static_cast<int>(data.size()), data.data(), 1, false) ==
         MOSQ_ERR_SUCCESS;
}

bool TSimMqttLink::Receive(std::chrono::milliseconds limit, std::string& data) {
  data.clear();
  std::unique_lock<std::mutex> lock(FMutex);
  // Waits until a message is queued or limit passes; on a timeout, data stays empty.
  if (!FWake.wait_for(lock, limit, [this] { return !FInbox.empty(); })) return false;
  data = std::move(FInbox.front());
  FInbox.pop_front();
  return true;
}

void TSimMqttLink::OnConnect(mosquitto* client, void* self, int code) {
  // Every (re)connection starts a clean session: subscribe again.
  if (code == 0) mosquitto_subscribe(client, nullptr, static_cast<TSimMqttLink*>(self)->FTopicIn.c_str(), 1);
}

void TSimMqttLink::OnMessage(mosquitto*, void* self, const mosquitto_message* message) {
  auto* link = static_cast<TSimMqttLink*>(self);
  std::lock_guard<std::mutex> lock(link->FMutex);
  // At kMaxInbox the oldest message is dropped, so a reader that stops taking messages cannot grow
  // the queue without bound.
  if (link->FInbox.size() >= kMaxInbox) link->FInbox.pop_front();
  link->FInbox.emplace_back(static_cast<const char*>(message->payload),
                            static_cast<std::size_t>(std::max(message->payloadlen, 0)));
  link->FWake.notify_all();
}
