#pragma once

#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class ChildProcess;
struct mosquitto;
struct mosquitto_message;

// A Mosquitto broker of the test's own: a listener on a free port of
// 127.0.0.1 only, its own configuration in a temporary folder, no
// persistence. With a user name, anonymous clients are refused and the user
// is the only account (a password file made with mosquitto_passwd).
class TestBroker {
 public:
  TestBroker();
  TestBroker(const std::string& user, const std::string& password);
  ~TestBroker();
  TestBroker(const TestBroker&) = delete;
  TestBroker& operator=(const TestBroker&) = delete;

  // Adds lines to the broker's configuration, one setting a line; before Start.
  bool AddSettings(std::string_view lines);
  // The listener speaks TLS with this certificate and key (PEM files); call
  // it before Start.
  bool UseTls(const QString& certFile, const QString& keyFile);
  // Starts the broker on Port() and waits until it takes connections.
  bool Start();
  // Ends the broker and waits for it.
  void Stop();
  // Stops the broker's process where it is (it reads nothing more, and its
  // connections stay open), or lets it go on.
  bool Pause(bool paused);
  std::uint16_t Port() const noexcept { return FPort; }
  // Why Start failed, for the test's message.
  const std::string& Error() const noexcept { return FError; }

 private:
  bool WriteConfig(const std::string& user, const std::string& password);

  QTemporaryDir FDir;
  std::unique_ptr<ChildProcess> FProcess;
  std::uint16_t FPort = 0;
  std::string FError;
};

// A device or a second panel at the broker: a libmosquitto client with its
// own network thread that publishes and collects what it receives.
class TestClient {
 public:
  explicit TestClient(std::uint16_t port, const std::string& user = {}, const std::string& password = {});
  ~TestClient();
  TestClient(const TestClient&) = delete;
  TestClient& operator=(const TestClient&) = delete;

  bool Connected() const noexcept { return FConnected; }
  // Subscribes and waits for the broker's acknowledgement.
  bool Subscribe(const std::string& filter);
  // Publishes one message; with QoS 1 waits until the broker has it.
  bool Publish(const std::string& topic, std::string_view payload, int qos = 1);
  // Waits until `count` messages arrived (or the time is up); returns what arrived.
  std::vector<std::string> Received(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10));

 private:
  static void OnSubscribe(mosquitto*, void* self, int, int, const int*);
  static void OnPublish(mosquitto*, void* self, int mid);
  static void OnMessage(mosquitto*, void* self, const mosquitto_message* message);

  mosquitto* FClient = nullptr;
  bool FConnected = false;
  std::mutex FMutex;
  std::condition_variable FWake;
  int FSubscribed = 0;              // guarded by FMutex
  std::vector<int> FPublished;      // guarded by FMutex
  std::vector<std::string> FInbox;  // guarded by FMutex
};
