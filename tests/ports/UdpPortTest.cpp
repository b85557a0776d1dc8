#include <gtest/gtest.h>

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "PortTestSupport.h"
#include "core/TChannelDependent.h"
#include "core/TTerminal.h"
#include "ports/TOVPort.h"
#include "ports/TPortList.h"
#include "ports/TUDPPort.h"
#include "ports/TUDPThread.h"

using namespace std::chrono_literals;

namespace {

// Every packet of these tests stays on 127.0.0.1: each port gets loopback
// addresses before it connects.
class UdpPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureCoreApplication();
    FPorts.SetTerminalSink(&FSink);
    ASSERT_TRUE(FDevice.bind(QHostAddress::LocalHost, 0));
  }
  // A port on a free local port, connected to FDevice.
  TUDPPort* NewPort() {
    auto* port = &FPorts.Add<TUDPPort>();
    FLocalPort = FreeLoopbackPort();
    port->SetLocalIp("127.0.0.1");
    port->SetLocalPort(std::to_string(FLocalPort));
    port->SetClientIp("127.0.0.1");
    port->SetClientPort(std::to_string(FDevice.localPort()));
    return port;
  }
  bool ConnectAndStart() {
    if (!FPorts.ConnectAll()) return false;
    FPorts.StartAll();
    FTerminal.SetConnected(true);
    return true;
  }
  void SendFrom(QUdpSocket& sender, const std::string& datagram) {
    ASSERT_EQ(sender.writeDatagram(datagram.data(), static_cast<qint64>(datagram.size()), QHostAddress::LocalHost,
                                   FLocalPort),
              static_cast<qint64>(datagram.size()));
  }
  // The datagrams the device got within the time limit, expecting `count`.
  std::vector<std::string> DeviceReceives(std::size_t count) {
    std::vector<std::string> datagrams;
    WaitUntil([&] {
      while (FDevice.hasPendingDatagrams()) datagrams.push_back(FDevice.receiveDatagram().data().toStdString());
      return datagrams.size() >= count;
    });
    return datagrams;
  }

  TTerminal FTerminal;
  RecordingSink FSink;
  QUdpSocket FDevice;  // the board at the other end
  std::uint16_t FLocalPort = 0;
  TPortList FPorts{FTerminal};
};

}  // namespace

TEST_F(UdpPortTest, DatagramsAreCutIntoFramesThatNeverSpanTwoDatagrams) {
  NewPort();
  FPorts.SelectTerminalPort(1);
  ASSERT_TRUE(ConnectAndStart());
  SendFrom(FDevice, "#1F1;#2F2;");
  SendFrom(FDevice, "#3F1");  // cut by the end of the datagram
  SendFrom(FDevice, "0;");
  SendFrom(FDevice, "\t#4F4;");
  // The end marker of the last datagram is the last thing the thread writes.
  const std::string log = "#1F1;#2F2;\\#3F1\\0;\\ #4F4;\\";
  ASSERT_TRUE(WaitUntil([&] { return FSink.Log() == log; })) << FSink.Log();
  EXPECT_EQ(FTerminal.Value(1), 1.0);
  EXPECT_EQ(FTerminal.Value(2), 2.0);
  EXPECT_EQ(FTerminal.Value(3), 0.0);
  EXPECT_EQ(FTerminal.Value(4), 4.0);
  EXPECT_EQ(FSink.Commands().size(), 3u);
}

TEST_F(UdpPortTest, EveryOutgoingFrameIsOneDatagramToTheRemoteEnd) {
  NewPort();
  ASSERT_TRUE(ConnectAndStart());
  // The device has never sent anything.
  FTerminal.Send("#12F1;");
  FTerminal.Send("#12F0;");
  FPorts.SendAll("#9SHallo Welt;");
  EXPECT_EQ(DeviceReceives(3), (std::vector<std::string>{"#12F1;", "#12F0;", "#9SHallo Welt;"}));
}

