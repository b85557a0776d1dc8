#include "ports/TMQTTThread.h"

#include <arpa/inet.h>
#include <mosquitto.h>
#include <mqtt_protocol.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "core/DebugLog.h"
#include "core/TCaptureWriter.h"
#include "ports/PortPolicy.h"
#include "ports/PortText.h"

namespace {

using Clock = std::chrono::steady_clock;

void InitLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { mosquitto_lib_init(); });
}

bool IsNumericAddress(const std::string& host) {
  unsigned char buffer[sizeof(in6_addr)];
  return ::inet_pton(AF_INET, host.c_str(), buffer) == 1 || ::inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

// System errors that mean the broker's address took no connection.
bool IsNetworkErrno(int error) {
  return error == ECONNREFUSED || error == EHOSTUNREACH || error == ENETUNREACH || error == ETIMEDOUT ||
         error == EADDRNOTAVAIL;
}

bool IsTlsError(int rc) { return rc == MOSQ_ERR_TLS || rc == MOSQ_ERR_TLS_HANDSHAKE; }

// The TLS library opens the CA file with a blocking read: a named pipe or a
// device there would hold the client thread, and so the disconnect, for good.
// Only a regular file the program may read is taken; stat never blocks.
bool IsReadableRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

std::chrono::milliseconds Remaining(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return std::clamp(left, std::chrono::milliseconds(0), std::chrono::milliseconds(TReceiveThread::kReadTimeoutMs));
}

}  // namespace

// One name lookup, run on a helper thread of its own so that the client
// thread never waits for the resolver. The client thread polls the result and
// may give up on it; the helper then finishes alone and the last owner frees it.
struct TMQTTThread::TLookup {
  std::mutex FMutex;
  bool FDone = false;    // guarded by FMutex
  std::string FAddress;  // guarded by FMutex: numeric, empty on failure
  std::string FError;    // guarded by FMutex

  static void Run(const std::shared_ptr<TLookup>& lookup, const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    std::string address;
    std::string error;
    if (rc == 0 && found != nullptr) {
      char text[INET6_ADDRSTRLEN] = {};
      const void* raw = found->ai_family == AF_INET6
                            ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(found->ai_addr)->sin6_addr)
                            : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr);
      if (::inet_ntop(found->ai_family, raw, text, sizeof text) != nullptr) address = text;
    } else {
      error = ::gai_strerror(rc);
    }
    if (found != nullptr) ::freeaddrinfo(found);
    std::lock_guard<std::mutex> lock(lookup->FMutex);
    lookup->FAddress = std::move(address);
    lookup->FError = std::move(error);
    lookup->FDone = true;
  }
};

TMQTTThread::TMQTTThread(const TMqttSettings& settings, bool needsPassword, TTerminal& terminal, TTerminalSink* sink,
                         const std::atomic<bool>* terminalSource)
    : FSettings(settings), FAssembler(terminal, sink, terminalSource) {
  InitLibrary();
  if (!needsPassword) FPasswordGiven.store(true, std::memory_order_release);
  FState.store(needsPassword ? TMqttState::WaitingForPassword : TMqttState::Connecting, std::memory_order_release);
}

TMQTTThread::~TMQTTThread() { Stop(); }

void TMQTTThread::SetMessageTarget(const std::shared_ptr<TPortErrorReporter::TTarget>& target) {
  TReceiveThread::SetMessageTarget(target);
  FFailureReporter.SetTarget(target);
}

void TMQTTThread::SetPassword(std::optional<std::string> password) {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FPassword = std::move(password);
  }
  FPasswordGiven.store(true, std::memory_order_release);
}

std::string TMQTTThread::FailureText() const {
  std::lock_guard<std::mutex> lock(FMutex);
  return FFailureText;
}

std::string TMQTTThread::Broker() const { return FSettings.FHost + ":" + std::to_string(FSettings.FPort); }

