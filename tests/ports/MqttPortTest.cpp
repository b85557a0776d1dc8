#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "MqttTestSupport.h"
#include "PortTestSupport.h"
#include "core/TChannelDependent.h"
#include "core/TTerminal.h"
#include "ports/TMQTTPort.h"
#include "ports/TMQTTThread.h"
#include "ports/TOVPort.h"
#include "ports/TPasswordSource.h"
#include "ports/TPortList.h"

using namespace std::chrono_literals;

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Counts the frames decoded into a channel (on the client thread).
struct CountingDependent : TChannelDependent {
  std::atomic<int> frames{0};
  void Calculate(const TTerminal&) override { frames.fetch_add(1, std::memory_order_relaxed); }
  void UpdateText(const TTerminal&) override {}
};

// The passwords a user would have typed, by account.
class TablePasswords : public TPasswordSource {
 public:
  std::map<std::string, std::string> FPasswords;
  std::vector<std::string> FForgotten;
  void Request(const std::string& account, TAnswer answer) override {
    const auto found = FPasswords.find(account);
    answer(found == FPasswords.end() ? std::nullopt : std::optional<std::string>(found->second));
  }
  void Forget(const std::string& account) override { FForgotten.push_back(account); }
};

// Every test has a broker of its own on 127.0.0.1; ports and clients talk to
// nothing else.
class MqttPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureCoreApplication();
    FPorts.SetTerminalSink(&FSink);
    FPorts.SetPasswordSource(&FPasswords);
  }

  TMQTTPort* NewPort(std::uint16_t brokerPort) {
    auto* port = &FPorts.Add<TMQTTPort>();
    port->SetHost("127.0.0.1");
    port->SetPort(brokerPort);
    port->SetTopicIn("lab/+/frames");
    port->SetTopicOut("lab/panel");
    return port;
  }
  bool ConnectAndStart() {
    if (!FPorts.ConnectAll()) return false;
    FPorts.StartAll();
    FTerminal.SetConnected(true);
    return true;
  }
  static bool Reaches(const TMQTTPort& port, TMqttState state) {
    return WaitUntil([&] { return port.State() == state; }, 15s);
  }

  TTerminal FTerminal;
  RecordingSink FSink;
  TablePasswords FPasswords;
  RecordingEvents FEvents;
  std::vector<std::string>& FMessages = FEvents.FMessages;
  TPortList FPorts{FTerminal, &FEvents};
};

}  // namespace

TEST_F(MqttPortTest, MessagesOnTheInboundFilterAreCutIntoFramesLikeDatagrams) {
  TestBroker broker;
  ASSERT_TRUE(broker.Start()) << broker.Error();
  TMQTTPort* port = NewPort(broker.Port());
  FPorts.SelectTerminalPort(1);
  ASSERT_TRUE(ConnectAndStart());
  ASSERT_TRUE(Reaches(*port, TMqttState::Connected)) << port->StateText() << " " << port->LastFailureText();
  EXPECT_EQ(port->StateText(), "verbunden");

  TestClient device(broker.Port());
  ASSERT_TRUE(device.Connected());
  ASSERT_TRUE(device.Publish("lab/a/frames", "#1F1;#2F2;"));
  ASSERT_TRUE(device.Publish("lab/b/frames", "#3F1"));  // cut by the end of the message
  ASSERT_TRUE(device.Publish("lab/b/frames", "0;"));
  ASSERT_TRUE(device.Publish("other/a/frames", "#4F4;"));  // not on the filter
  ASSERT_TRUE(device.Publish("lab/c/frames", "\t#5F5;"));
  // The end marker of the last message is the last thing the thread writes.
  const std::string log = "#1F1;#2F2;\\#3F1\\0;\\ #5F5;\\";
  ASSERT_TRUE(WaitUntil([&] { return FSink.Log() == log; })) << FSink.Log();
  EXPECT_EQ(FTerminal.Value(1), 1.0);
  EXPECT_EQ(FTerminal.Value(2), 2.0);
  EXPECT_EQ(FTerminal.Value(3), 0.0);
  EXPECT_EQ(FTerminal.Value(4), 0.0);
  EXPECT_EQ(FTerminal.Value(5), 5.0);
}

