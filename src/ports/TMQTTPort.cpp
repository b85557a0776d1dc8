#include "ports/TMQTTPort.h"

#include "core/DebugLog.h"
#include "core/TTerminal.h"
#include "ports/TMQTTThread.h"
#include "ports/TPasswordSource.h"
#include "project/FLEntries.h"

namespace {
const TFLSet* MqttPortSection = nullptr;  // declared once at start-up
TPasswordSource* Passwords = nullptr;     // GUI thread only
}  // namespace

TMQTTPort::TMQTTPort() {
  FSection = MqttPortSection;
  CreatePortBox();
}

TMQTTPort::~TMQTTPort() {
  Disconnect();
  FreePortBox();
}

TFLSet& TMQTTPort::DeclareSection(TFLSetList& sets) {
  TFLSet& set = sets.Add("OVMQTTPORT", []() -> TFLObject* { return new TMQTTPort; });
  set.Add<TFLEString>("host", &TMQTTPort::Host, &TMQTTPort::SetHost);
  set.Add<TFLEInteger>("port", &TMQTTPort::Port, &TMQTTPort::SetPort);
  set.Add<TFLEString>("clientId", &TMQTTPort::ClientId, &TMQTTPort::SetClientId);
  set.Add<TFLEString>("user", &TMQTTPort::User, &TMQTTPort::SetUser);
  set.Add<TFLEBool>("tls", &TMQTTPort::Tls, &TMQTTPort::SetTls);
  set.Add<TFLEString>("caFile", &TMQTTPort::CaFile, &TMQTTPort::SetCaFile);
  set.Add<TFLEString>("topicIn", &TMQTTPort::TopicIn, &TMQTTPort::SetTopicIn);
  set.Add<TFLEString>("topicOut", &TMQTTPort::TopicOut, &TMQTTPort::SetTopicOut);
  set.Add<TFLEInteger>("qos", &TMQTTPort::Qos, &TMQTTPort::SetQos);
  set.Add<TFLEBool>("reconnect", &TMQTTPort::Reconnect, &TMQTTPort::SetReconnect);
  MqttPortSection = &set;
  return set;
}

void TMQTTPort::SetPasswordSource(TPasswordSource* source) noexcept { Passwords = source; }

TPasswordSource* TMQTTPort::PasswordSource() noexcept { return Passwords; }

std::string TMQTTPort::Account() const { return FUser + "@" + FHost + ":" + std::to_string(FPort); }

void TMQTTPort::Connect() {
  if (FConnected) {
    DebugLog("MQTT: Verbindung ist bereits vorhanden");
    return;
  }
  Disconnect();  // the thread of an earlier failed connect
  FConnectFailure.clear();
  TTerminal* terminal = Terminal();
  if (terminal == nullptr) return;
  const TMqttSettings settings{FHost, FPort, FClientId, FUser, FTls, FCaFile, FTopicIn, FTopicOut, FQos, FReconnect};
  const bool needsPassword = !FUser.empty() && Passwords != nullptr;
  FThread = std::make_unique<TMQTTThread>(settings, needsPassword, *terminal, TerminalSink(), TerminalSourceFlag());
  FConnected = FThread->Open();
  if (!FConnected) {
    FConnectFailure = FThread->FailureText();
    return;
  }
  if (!needsPassword) return;
  FRequest = std::make_shared<int>(0);
  Passwords->Request(Account(), [this, request = std::weak_ptr<int>(FRequest)](std::optional<std::string> password) {
    if (request.expired() || !FThread) return;
    FThread->SetPassword(std::move(password));
  });
}

void TMQTTPort::Disconnect() {
  FConnected = false;
  FRequest.reset();
  if (!FThread) return;
  FThread->Stop();
  if (FThread->LastFailure() == TMqttFailure::BadCredentials && Passwords != nullptr) Passwords->Forget(Account());
  FThread.reset();
}

void TMQTTPort::StartThread() {
  if (FThread) FThread->Release();
}

bool TMQTTPort::IsLost() const {
  const TTerminal* terminal = Terminal();
  return FConnected && FThread && terminal != nullptr && terminal->IsConnected() &&
         FThread->State() == TMqttState::Failed;
}

void TMQTTPort::Send(std::string_view frame) {
  DebugLog("TMQTTPort.Send");
  if (FConnected && FThread) FThread->Send(frame);
}

TMqttState TMQTTPort::State() const { return FThread ? FThread->State() : TMqttState::Failed; }

std::string TMQTTPort::LastFailureText() const { return FThread ? FThread->FailureText() : std::string(); }

int TMQTTPort::Reconnections() const { return FThread ? FThread->Reconnections() : 0; }

std::string TMQTTPort::StateText() const {
  if (!FThread || !FConnected) return "getrennt";
  switch (FThread->State()) {
    case TMqttState::WaitingForPassword:
      return "Warte auf Passwort …";
    case TMqttState::Connecting:
      return "verbinde …";
    case TMqttState::Connected:
      return FThread->Reconnections() > 0 ? "verbunden (" + std::to_string(FThread->Reconnections()) + "× neu)"
                                          : "verbunden";
    case TMqttState::Waiting:
      return "Warte auf Broker (Versuch " + std::to_string(FThread->FailedAttempts() + 1) + ") …";
    case TMqttState::Failed:
      return "abgebrochen";
  }
  return std::string();
}
