/*
 * Holds the settings of an MQTT port, registers them as entries of its section, and copies them
 * into a settings record each time a connection starts. MakeThread builds the client thread and,
 * when a user name is set and the link has a password source, asks the source for the password and
 * passes the answer to the thread. ThreadEnded cuts off a late answer, forgets a refused password
 * and adds the thread's dropped frames to a running total. Every status query reads the current
 * thread through ThreadAs and falls back to disconnected values without one.
 */
#include "ports/TMQTTPort.h"

#include "core/DebugLog.h"
#include "core/TTerminal.h"
#include "ports/PortText.h"
#include "ports/TMQTTThread.h"
#include "ports/TPasswordSource.h"
#include "project/FLEntries.h"

namespace {
// Set by DeclareSection; a port constructed before that call gets a null section.
const TFLSet* MqttPortSection = nullptr;  // declared once at start-up
}  // namespace

// Takes whatever DeclareSection stored, so DeclareSection must run before any port is made.
TMQTTPort::TMQTTPort() { FSection = MqttPortSection; }

void TMQTTPort::DeclareSection(TFLSet& set) {
  set.Add<TFLEString>("host", &TMQTTPort::Host, &TMQTTPort::SetHost);
  set.Add<TFLEInteger>("port", &TMQTTPort::Port, &TMQTTPort::SetPort);
  set.Add<TFLEString>("clientId", &TMQTTPort::ClientId, &TMQTTPort::SetClientId);
  set.Add<TFLEString>("user", &TMQTTPort::User, &TMQTTPort::SetUser);
  set.Add<TFLEBool>("tls", &TMQTTPort::Tls, &TMQTTPort::SetTls);
  set.Add<TFLEString>("caFile", &TMQTTPort::CaFile, &TMQTTPort::SetCaFile);
  set.Add<TFLEString>("topicIn", &TMQTTPort::TopicIn, &TMQTTPort::SetTopicIn);
  set.Add<TFLEString>("topicOut", &TMQTTPort::TopicOut, &TMQTTPort::SetTopicOut);
  set.Add<TFLEInteger>("qos", &TMQTTPort::Qos, &TMQTTPort::SetQos);
  // Only the address is kept, so the set must outlive every port made afterwards.
  MqttPortSection = &set;
}

std::string TMQTTPort::Account() const { return FUser + "@" + FHost + ":" + std::to_string(FPort); }

std::unique_ptr<TReceiveThread> TMQTTPort::MakeThread(const TPortLink& link) {
  // The settings are copied here, so setters called during a connection change nothing until the
  // next one.
  const TMqttSettings settings{FHost, FPort, FClientId, FUser, FTls, FCaFile, FTopicIn, FTopicOut, FQos, Reconnect()};
  FPasswords = link.Passwords;
  // With no user or no source, the thread skips the password phase and starts connecting at once.
  const bool needsPassword = !FUser.empty() && FPasswords != nullptr;
  auto thread = std::make_unique<TMQTTThread>(settings, needsPassword, link.Terminal, link.Sink, TerminalSourceFlag());
  FClientThread = thread.get();
  if (needsPassword) {
    // Each connection gets a new token, and the callback holds it only weakly; resetting FRequest
    // in ThreadEnded, or destroying the port, makes any later answer expire before it touches
    // this.
    FRequest = std::make_shared<int>(0);
    FPasswords->Request(Account(), [this, request = std::weak_ptr<int>(FRequest)](std::optional<std::string> password) {
      if (request.expired() || FClientThread == nullptr) return;
      FClientThread->SetPassword(std::move(password));
    });
  }
  return thread;
}

std::string TMQTTPort::FailureText(const TReceiveThread& thread) const {
  return static_cast<const TMQTTThread&>(thread).FailureText();
}

void TMQTTPort::ThreadEnded(const TReceiveThread& thread) {
  // The token is reset before the thread pointer is cleared, so an answer still pending is
  // dropped.
  FRequest.reset();
  FClientThread = nullptr;
  // The thread's count is folded into the total here, because DroppedSends adds only the live
  // thread's count to FDroppedBefore.
  FDroppedBefore += static_cast<const TMQTTThread&>(thread).DroppedPublishes();
  if (static_cast<const TMQTTThread&>(thread).LastFailure() == TMqttFailure::BadCredentials && FPasswords != nullptr)
    FPasswords->Forget(Account());
  FPasswords = nullptr;
}

unsigned long long TMQTTPort::DroppedSends() const {
  const TMQTTThread* thread = ThreadAs<TMQTTThread>();
  return FDroppedBefore + (thread != nullptr ? thread->DroppedPublishes() : 0);
}

std::size_t TMQTTPort::PendingSends() const {
  const TMQTTThread* thread = ThreadAs<TMQTTThread>();
  return thread != nullptr ? thread->PendingPublishes() : 0;
}

// Only the Failed state counts as lost; Waiting means the thread is still retrying on its own.
bool TMQTTPort::IsLost() const {
  const TTerminal* terminal = LinkedTerminal();
  const TMQTTThread* thread = ThreadAs<TMQTTThread>();
  return FConnected && thread != nullptr && terminal != nullptr && terminal->IsConnected() &&
         thread->State() == TMqttState::Failed;
}

bool TMQTTPort::Waiting() const noexcept {
  const TMQTTThread* thread = ThreadAs<TMQTTThread>();
  return FConnected && thread != nullptr && thread->State() == TMqttState::Waiting;
}

std::string TMQTTPort::WaitingText() const {
  if (!Waiting()) return std::string();
  const std::string why = LastFailureText();
  if (why.empty()) return PortText(QCoreApplication::translate("TMQTTPort", "Warte auf Broker „%1“"), Account());
  return PortText(QCoreApplication::translate("TMQTTPort", "Warte auf Broker „%1“ (%2)"), Account(), why);
}

std::string TMQTTPort::WaitingCaption() const {
  return PortText(QCoreApplication::translate("TMQTTPort", "Warte auf Broker …"));
}

std::string TMQTTPort::DeviceName() const { return Account(); }

TMqttState TMQTTPort::State() const {
  const TMQTTThread* thread = ThreadAs<TMQTTThread>();
  return thread != nullptr ? thread->State() : TMqttState::Failed;
}

std::string TMQTTPort::LastFailureText() const {
  const TMQTTThread* thread = ThreadAs<TMQTTThread>();
  return thread != nullptr ? thread->FailureText() : std::string();
}

std::string TMQTTPort::StateText() const {
  const TMQTTThread* thread = ThreadAs<TMQTTThread>();
  if (thread == nullptr || !FConnected) return PortText(QCoreApplication::translate("TMQTTPort", "getrennt"));
  switch (thread->State()) {
    case TMqttState::WaitingForPassword:
      return PortText(QCoreApplication::translate("TMQTTPort", "Warte auf Passwort …"));
    case TMqttState::Connecting:
      return PortText(QCoreApplication::translate("TMQTTPort", "verbinde …"));
    case TMqttState::Connected:
      if (thread->Reconnections() == 0) return PortText(QCoreApplication::translate("TMQTTPort", "verbunden"));
      return PortText(QCoreApplication::translate("TMQTTPort", "verbunden (%1× neu)"),
                      std::to_string(thread->Reconnections()));
    case TMqttState::Waiting:
      return PortText(QCoreApplication::translate("TMQTTPort", "Warte auf Broker (Versuch %1) …"),
                      std::to_string(thread->FailedAttempts() + 1));
    case TMqttState::Failed:
      return PortText(QCoreApplication::translate("TMQTTPort", "abgebrochen"));
  }
  // Reached only for a state value outside the enumerators handled above.
  return std::string();
}