bool TMQTTThread::OpenDevice() {
  const TMqttSettings& s = FSettings;
  const bool caUsable = !s.FTls || s.FCaFile.empty() || IsReadableRegularFile(s.FCaFile);
  const bool valid = !s.FHost.empty() && MqttPortValid(s.FPort) && !s.FClientId.empty() &&
                     s.FClientId.size() <= 65535 && MqttTopicFilterValid(s.FTopicIn) && MqttTopicValid(s.FTopicOut) &&
                     (s.FQos == 0 || s.FQos == 1) && caUsable;
  if (!valid) {
    SetFailure(TMqttFailure::BadSetting,
               caUsable ? std::string() : PortText(QCoreApplication::translate("MqttPolicy", kCaFileNotUsable)), false);
    SetLastError(kPortBadSetting);
    return false;
  }
  FPhase = TPhase::Password;
  SetLastError(kPortOk);
  return true;
}

void TMQTTThread::ReceiveRound() {
  switch (FPhase) {
    case TPhase::Password:
      if (!FPasswordGiven.load(std::memory_order_acquire)) {
        WaitUnlessStopped(std::chrono::milliseconds(kReadTimeoutMs));
        return;
      }
      StartAttempt();
      return;
    case TPhase::Pause:
      if (Clock::now() < FDeadline) {
        WaitUnlessStopped(Remaining(FDeadline));
        return;
      }
      StartAttempt();
      return;
    case TPhase::Lookup:
      PollLookup();
      return;
    case TPhase::Connecting:
    case TPhase::Connected:
      RunClient();
      return;
    case TPhase::Ended:
      WaitUnlessStopped(std::chrono::milliseconds(kReadTimeoutMs));
      return;
  }
}

void TMQTTThread::StartAttempt() {
  FState.store(TMqttState::Connecting, std::memory_order_release);
  if (IsNumericAddress(FSettings.FHost)) {
    ConnectClient(FSettings.FHost);
    return;
  }
  FLookup = std::make_shared<TLookup>();
  std::thread([lookup = FLookup, host = FSettings.FHost] { TLookup::Run(lookup, host); }).detach();
  FPhase = TPhase::Lookup;
  FDeadline = Clock::now() + kAttemptLimit;
}

void TMQTTThread::PollLookup() {
  bool done = false;
  std::string address;
  std::string error;
  {
    std::lock_guard<std::mutex> lock(FLookup->FMutex);
    done = FLookup->FDone;
    address = FLookup->FAddress;
    error = FLookup->FError;
  }
  if (!done) {
    if (Clock::now() >= FDeadline)
      AttemptFailed(TMqttFailure::UnknownHost,
                    PortText(QCoreApplication::translate("MqttPolicy", "keine Antwort des Namensdienstes")));
    else
      WaitUnlessStopped(Remaining(FDeadline));
    return;
  }
  FLookup.reset();
  if (address.empty()) {
    AttemptFailed(TMqttFailure::UnknownHost, error);
    return;
  }
  // With TLS the certificate is checked against the name, so the library gets
  // the name; the lookup just made answers it from the resolver's cache.
  ConnectClient(FSettings.FTls ? FSettings.FHost : address);
}

