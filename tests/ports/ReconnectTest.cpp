#include <gtest/gtest.h>

#include <QDir>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>

#include "PortTestSupport.h"
#include "PseudoTerminal.h"
#include "core/TTerminal.h"
#include "ports/TComPort.h"
#include "ports/TOVPort.h"
#include "ports/TPortList.h"
#include "ports/TUDPPort.h"

using namespace std::chrono_literals;

namespace {

// A board behind a fixed name, as /dev/serial/by-id gives one: a symbolic link
// to a pseudo-terminal. Unplug hangs the line up and takes the name away;
// Plug makes a new line under the same name.
class Board {
 public:
  explicit Board(std::string link) : FLink(std::move(link)) {}
  ~Board() { Unplug(); }

  bool Plug() {
    FLine = std::make_unique<PseudoTerminal>();
    if (!FLine->IsOpen()) return false;
    const std::string temporary = FLink + ".new";
    ::unlink(temporary.c_str());
    // Renamed into place, so the name never points nowhere while it changes.
    return ::symlink(FLine->DevicePath().c_str(), temporary.c_str()) == 0 &&
           ::rename(temporary.c_str(), FLink.c_str()) == 0;
  }
  void Unplug() {
    ::unlink(FLink.c_str());
    FLine.reset();  // closes the master: the port's reads fail at once
  }
  PseudoTerminal& Line() { return *FLine; }
  const std::string& Name() const { return FLink; }