TEST_F(MqttPortTest, OutgoingFramesArePublishedOnTheOutboundTopic) {
  TestBroker broker;
  ASSERT_TRUE(broker.Start()) << broker.Error();
  TestClient device(broker.Port());
  ASSERT_TRUE(device.Subscribe("lab/panel"));
  for (int qos : {0, 1}) {
    SCOPED_TRACE(qos);
    TMQTTPort* port = NewPort(broker.Port());
    port->SetQos(qos);
    ASSERT_TRUE(ConnectAndStart());
    ASSERT_TRUE(Reaches(*port, TMqttState::Connected)) << port->LastFailureText();
    FTerminal.Send("#12F1;");
    FTerminal.Send("#10SStart;");
    const std::vector<std::string> expected = {"#12F1;", "#10SStart;"};
    const std::vector<std::string> received = device.Received(2 * (qos + 1));
    ASSERT_EQ(received.size(), 2u * (qos + 1));
    EXPECT_EQ(std::vector<std::string>(received.end() - 2, received.end()), expected);
    FPorts.Clear();
    FTerminal.SetConnected(false);
  }
}

// A broker that stops reading (its process stopped) while the panel publishes
// with QoS 1: the client library holds at most kMaxPendingMessages messages,
// the frames beyond them are dropped and counted, and once the broker reads
// again it gets those that were held, and later frames as before.
TEST_F(MqttPortTest, ABrokerThatStopsReadingHoldsABoundedCountedQueue) {
  constexpr std::size_t kHeld = TMQTTThread::kMaxPendingMessages;
  constexpr std::size_t kExtra = 2000;
  TestBroker broker;
  ASSERT_TRUE(broker.Start()) << broker.Error();
  TestClient device(broker.Port());
  ASSERT_TRUE(device.Subscribe("lab/panel"));
  TMQTTPort* port = NewPort(broker.Port());
  port->SetQos(1);
  ASSERT_TRUE(ConnectAndStart());
  ASSERT_TRUE(Reaches(*port, TMqttState::Connected)) << port->LastFailureText();

  ASSERT_TRUE(broker.Pause(true));
  for (std::size_t sent = 1; sent <= kHeld + kExtra; ++sent) {
    FTerminal.Send("#1F" + std::to_string(sent) + ";");
    // In steps the port's own send queue takes whole.
    if (sent % 500 == 0) {
      ASSERT_TRUE(WaitUntil([&] { return port->PendingSends() + port->DroppedSends() == sent; })) << sent;
    }
  }
  EXPECT_EQ(port->PendingSends(), kHeld);
  EXPECT_EQ(port->DroppedSends(), kExtra);
  EXPECT_EQ(FPorts.TotalDroppedSends(), kExtra);

  ASSERT_TRUE(broker.Pause(false));
  // Acknowledged one small window at a time: slow under the sanitizers.
  std::vector<std::string> received = device.Received(kHeld, 60s);
  ASSERT_EQ(received.size(), kHeld);
  EXPECT_EQ(received.back(), "#1F" + std::to_string(kHeld) + ";");
  ASSERT_TRUE(WaitUntil([&] { return port->PendingSends() == 0; }));
  FTerminal.Send("#2F1;");
  received = device.Received(kHeld + 1);
  ASSERT_EQ(received.size(), kHeld + 1);
  EXPECT_EQ(received.back(), "#2F1;");
  EXPECT_EQ(port->DroppedSends(), kExtra);
}

TEST_F(MqttPortTest, ReconnectsByItselfWhenTheBrokerComesBack) {
  TestBroker broker;
  ASSERT_TRUE(broker.Start()) << broker.Error();
  TMQTTPort* port = NewPort(broker.Port());
  ASSERT_TRUE(ConnectAndStart());
  ASSERT_TRUE(Reaches(*port, TMqttState::Connected));

  broker.Stop();
  ASSERT_TRUE(Reaches(*port, TMqttState::Waiting));
  EXPECT_TRUE(Contains(port->StateText(), "Warte auf Broker")) << port->StateText();
  EXPECT_FALSE(FPorts.AnyPortLost());
  ASSERT_TRUE(broker.Start()) << broker.Error();
  ASSERT_TRUE(Reaches(*port, TMqttState::Connected)) << port->LastFailureText();
  EXPECT_EQ(port->Reconnections(), 1);
  EXPECT_FALSE(FPorts.AnyPortLost());

  TestClient device(broker.Port());
  ASSERT_TRUE(device.Publish("lab/x/frames", "#6F6;"));
  EXPECT_TRUE(WaitUntil([&] { return FTerminal.Value(6) == 6.0; }));

  // Without reconnecting, a loss ends the connection as a vanished serial device does.
  FPorts.Clear();
  port = NewPort(broker.Port());
  port->SetReconnect(false);
  ASSERT_TRUE(ConnectAndStart());
  ASSERT_TRUE(Reaches(*port, TMqttState::Connected));
  broker.Stop();
  EXPECT_TRUE(WaitUntil([this] { return FPorts.AnyPortLost(); }, 15s));
  EXPECT_TRUE(WaitUntil([&] { return !FMessages.empty(); }));
  EXPECT_TRUE(Contains(FMessages.back(), "abgebrochen")) << FMessages.back();
}