void TMQTTThread::ConnectClient(const std::string& address) {
  FClient = mosquitto_new(FSettings.FClientId.c_str(), true, this);
  if (FClient == nullptr) {
    AttemptFailed(TMqttFailure::BadSetting, std::strerror(errno));
    return;
  }
  mosquitto_int_option(FClient, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
  mosquitto_int_option(FClient, MOSQ_OPT_TCP_NODELAY, 1);
  mosquitto_connect_callback_set(FClient, &TMQTTThread::OnConnect);
  mosquitto_disconnect_callback_set(FClient, &TMQTTThread::OnDisconnect);
  mosquitto_subscribe_callback_set(FClient, &TMQTTThread::OnSubscribe);
  mosquitto_message_callback_set(FClient, &TMQTTThread::OnMessage);
  mosquitto_publish_callback_set(FClient, &TMQTTThread::OnPublish);
  if (!FSettings.FUser.empty()) {
    std::lock_guard<std::mutex> lock(FMutex);
    mosquitto_username_pw_set(FClient, FSettings.FUser.c_str(), FPassword ? FPassword->c_str() : nullptr);
  }
  if (FSettings.FTls) {
    const int rc = FSettings.FCaFile.empty()
                       ? mosquitto_int_option(FClient, MOSQ_OPT_TLS_USE_OS_CERTS, 1)
                       : mosquitto_tls_set(FClient, FSettings.FCaFile.c_str(), nullptr, nullptr, nullptr, nullptr);
    if (rc != MOSQ_ERR_SUCCESS) {
      AttemptFailed(TMqttFailure::Tls, mosquitto_strerror(rc));
      return;
    }
  }
  FConnack = -1;
  FSubscribed = false;
  FDisconnected = false;
  errno = 0;
  const int rc = mosquitto_connect_async(FClient, address.c_str(), FSettings.FPort, kKeepAliveSeconds);
  if (rc != MOSQ_ERR_SUCCESS) {
    const int error = errno;
    // On a near broker the library may set up the encrypted channel at once:
    // a certificate it refuses fails here, and is a TLS failure.
    const TMqttFailure failure = rc == MOSQ_ERR_EAI ? TMqttFailure::UnknownHost
                                 : IsTlsError(rc)   ? TMqttFailure::Tls
                                                    : TMqttFailure::Unreachable;
    AttemptFailed(failure, rc == MOSQ_ERR_ERRNO ? std::strerror(error) : mosquitto_strerror(rc));
    return;
  }
  FPhase = TPhase::Connecting;
  FDeadline = Clock::now() + kAttemptLimit;
}

void TMQTTThread::RunClient() {
  errno = 0;
  const int rc = mosquitto_loop(FClient, kReadTimeoutMs, 1);
  const int error = errno;
  if (FPhase == TPhase::Connected) {
    if (rc != MOSQ_ERR_SUCCESS || FDisconnected) ConnectionEnded();
    return;
  }
  if (FConnack > 0) {
    AttemptFailed(MqttFailureFromConnack(FConnack), mosquitto_connack_string(FConnack));
    return;
  }
  if (FSubscribed) {
    FPhase = TPhase::Connected;
    if (FEverConnected) CountReconnection();
    NoteBlock();  // silence counts from the subscription, the broker's time to answer aside
    FEverConnected = true;
    FFailedAttempts.store(0, std::memory_order_relaxed);
    FReported = TMqttFailure::None;
    SetFailure(TMqttFailure::None, std::string(), false);
    FState.store(TMqttState::Connected, std::memory_order_release);
    DebugLog("MQTT: verbunden");
    return;
  }
  if (rc != MOSQ_ERR_SUCCESS || FDisconnected) {
    // Before the broker's answer: the address took no connection, or the
    // encrypted channel could not be set up.
    const bool network = rc == MOSQ_ERR_ERRNO && IsNetworkErrno(error);
    const bool tls = IsTlsError(rc) || (FSettings.FTls && !network);
    std::string detail;
    if (rc == MOSQ_ERR_ERRNO && error != 0)
      detail = std::strerror(error);
    else if (rc != MOSQ_ERR_SUCCESS)
      detail = mosquitto_strerror(rc);
    AttemptFailed(tls ? TMqttFailure::Tls : TMqttFailure::Unreachable, detail);
    return;
  }
  if (Clock::now() >= FDeadline)
    AttemptFailed(TMqttFailure::Unreachable, PortText(QCoreApplication::translate("MqttPolicy", "keine Antwort")));
}

void TMQTTThread::AttemptFailed(TMqttFailure failure, const std::string& detail) {
  DestroyClient();
  FLookup.reset();
  const int failed = FFailedAttempts.fetch_add(1, std::memory_order_relaxed) + 1;
  const bool final = MqttFailureIsFinal(failure) || !FSettings.FReconnect;
  // A message only where the user must act: a failure that ends the
  // attempts, or one of a port that never reached its broker (a wrong
  // address, say), once per kind. A broker that went away and is being
  // waited for shows in the state alone.
  SetFailure(failure, detail, final || (!FEverConnected && failure != FReported));
  FReported = failure;
  if (final) {
    FPhase = TPhase::Ended;
    FState.store(TMqttState::Failed, std::memory_order_release);
    return;
  }
  FPhase = TPhase::Pause;
  FDeadline = Clock::now() + MqttBackoff(failed);
  FState.store(TMqttState::Waiting, std::memory_order_release);
}

void TMQTTThread::ConnectionEnded() {
  DestroyClient();
  if (!FSettings.FReconnect) {
    SetFailure(TMqttFailure::Lost, std::string(), true);
    FPhase = TPhase::Ended;
    FState.store(TMqttState::Failed, std::memory_order_release);
    return;
  }
  // The state shows the loss and the attempts that follow it.
  SetFailure(TMqttFailure::Lost, std::string(), false);
  FPhase = TPhase::Pause;
  FDeadline = Clock::now() + kMqttFirstBackoff;
  FState.store(TMqttState::Waiting, std::memory_order_release);
}

void TMQTTThread::DestroyClient() {
  if (FClient == nullptr) return;
  mosquitto_destroy(FClient);  // closes the socket, and the messages it held go
  FClient = nullptr;
  FPending.clear();
  FPendingBytes = 0;
  FPendingCount.store(0, std::memory_order_relaxed);
}

void TMQTTThread::SetFailure(TMqttFailure failure, const std::string& detail, bool report) {
  std::string text = MqttFailureText(failure, Broker(), detail);
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FFailureText = text;
  }
  FLastFailure.store(failure, std::memory_order_release);
  if (report && !text.empty()) FFailureReporter.PostText(std::move(text));
}