 private:
  std::string FLink;
  std::unique_ptr<PseudoTerminal> FLine;
};

// Entries of a /proc/self directory: the threads or the open descriptors.
int CountEntries(const char* path) {
  return static_cast<int>(QDir(QString::fromLatin1(path)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

class ReconnectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureCoreApplication();
    ASSERT_TRUE(FDir.isValid());
    FPorts.SetTerminalSink(&FSink);
    FBoard = std::make_unique<Board>(FDir.filePath(QStringLiteral("board")).toStdString());
    ASSERT_TRUE(FBoard->Plug());
  }
  TComPort* NewPort() {
    auto* port = &FPorts.Add<TComPort>();
    port->SetPortName(FBoard->Name());
    return port;
  }
  bool ConnectAndStart() {
    if (!FPorts.ConnectAll()) return false;
    FPorts.StartAll();
    FTerminal.SetConnected(true);
    return true;
  }
  // One frame through the board, decoded into the store.
  bool Received(int channel, int value) {
    return FBoard->Line().Write("#" + std::to_string(channel) + "F" + std::to_string(value) + ";") &&
           WaitUntil([&] { return FTerminal.Value(channel) == value; });
  }

  QTemporaryDir FDir;
  TTerminal FTerminal;
  RecordingSink FSink;
  std::unique_ptr<Board> FBoard;
  RecordingEvents FEvents;
  TPortList FPorts{FTerminal, &FEvents};
};

}  // namespace

TEST_F(ReconnectTest, AVanishedDeviceIsAwaitedAndTakenUpAgainUnderItsName) {
  TComPort* port = NewPort();
  // A second port that has nothing to do with the board keeps receiving.
  auto* udp = &FPorts.Add<TUDPPort>();
  const std::uint16_t udpPort = FreeLoopbackPort();
  udp->SetLocalIp("127.0.0.1");
  udp->SetLocalPort(std::to_string(udpPort));
  udp->SetClientIp("127.0.0.1");
  udp->SetClientPort("9");
  ASSERT_TRUE(ConnectAndStart());
  ASSERT_TRUE(Received(1, 1));
  EXPECT_EQ(port->Reconnections(), 0u);
  EXPECT_EQ(port->WaitingText(), "");

  // A frame cut by the loss, read by the port before the device goes (the
  // terminal log shows what it read).
  port->SetTerminalSource(true);
  ASSERT_TRUE(FBoard->Line().Write("#1F7"));
  ASSERT_TRUE(WaitUntil([&] { return FSink.Log().ends_with("#1F7"); }));
  FBoard->Unplug();
  ASSERT_TRUE(WaitUntil([&] { return port->Waiting(); }));
  EXPECT_TRUE(port->Connected());
  EXPECT_FALSE(port->IsLost());
  EXPECT_FALSE(FPorts.AnyPortLost());
  EXPECT_EQ(FPorts.FirstWaitingPort(), port);
  const std::string waiting = port->WaitingText();
  EXPECT_EQ(waiting.rfind("Warte auf Gerät \u201E" + FBoard->Name() + "\u201C (", 0), 0u) << waiting;
  QUdpSocket device;
  ASSERT_TRUE(device.bind(QHostAddress::LocalHost, 0));
  ASSERT_EQ(device.writeDatagram("#2F2;", 5, QHostAddress::LocalHost, udpPort), 5);
  EXPECT_TRUE(WaitUntil([&] { return FTerminal.Value(2) == 2.0; }));
  port->Send("#9F1;");  // nobody to take it: dropped, not kept for later

  ASSERT_TRUE(FBoard->Plug());
  ASSERT_TRUE(WaitUntil([&] { return port->Reconnections() == 1u; }));
  EXPECT_FALSE(port->Waiting());
  EXPECT_EQ(FPorts.FirstWaitingPort(), nullptr);
  EXPECT_EQ(FPorts.TotalReconnections(), 1u);
  // The rest of the cut frame arrives first: joined to "#1F7" it would set
  // channel 1 to 70. A frame on channel 3 behind it shows it was read.
  ASSERT_TRUE(FBoard->Line().Write("0;"));
  EXPECT_TRUE(Received(3, 3));
  EXPECT_EQ(FTerminal.Value(1), 1.0) << "the cut frame never completes";
  port->Send("#9F2;");
  EXPECT_EQ(FBoard->Line().Read(5, 2s), "#9F2;");

  // "Trennen" ends a wait at once; the count stays until the next connect.
  FBoard->Unplug();
  ASSERT_TRUE(WaitUntil([&] { return port->Waiting(); }));
  const auto begin = std::chrono::steady_clock::now();
  FPorts.DisconnectAll();
  EXPECT_LT(std::chrono::steady_clock::now() - begin, 2s);  // a hang guard, not a speed measurement
  EXPECT_FALSE(port->Waiting());
  EXPECT_FALSE(port->Connected());
  EXPECT_EQ(port->Reconnections(), 1u);
  ASSERT_TRUE(FBoard->Plug());
  ASSERT_TRUE(ConnectAndStart());
  EXPECT_EQ(port->Reconnections(), 0u);
}

TEST_F(ReconnectTest, HundredLossesLeaveNoThreadOrDescriptorBehind) {
  TComPort* port = NewPort();
  ASSERT_TRUE(ConnectAndStart());
  const auto cycle = [&](int i) {
    FBoard->Unplug();
    if (!WaitUntil([&] { return port->Waiting(); })) return false;
    if (!FBoard->Plug()) return false;
    if (!WaitUntil([&] { return port->Reconnections() == static_cast<unsigned long long>(i); })) return false;
    return Received(5, i);
  };
  // The first cycle settles what the system allocates once.
  ASSERT_TRUE(cycle(1));
  const int threads = CountEntries("/proc/self/task");
  const int descriptors = CountEntries("/proc/self/fd");
  for (int i = 2; i <= 101; ++i) ASSERT_TRUE(cycle(i)) << "cycle " << i;
  EXPECT_EQ(CountEntries("/proc/self/task"), threads);
  EXPECT_EQ(CountEntries("/proc/self/fd"), descriptors);
  EXPECT_FALSE(port->IsLost());
  FPorts.DisconnectAll();
}

TEST_F(ReconnectTest, AUdpAddressThatIsNotThereYetIsAwaitedOnlyWithReconnect) {
  // 192.0.2.1 is a documentation address that is no address of this machine:
  // the bind fails as when the network is not up yet, and nothing is sent.
  for (bool reconnect : {true, false}) {
    SCOPED_TRACE(reconnect);
    auto* udp = &FPorts.Add<TUDPPort>();
    udp->SetLocalIp("192.0.2.1");
    udp->SetClientIp("127.0.0.1");
    udp->SetReconnect(reconnect);
    EXPECT_EQ(FPorts.ConnectAll(), reconnect);
    EXPECT_EQ(udp->Connected(), reconnect);
    EXPECT_EQ(udp->Waiting(), reconnect);
    if (reconnect) {
      FPorts.StartAll();
      EXPECT_EQ(udp->WaitingText(), "Warte auf Gerät \u201E192.0.2.1:15005\u201C (Adresse nicht vorhanden)");
      // It keeps trying, and stays waiting.
      WaitUntil([] { return false; }, 1200ms);
      EXPECT_TRUE(udp->Waiting());
    } else {
      EXPECT_NE(udp->ConnectFailure().find("192.0.2.1"), std::string::npos);
    }
    FPorts.Clear();
  }
  // Other unusable settings fail the connect whatever the setting says.
  auto* udp = &FPorts.Add<TUDPPort>();
  udp->SetLocalIp("localhost x");
  udp->SetClientIp("127.0.0.1");
  EXPECT_FALSE(FPorts.ConnectAll());
}