TEST_F(MqttPortTest, ConnectFailuresAreExplainedInGermanOncePerAttempt) {
  TestBroker secured("panel", "geheim");
  ASSERT_TRUE(secured.Start()) << secured.Error();
  const std::uint16_t closedPort = TestBroker().Port();  // nobody listens there
  struct Case {
    const char* name;
    std::uint16_t port;
    const char* password;  // null: none known
    bool tls;
    TMqttState state;
    const char* words;
  };
  const Case cases[] = {
      {"right password", secured.Port(), "geheim", false, TMqttState::Connected, ""},
      {"wrong password", secured.Port(), "falsch", false, TMqttState::Failed, "Benutzername oder Passwort"},
      {"no password", secured.Port(), nullptr, false, TMqttState::Failed, "Benutzername oder Passwort"},
      {"nobody listens", closedPort, "geheim", false, TMqttState::Waiting, "nicht erreichbar"},
      {"TLS to a plain listener", secured.Port(), "geheim", true, TMqttState::Waiting, "TLS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FMessages.clear();
    FPasswords.FPasswords.clear();
    FPasswords.FForgotten.clear();
    TMQTTPort* port = NewPort(c.port);
    port->SetUser("panel");
    port->SetTls(c.tls);
    if (c.password != nullptr) FPasswords.FPasswords[port->Account()] = c.password;
    ASSERT_TRUE(ConnectAndStart()) << "the window never waits for the broker";
    ASSERT_TRUE(Reaches(*port, c.state)) << port->StateText() << " " << port->LastFailureText();
    EXPECT_TRUE(Contains(port->LastFailureText(), c.words)) << port->LastFailureText();
    if (c.state == TMqttState::Connected) {
      EXPECT_TRUE(port->LastFailureText().empty());
    } else {
      EXPECT_TRUE(Contains(port->LastFailureText(), "\u201E127.0.0.1:" + std::to_string(c.port) + "\u201C"));
      ASSERT_TRUE(WaitUntil([&] { return !FMessages.empty(); }));
      EXPECT_TRUE(Contains(FMessages.front(), c.words)) << FMessages.front();
    }
    // A refused login is final: the port counts as lost, and the password is forgotten.
    EXPECT_EQ(FPorts.AnyPortLost(), c.state == TMqttState::Failed);
    FPorts.Clear();
    FTerminal.SetConnected(false);
    EXPECT_EQ(FPasswords.FForgotten, c.state == TMqttState::Failed
                                         ? std::vector<std::string>{"panel@127.0.0.1:" + std::to_string(c.port)}
                                         : std::vector<std::string>{});
  }
  // Repeated failed attempts of one kind show one message, not one per attempt.
  FMessages.clear();
  TMQTTPort* port = NewPort(closedPort);
  ASSERT_TRUE(ConnectAndStart());
  ASSERT_TRUE(WaitUntil([&] { return port->LastFailureText() != "" && port->State() == TMqttState::Waiting; }));
  WaitUntil([&] { return false; }, 2s);  // attempts after 0.5 s and 1.5 s
  const std::string state = port->StateText();
  const std::size_t at = state.find("Versuch ");
  ASSERT_NE(at, std::string::npos) << state;
  EXPECT_GE(std::stoi(state.substr(at + 8)), 3) << state;
  EXPECT_EQ(FMessages.size(), 1u);
}

// A broker that speaks TLS with a certificate the port cannot accept is
// reachable: the failure is the encrypted connection's, not the network's.
TEST_F(MqttPortTest, ATlsFailureIsReportedAsSuch) {
  const QString tls = QStringLiteral(ORVANA_TLS_DIR);
  TestBroker broker;
  ASSERT_TRUE(broker.UseTls(tls + QStringLiteral("/server.crt"), tls + QStringLiteral("/server.key")));
  ASSERT_TRUE(broker.Start()) << broker.Error();
  struct Case {
    const char* name;
    const char* caFile;  // in the test folder; empty: the system's authorities
  };
  const Case cases[] = {
      {"a certificate for another name", "ca.crt"},
      {"a certificate of an unknown authority", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FMessages.clear();
    TMQTTPort* port = NewPort(broker.Port());
    port->SetTls(true);
    if (*c.caFile != 0) port->SetCaFile((tls + '/' + QString::fromLatin1(c.caFile)).toStdString());
    ASSERT_TRUE(ConnectAndStart());
    ASSERT_TRUE(WaitUntil([&] { return port->State() == TMqttState::Waiting; }, 15s)) << port->StateText();
    EXPECT_TRUE(Contains(port->LastFailureText(), "verschlüsselte Verbindung (TLS)")) << port->LastFailureText();
    ASSERT_TRUE(WaitUntil([&] { return !FMessages.empty(); }));
    EXPECT_TRUE(Contains(FMessages.front(), "verschlüsselte Verbindung (TLS)")) << FMessages.front();
    FPorts.Clear();
    FTerminal.SetConnected(false);
  }
}

TEST_F(MqttPortTest, SettingsThatCannotWorkFailAtConnectWithoutWaiting) {
  // A CA file the TLS library would wait on for good (a named pipe nobody
  // writes to), or could not read (a folder), is refused like a missing one.
  QTemporaryDir dir;
  static std::string pipe, folder;
  pipe = dir.filePath(QStringLiteral("ca.pipe")).toStdString();
  folder = dir.path().toStdString();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  struct Case {
    const char* name;
    void (*spoil)(TMQTTPort&);
  };
  const Case cases[] = {
      {"empty host", [](TMQTTPort& p) { p.SetHost(""); }},
      {"port 0", [](TMQTTPort& p) { p.SetPort(0); }},
      {"port 70000", [](TMQTTPort& p) { p.SetPort(70000); }},
      {"wildcard in the middle", [](TMQTTPort& p) { p.SetTopicIn("lab/#/x"); }},
      {"wildcard in the outbound topic", [](TMQTTPort& p) { p.SetTopicOut("lab/+"); }},
      {"QoS 2", [](TMQTTPort& p) { p.SetQos(2); }},
      {"missing CA file",
       [](TMQTTPort& p) {
         p.SetTls(true);
         p.SetCaFile("/nonexistent/ca.crt");
       }},
      {"a named pipe as CA file",
       [](TMQTTPort& p) {
         p.SetTls(true);
         p.SetCaFile(pipe);
       }},
      {"a folder as CA file",
       [](TMQTTPort& p) {
         p.SetTls(true);
         p.SetCaFile(folder);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMQTTPort* port = NewPort(1883);
    c.spoil(*port);
    EXPECT_FALSE(FPorts.ConnectAll());
    EXPECT_TRUE(Contains(FPorts.LastConnectFailure(), "ungültig")) << FPorts.LastConnectFailure();
    if (port->CaFile() != "") {
      EXPECT_TRUE(Contains(FPorts.LastConnectFailure(), kCaFileNotUsable)) << FPorts.LastConnectFailure();
    }
    FPorts.Clear();
  }
}

TEST_F(MqttPortTest, HugeAndCrowdedMessagesAreHandledLikeDatagrams) {
  TestBroker broker;
  ASSERT_TRUE(broker.Start()) << broker.Error();
  TMQTTPort* port = NewPort(broker.Port());
  ASSERT_TRUE(ConnectAndStart());
  ASSERT_TRUE(Reaches(*port, TMqttState::Connected));
  CountingDependent counter;
  {
    // The port decodes already: the dependents lists change under the decoder lock only.
    std::lock_guard<std::mutex> decoding(FTerminal.DecoderLock());
    FTerminal.AddDependent(8, &counter);
  }

  // 1 MB of random bytes, zeros and "#" included, closed by one good frame.
  std::mt19937 random(24);
  std::string binary(1 << 20, '\0');
  for (char& c : binary) c = static_cast<char>(random() & 0xFF);
  binary += ";#7F7;";
  TestClient device(broker.Port());
  ASSERT_TRUE(device.Publish("lab/big/frames", binary));
  ASSERT_TRUE(WaitUntil([&] { return FTerminal.Value(7) == 7.0; }, 15s));
  counter.frames = 0;  // whatever the random bytes held

  std::string crowded;
  for (int i = 1; i <= 10000; ++i) crowded += "#8F" + std::to_string(i) + ";";
  ASSERT_TRUE(device.Publish("lab/many/frames", crowded));
  // The value is stored before the dependents run: wait for the count.
  ASSERT_TRUE(WaitUntil([&] { return counter.frames.load() >= 10000; }, 15s)) << counter.frames.load();
  EXPECT_EQ(counter.frames.load(), 10000);
  EXPECT_EQ(FTerminal.Value(8), 10000.0);
  EXPECT_EQ(port->State(), TMqttState::Connected);
  std::lock_guard<std::mutex> decoding(FTerminal.DecoderLock());
  FTerminal.ClearDependents();
}