void TMQTTThread::WriteFrame(const std::string& frame) {
  if (FPhase != TPhase::Connected) return DropFrame("not connected");
  if (FPending.size() >= kMaxPendingMessages || FPendingBytes + frame.size() > kMaxPendingBytes)
    return DropFrame("the broker takes nothing");
  int mid = 0;
  const int rc = mosquitto_publish(FClient, &mid, FSettings.FTopicOut.c_str(), static_cast<int>(frame.size()),
                                   frame.data(), FSettings.FQos, false);
  if (rc != MOSQ_ERR_SUCCESS) return DropFrame(mosquitto_strerror(rc));
  // A QoS 0 message the library could write at once is given back before
  // mosquitto_publish returns.
  if (const auto [at, added] = FPending.try_emplace(mid, frame.size()); added)
    FPendingBytes += frame.size();
  else
    FPending.erase(at);
  FPendingCount.store(FPending.size(), std::memory_order_relaxed);
}

void TMQTTThread::DropFrame(const char* why) {
  FDroppedPublishes.fetch_add(1, std::memory_order_relaxed);
  DebugLog("MQTT: frame dropped; ", why);
}

void TMQTTThread::CloseDevice() {
  if (FClient != nullptr && FPhase == TPhase::Connected) mosquitto_disconnect(FClient);
  DestroyClient();
  FLookup.reset();
}

void TMQTTThread::OnConnect(mosquitto* client, void* self, int code) {
  auto* thread = static_cast<TMQTTThread*>(self);
  thread->FConnack = code;
  if (code == 0) mosquitto_subscribe(client, nullptr, thread->FSettings.FTopicIn.c_str(), 1);
}

void TMQTTThread::OnDisconnect(mosquitto*, void* self, int) { static_cast<TMQTTThread*>(self)->FDisconnected = true; }

void TMQTTThread::OnSubscribe(mosquitto*, void* self, int, int count, const int* granted) {
  auto* thread = static_cast<TMQTTThread*>(self);
  if (count >= 1 && granted[0] <= 2)
    thread->FSubscribed = true;
  else
    thread->FConnack = 128;  // the broker refused the subscription: a refusal like any other
}

// The library lets go of a message: written (QoS 0) or acknowledged (QoS 1).
void TMQTTThread::OnPublish(mosquitto*, void* self, int mid) {
  auto* thread = static_cast<TMQTTThread*>(self);
  if (const auto [at, added] = thread->FPending.try_emplace(mid, 0); !added) {
    thread->FPendingBytes -= at->second;
    thread->FPending.erase(at);
  }
  // An id not yet noted: mosquitto_publish has not returned; it erases it.
  thread->FPendingCount.store(thread->FPending.size(), std::memory_order_relaxed);
}

void TMQTTThread::OnMessage(mosquitto*, void* self, const mosquitto_message* message) {
  auto* thread = static_cast<TMQTTThread*>(self);
  thread->FMessages.fetch_add(1, std::memory_order_relaxed);
  thread->NoteBlock();
  const char* payload = message->payload != nullptr ? static_cast<const char*>(message->payload) : "";
  const std::size_t size = message->payloadlen > 0 ? static_cast<std::size_t>(message->payloadlen) : 0;
  if (TCaptureWriter* capture = thread->Capture()) capture->Add(payload, size);
  thread->FAssembler.Feed(payload, size);
}
