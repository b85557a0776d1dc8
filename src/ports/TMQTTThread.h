#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/TDatagramAssembler.h"
#include "ports/MqttPolicy.h"
#include "ports/TReceiveThread.h"

struct mosquitto;
struct mosquitto_message;
class TTerminal;
class TTerminalSink;

// Settings of one MQTT connection, as TMQTTPort stores them.
struct TMqttSettings {
  std::string FHost;
  int FPort = kMqttDefaultPort;
  std::string FClientId;
  std::string FUser;
  bool FTls = false;
  std::string FCaFile;
  std::string FTopicIn;
  std::string FTopicOut;
  int FQos = 0;
  bool FReconnect = true;
};

// What the port shows of its connection.
enum class TMqttState {
  WaitingForPassword,  // the password is being looked up or asked for
  Connecting,          // an attempt is under way (name lookup, connect, subscribe)
  Connected,           // subscribed: messages flow
  Waiting,             // the last attempt failed or the connection broke; the next comes after a pause
  Failed,              // given up: the broker refused, or the connection ended with reconnecting off
};

// The client thread of an MQTT port: the client library's object is made,
// driven and destroyed on this thread only (libmosquitto without its own
// thread). Each round runs the library's loop for at most one read time-out;
// every message on the inbound filter goes whole to the datagram assembler,
// under the decoder lock like a UDP datagram. Frames queued by the GUI thread
// are published to the outbound topic between two rounds.
//
// Every attempt to reach the broker uses a fresh client object, so a failed or
// broken attempt leaves no socket behind. A host name is looked up on a
// helper thread that the client thread only polls, so neither a slow resolver
// nor a broker that does not answer delays Stop beyond one read time-out.
// After a failure the thread waits (MqttBackoff) and tries again while
// reconnecting is on; refused credentials end the attempts for good. A failure
// goes to the user as a message only where the user must act (see
// AttemptFailed); the waiting for a broker that went away shows in the state.
//
// The client library keeps every message it was given until it has sent it
// (QoS 0) or the broker acknowledged it (QoS 1), without a limit of its own.
// So that a broker that stops reading cannot make it grow without end, the
// thread counts what the library holds (its publish callback gives back each
// message) and drops further frames beyond kMaxPendingMessages or
// kMaxPendingBytes; those, and frames that find no connection, are counted.
class TMQTTThread final : public TReceiveThread {
 public:
  // needsPassword: the client waits for SetPassword before its first attempt.
  TMQTTThread(const TMqttSettings& settings, bool needsPassword, TTerminal& terminal, TTerminalSink* sink,
              const std::atomic<bool>* terminalSource);
  ~TMQTTThread() override;

  // GUI thread: the password for the user name; std::nullopt connects without one.
  void SetPassword(std::optional<std::string> password);
  // The failures of each attempt go to the same target as "LastError:".
  void SetMessageTarget(const std::shared_ptr<TPortErrorReporter::TTarget>& target) override;

  // Any thread.
  TMqttState State() const noexcept { return FState.load(std::memory_order_acquire); }
  TMqttFailure LastFailure() const noexcept { return FLastFailure.load(std::memory_order_acquire); }
  // Attempts that failed since the last connection was made.
  int FailedAttempts() const noexcept { return FFailedAttempts.load(std::memory_order_relaxed); }
  // The last failure in words; empty while none.
  std::string FailureText() const;
  // Messages of the inbound filter received so far.
  unsigned long long Messages() const noexcept { return FMessages.load(std::memory_order_relaxed); }

  // Outgoing frames not published since the thread started: the library
  // already held the most it may, no connection was up, or it refused them.
  unsigned long long DroppedPublishes() const noexcept { return FDroppedPublishes.load(std::memory_order_relaxed); }
  // Messages the library holds now (unsent, or unacknowledged with QoS 1).
  std::size_t PendingPublishes() const noexcept { return FPendingCount.load(std::memory_order_relaxed); }

  static constexpr std::size_t kMaxPendingMessages = 10000;
  static constexpr std::size_t kMaxPendingBytes = std::size_t{16} << 20;

  // The time an attempt may take from the connect to the subscription.
  static constexpr std::chrono::seconds kAttemptLimit{10};
  static constexpr int kKeepAliveSeconds = 30;

 private:
  enum class TPhase { Password, Pause, Lookup, Connecting, Connected, Ended };
  struct TLookup;

  bool OpenDevice() override;
  void ReceiveRound() override;
  void WriteFrame(const std::string& frame) override;
  void CloseDevice() override;

  void StartAttempt();
  void PollLookup();
  void ConnectClient(const std::string& address);
  void RunClient();
  void AttemptFailed(TMqttFailure failure, const std::string& detail);
  void ConnectionEnded();
  void DestroyClient();
  void SetFailure(TMqttFailure failure, const std::string& detail, bool report);
  std::string Broker() const;

  static void OnConnect(mosquitto* client, void* self, int code);
  static void OnDisconnect(mosquitto* client, void* self, int code);
  static void OnSubscribe(mosquitto* client, void* self, int mid, int count, const int* granted);
  static void OnMessage(mosquitto* client, void* self, const mosquitto_message* message);
  static void OnPublish(mosquitto* client, void* self, int mid);
  void DropFrame(const char* why);

  const TMqttSettings FSettings;
  TDatagramAssembler FAssembler;
  TPortErrorReporter FFailureReporter;  // made on the GUI thread with the thread object

  // Client thread only.
  mosquitto* FClient = nullptr;
  TPhase FPhase = TPhase::Password;
  std::shared_ptr<TLookup> FLookup;
  std::chrono::steady_clock::time_point FDeadline;  // of the pause or of the attempt
  int FConnack = -1;                                // set by OnConnect: -1 none yet
  bool FSubscribed = false;                         // set by OnSubscribe
  bool FDisconnected = false;
  bool FEverConnected = false;
  TMqttFailure FReported = TMqttFailure::None;    // the failure last shown to the user
  std::unordered_map<int, std::size_t> FPending;  // message id -> bytes, held by the library
  std::size_t FPendingBytes = 0;

  mutable std::mutex FMutex;
  std::optional<std::string> FPassword;  // guarded by FMutex
  std::string FFailureText;              // guarded by FMutex
  std::atomic<bool> FPasswordGiven{false};
  std::atomic<TMqttState> FState{TMqttState::Connecting};
  std::atomic<TMqttFailure> FLastFailure{TMqttFailure::None};
  std::atomic<int> FFailedAttempts{0};
  std::atomic<unsigned long long> FMessages{0};
  std::atomic<std::size_t> FPendingCount{0};
  std::atomic<unsigned long long> FDroppedPublishes{0};
};