// A quiet line waits long for a datagram, and a frame queued meanwhile ends
// the wait: each frame sent just after the last one arrived (when the thread
// has begun a new wait) goes out at once, not after the quiet line's wait.
TEST_F(UdpPortTest, AFrameForAQuietLineGoesOutAtOnce) {
  NewPort();
  ASSERT_TRUE(ConnectAndStart());
  constexpr int kFrames = 8;
  const auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) {
    const std::string frame = "#1F" + std::to_string(i) + ";";
    FTerminal.Send(frame);
    ASSERT_EQ(DeviceReceives(1), std::vector<std::string>{frame});
  }
  const auto took = std::chrono::steady_clock::now() - begin;
  // Waiting out each quiet wait would take kFrames * kIdleReadTimeoutMs.
  EXPECT_LT(took, std::chrono::milliseconds(kFrames * TUDPThread::kIdleReadTimeoutMs / 2));
}

// Devices often send from another port than the one they listen on; the
// remote host is heard from any port, every other host is dropped and counted.
TEST_F(UdpPortTest, TheRemoteHostIsHeardFromAnyPortAndOtherHostsAreCounted) {
  TUDPPort* port = NewPort();
  ASSERT_TRUE(ConnectAndStart());
  QUdpSocket otherPort;
  ASSERT_TRUE(otherPort.bind(QHostAddress::LocalHost, 0));
  QUdpSocket foreignHost;
  ASSERT_TRUE(foreignHost.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
  SendFrom(foreignHost, "#3F7;");
  SendFrom(otherPort, "#4F8;");
  ASSERT_TRUE(WaitUntil([&] { return FTerminal.Value(4) == 8.0; }));
  SendFrom(foreignHost, "#3F9;");
  SendFrom(FDevice, "#5F1;");
  ASSERT_TRUE(WaitUntil([&] { return FTerminal.Value(5) == 1.0; }));
  EXPECT_EQ(FTerminal.Value(3), 0.0);
  EXPECT_TRUE(WaitUntil([&] { return port->DroppedDatagrams() == 2; }));
  EXPECT_EQ(FPorts.TotalDroppedDatagrams(), 2u);
  // Sends still go to the configured remote port only.
  FTerminal.Send("#6F1;");
  EXPECT_EQ(DeviceReceives(1), std::vector<std::string>{"#6F1;"});
  EXPECT_FALSE(otherPort.hasPendingDatagrams());
  FPorts.DisconnectAll();
  EXPECT_EQ(port->DroppedDatagrams(), 2u) << "the count outlives the connection";
}

TEST_F(UdpPortTest, ReceivingGoesOnAfterTheRemoteEndWasUnreachable) {
  TUDPPort* port = NewPort();
  const std::uint16_t devicePort = FDevice.localPort();
  FDevice.close();  // nobody listens: the system answers our sends with "unreachable"
  ASSERT_TRUE(ConnectAndStart());
  for (int i = 0; i < 3; ++i) FTerminal.Send("#1F1;");
  QUdpSocket device;
  ASSERT_TRUE(WaitUntil([&] { return device.bind(QHostAddress::LocalHost, devicePort); }));
  const std::string frame = "#6F6;";
  device.writeDatagram(frame.data(), static_cast<qint64>(frame.size()), QHostAddress::LocalHost, FLocalPort);
  EXPECT_TRUE(WaitUntil([&] { return FTerminal.Value(6) == 6.0; }));
  EXPECT_TRUE(port->Connected());
}

TEST_F(UdpPortTest, UnusableAddressesFailTheWholeConnect) {
  struct Case {
    const char* what;
    const char* localIp;
    const char* localPort;
    const char* clientIp;
    const char* clientPort;
  };
  // 192.0.2.1 is a documentation address that is no address of this machine:
  // the bind fails and nothing is sent.
  const Case cases[] = {
      {"foreign local address", "192.0.2.1", "", "127.0.0.1", "15005"},
      {"local address no IP", "localhost x", "", "127.0.0.1", "15005"},
      {"empty local address", "", "", "127.0.0.1", "15005"},
      {"local port not a number", "127.0.0.1", "15x", "127.0.0.1", "15005"},
      {"local port too large", "127.0.0.1", "65536", "127.0.0.1", "15005"},
      {"remote address no IP", "127.0.0.1", "", "127.0.0.1.5", "15005"},
      {"remote port 0", "127.0.0.1", "", "127.0.0.1", "0"},
      {"remote port negative", "127.0.0.1", "", "127.0.0.1", "-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TUDPPort* good = NewPort();  // connects first, then is disconnected again
    TUDPPort* bad = NewPort();
    bad->SetReconnect(false);  // with it, a foreign local address is waited for
    bad->SetLocalIp(c.localIp);
    if (*c.localPort != '\0') bad->SetLocalPort(c.localPort);
    bad->SetClientIp(c.clientIp);
    bad->SetClientPort(c.clientPort);
    EXPECT_FALSE(FPorts.ConnectAll());
    EXPECT_FALSE(good->Connected());
    EXPECT_FALSE(bad->Connected());
    FPorts.Clear();
  }
}

TEST_F(UdpPortTest, LocalPortInUseFailsTheConnect) {
  TUDPPort* first = NewPort();
  ASSERT_TRUE(FPorts.ConnectAll());
  auto* second = &FPorts.Add<TUDPPort>();
  second->SetLocalIp("127.0.0.1");
  second->SetLocalPort(first->LocalPort());
  second->SetClientIp("127.0.0.1");
  second->SetClientPort(std::to_string(FDevice.localPort()));
  second->Connect(FPorts.Link());
  EXPECT_FALSE(second->Connected());
}

TEST_F(UdpPortTest, DisconnectEndsTheThreadWhileDatagramsPourIn) {
  TUDPPort* port = NewPort();
  ASSERT_TRUE(ConnectAndStart());
  const std::string burst(60000, '#');  // larger than any frame buffer
  for (int i = 0; i < 50; ++i) SendFrom(FDevice, burst);
  SendFrom(FDevice, "#8F8;");
  ASSERT_TRUE(WaitUntil([&] { return FTerminal.Value(8) == 8.0; }));
  for (int i = 0; i < 50; ++i) SendFrom(FDevice, burst);
  const auto begin = std::chrono::steady_clock::now();
  port->Disconnect();
  const auto took = std::chrono::steady_clock::now() - begin;
  EXPECT_GE(took, 150ms);
  EXPECT_LT(took, 2s);  // a hang guard, not a speed measurement
  EXPECT_FALSE(port->Connected());
}

namespace {

// Checks on the receive thread that the values of channel 5 arrive as 1, 2,
// 3, ... without a gap or a step back.
struct SequenceDependent : TChannelDependent {
  std::atomic<long> count{0};
  std::atomic<long> outOfOrder{0};
  void Calculate(const TTerminal& store) override {
    const long next = count.load(std::memory_order_relaxed) + 1;
    if (store.Value(5) != static_cast<double>(next)) outOfOrder.fetch_add(1, std::memory_order_relaxed);
    count.store(next, std::memory_order_relaxed);
  }
  void UpdateText(const TTerminal&) override {}
};

}  // namespace

// A burst that piles up in the socket while the decoder is busy (here: its
// lock held) is taken in batches; every frame arrives, in order.
TEST_F(UdpPortTest, ABurstArrivesWholeAndInOrder) {
  NewPort();
  SequenceDependent sequence;
  FTerminal.AddDependent(5, &sequence);
  ASSERT_TRUE(ConnectAndStart());
  constexpr std::size_t kDatagramSize = 1400;
  constexpr int kDatagrams = 400;
  long frames = 0;
  {
    std::lock_guard<std::mutex> busy(FTerminal.DecoderLock());
    for (int d = 0; d < kDatagrams; ++d) {
      std::string datagram;
      for (;;) {
        const std::string frame = "#5F" + std::to_string(frames + 1) + ";";
        if (datagram.size() + frame.size() > kDatagramSize) break;
        datagram += frame;
        ++frames;
      }
      SendFrom(FDevice, datagram);
    }
  }
  EXPECT_TRUE(WaitUntil([&] { return sequence.count.load() >= frames; }));
  EXPECT_EQ(sequence.count.load(), frames);
  EXPECT_EQ(sequence.outOfOrder.load(), 0);
  EXPECT_EQ(FTerminal.Value(5), static_cast<double>(frames));
  FPorts.DisconnectAll();
}
