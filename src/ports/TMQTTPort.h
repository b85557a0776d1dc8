#pragma once

#include <memory>
#include <string>

#include "ports/MqttPolicy.h"
#include "ports/TOVPort.h"

class TFLSet;
class TMQTTThread;
class TPasswordSource;
enum class TMqttState;

// A port through an MQTT broker: every message on the inbound topic filter is
// one chunk of frames, cut like a UDP datagram; every outgoing frame is
// published to the outbound topic. The client thread connects, reconnects
// after a loss with a growing pause (while reconnecting is on) and reports
// each failed attempt in words; Connect itself only checks the settings and
// starts the thread, so the window never waits for the broker.
//
// The password of the user name is never stored with the port: the password
// source of the port list gives it at connect (the desktop's secret store, or
// the user).
class TMQTTPort final : public TOVPort {
 public:
  TMQTTPort();

  static constexpr std::int32_t kKindCode = 3;
  std::int32_t KindCode() const noexcept override { return kKindCode; }
  // While the terminal counts as connected: the broker refused the port, or
  // the connection ended with reconnecting off. The client thread keeps and
  // retries its broker connection itself (with back-off), so the base's
  // device waiting is not used.
  bool IsLost() const override;
  // Connected, and the broker is away: the client waits to try again.
  bool Waiting() const noexcept override;
  // "Warte auf Broker" with the account and why the last attempt failed.
  std::string WaitingText() const override;
  std::string WaitingCaption() const override;
  // Frames not published: the broker took nothing more (TMQTTThread's bound)
  // or no connection was up; counted over all connections.
  unsigned long long DroppedSends() const override;
  // Messages of the present connection the broker has not taken yet.
  std::size_t PendingSends() const;

  // Settings; they take effect at the next Connect.
  const std::string& Host() const noexcept { return FHost; }
  void SetHost(std::string host) { FHost = std::move(host); }
  int Port() const noexcept { return FPort; }
  void SetPort(int port) noexcept { FPort = port; }
  const std::string& ClientId() const noexcept { return FClientId; }
  void SetClientId(std::string id) { FClientId = std::move(id); }
  const std::string& User() const noexcept { return FUser; }
  void SetUser(std::string user) { FUser = std::move(user); }
  bool Tls() const noexcept { return FTls; }
  void SetTls(bool tls) noexcept { FTls = tls; }
  const std::string& CaFile() const noexcept { return FCaFile; }
  void SetCaFile(std::string file) { FCaFile = std::move(file); }
  const std::string& TopicIn() const noexcept { return FTopicIn; }
  void SetTopicIn(std::string filter) { FTopicIn = std::move(filter); }
  const std::string& TopicOut() const noexcept { return FTopicOut; }
  void SetTopicOut(std::string topic) { FTopicOut = std::move(topic); }
  int Qos() const noexcept { return FQos; }
  void SetQos(int qos) noexcept { FQos = qos; }

  // "user@host:port": the name under which the password is kept.
  std::string Account() const;

  // The connection as the box shows it: a short German text ("verbunden",
  // "Warte auf Broker …"); "getrennt" without a connection.
  std::string StateText() const;
  // The state of the client thread; TMqttState::Failed without one.
  TMqttState State() const;
  // Why the last attempt failed, in words; empty while none failed.
  std::string LastFailureText() const;

  static constexpr const char* kDefaultHost = "127.0.0.1";
  static constexpr const char* kDefaultTopicIn = "orvana/device/#";
  static constexpr const char* kDefaultTopicOut = "orvana/panel";

  // Adds the kind's own entries to its section "OVMQTTPORT" (host, port,
  // clientId, user, tls, caFile, topicIn, topicOut, qos).
  static void DeclareSection(TFLSet& set);

 protected:
  // The client thread; it asks the link's password source for the password
  // of the user name, if there is one (without a source it connects without
  // one). The thread counts as lost when the broker refused the port or the
  // connection ended with reconnecting off.
  std::unique_ptr<TReceiveThread> MakeThread(const TPortLink& link) override;
  std::string FailureText(const TReceiveThread& thread) const override;
  // A refused password is forgotten, so the next connect asks again.
  void ThreadEnded(const TReceiveThread& thread) override;
  TCaptureKind CaptureKind(const TReceiveThread&) const override { return TCaptureKind::Datagram; }
  const char* TraceName() const noexcept override { return "MQTT"; }
  std::string DeviceName() const override;

 private:
  TMQTTThread* FClientThread = nullptr;   // the thread MakeThread made, until ThreadEnded
  TPasswordSource* FPasswords = nullptr;  // the link's, until ThreadEnded
  unsigned long long FDroppedBefore = 0;  // by the threads of earlier connections
  // Answers of the password source for this connection hold it weakly, so an
  // answer after Disconnect or after the port is gone finds nothing.
  std::shared_ptr<int> FRequest;
  std::string FHost = kDefaultHost;
  int FPort = kMqttDefaultPort;
  std::string FClientId = MqttDefaultClientId();
  std::string FUser;
  bool FTls = false;
  std::string FCaFile;
  std::string FTopicIn = kDefaultTopicIn;
  std::string FTopicOut = kDefaultTopicOut;
  int FQos = 0;
};
