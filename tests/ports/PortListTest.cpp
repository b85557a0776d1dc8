#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "PortTestSupport.h"
#include "core/TTerminal.h"
#include "ports/TComPort.h"
#include "ports/TOVPort.h"
#include "ports/TPortErrorReporter.h"
#include "ports/TPortList.h"
#include "ports/TReceiveThread.h"
#include "ports/TUDPPort.h"

namespace {

// Everything the list did to its ports, in order.
std::vector<std::string> Journal;

// A port without a device whose availability the test decides.
class FakePort final : public TOVPort {
 public:
  explicit FakePort(std::string name, bool available = true) : FName(std::move(name)), FAvailable(available) {}
  ~FakePort() override { Journal.push_back("delete " + FName); }
  std::int32_t KindCode() const noexcept override { return 0; }
  void Connect(const TPortLink&) override {
    Journal.push_back("connect " + FName);
    if (!FConnected) FConnected = FAvailable;
  }
  void Disconnect() override {
    Journal.push_back("disconnect " + FName);
    FConnected = false;
  }
  void StartThread() override { Journal.push_back("start " + FName); }
  bool IsLost() const override { return FLost; }
  void Send(std::string_view frame) override {
    if (FConnected) Journal.push_back("send " + FName + " " + std::string(frame));
  }

  std::string FName;
  bool FAvailable;
  bool FLost = false;

 protected:
  // Never asked for: the stand-in connects without a thread.
  std::unique_ptr<TReceiveThread> MakeThread(const TPortLink&) override { return nullptr; }
  std::string FailureText(const TReceiveThread&) const override { return {}; }
  TCaptureKind CaptureKind(const TReceiveThread&) const override { return TCaptureKind::Datagram; }
  const char* TraceName() const noexcept override { return "Fake"; }
  std::string DeviceName() const override { return FName; }
};

class PortListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureCoreApplication();
    Journal.clear();
  }
  FakePort& Fake(std::string name, bool available = true) {
    return static_cast<FakePort&>(FPorts.Add(std::make_unique<FakePort>(std::move(name), available)));
  }
  std::vector<bool> TerminalFlags() const {
    std::vector<bool> flags;
    for (const TOVPort* port : FPorts.Ports()) flags.push_back(port->TerminalSource());
    return flags;
  }
  TTerminal FTerminal;
  TPortList FPorts{FTerminal};
};

}  // namespace

TEST_F(PortListTest, NewPortsCarryTheirDefaults) {
  auto& serial = FPorts.Add<TComPort>();
  auto& udp = FPorts.Add<TUDPPort>();
  EXPECT_EQ(serial.PortName(), "COM5");
  EXPECT_EQ(serial.BaudRate(), 115200);
  EXPECT_EQ(serial.DataBits(), 8);
  EXPECT_EQ(serial.Parity(), 'N');
  EXPECT_EQ(serial.StopBits(), 0);
  EXPECT_EQ(udp.LocalIp(), "192.168.4.2");
  EXPECT_EQ(udp.ClientIp(), "192.168.4.1");
  EXPECT_EQ(udp.LocalPort(), "15005");
  EXPECT_EQ(udp.ClientPort(), "15005");
  for (TOVPort* port : {static_cast<TOVPort*>(&serial), static_cast<TOVPort*>(&udp)}) {
    EXPECT_FALSE(port->Connected());
    EXPECT_FALSE(port->TerminalSource());
    EXPECT_FALSE(port->IsLost());
  }
  EXPECT_EQ(FPorts.Ports(), (std::vector<TOVPort*>{&serial, &udp}));
  FPorts.Remove(&serial);
  EXPECT_EQ(FPorts.Ports(), (std::vector<TOVPort*>{&udp}));
}

TEST_F(PortListTest, ConnectAllIsAllOrNone) {
  Fake("a");
  FakePort& b = Fake("b", false);
  Fake("c");
  EXPECT_FALSE(FPorts.ConnectAll());
  EXPECT_EQ(Journal,
            (std::vector<std::string>{"connect a", "connect b", "disconnect a", "disconnect b", "disconnect c"}));
  for (TOVPort* port : FPorts.Ports()) EXPECT_FALSE(port->Connected());

  Journal.clear();
  b.FAvailable = true;
  EXPECT_TRUE(FPorts.ConnectAll());
  FPorts.StartAll();
  EXPECT_EQ(Journal,
            (std::vector<std::string>{"connect a", "connect b", "connect c", "start a", "start b", "start c"}));
}

TEST_F(PortListTest, EmptyListConnects) {
  EXPECT_TRUE(FPorts.ConnectAll());
  EXPECT_FALSE(FPorts.AnyPortLost());
}

TEST_F(PortListTest, TerminalSendsEveryFrameToEveryPortWhileConnected) {
  Fake("a");
  Fake("b");
  FTerminal.Send("#1F1;");  // the terminal is not connected: nothing goes out
  ASSERT_TRUE(FPorts.ConnectAll());
  FTerminal.SetConnected(true);
  Journal.clear();
  FTerminal.Send("#12F1;");
  EXPECT_EQ(Journal, (std::vector<std::string>{"send a #12F1;", "send b #12F1;"}));
}

TEST_F(PortListTest, AnyPortLost) {
  Fake("a");
  FakePort& b = Fake("b");
  EXPECT_FALSE(FPorts.AnyPortLost());
  b.FLost = true;
  EXPECT_TRUE(FPorts.AnyPortLost());
}

TEST_F(PortListTest, SelectTerminalPortFlagsOnePortOrNone) {
  for (int i = 0; i < 3; ++i) Fake(std::to_string(i));
  struct Case {
    int n;
    std::vector<bool> flags;
  };
  const Case cases[] = {{1, {true, false, false}},
                        {3, {false, false, true}},
                        {0, {false, false, false}},
                        {4, {false, false, false}},
                        {-1, {false, false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    FPorts.SelectTerminalPort(2);  // some earlier choice
    FPorts.SelectTerminalPort(c.n);
    EXPECT_EQ(TerminalFlags(), c.flags);
  }
  // A port added later is not flagged.
  FPorts.SelectTerminalPort(1);
  EXPECT_FALSE(Fake("late").TerminalSource());
}

// The terminal source is the port at the chosen position whenever the list
// changes: the first port removed, the next one is the source; a port put
// back in first place (an undone removal) is the source again; after deleting
// every port, the first new one is.
TEST_F(PortListTest, TheTerminalSourceFollowsTheFirstPortOfTheList) {
  FakePort& first = Fake("a");
  FakePort& second = Fake("b");
  FPorts.SelectTerminalPort(1);
  ASSERT_TRUE(first.TerminalSource());
  FPorts.Remove(&first);
  EXPECT_TRUE(second.TerminalSource());
  FakePort& back = Fake("a again");
  EXPECT_EQ(TerminalFlags(), (std::vector<bool>{true, false}));
  FPorts.Move(&back, 0);
  EXPECT_TRUE(back.TerminalSource());
  EXPECT_FALSE(second.TerminalSource());
  FPorts.Clear();
  FakePort& fresh = Fake("c");
  EXPECT_TRUE(fresh.TerminalSource());
  EXPECT_FALSE(Fake("d").TerminalSource());
  FPorts.SelectTerminalPort(0);
  EXPECT_FALSE(fresh.TerminalSource());
  FPorts.Remove(&fresh);
  for (TOVPort* port : FPorts.Ports()) EXPECT_FALSE(port->TerminalSource());
}

// Everything the list does to its ports it announces; a port is disconnected
// before it is deleted, and clearing deletes the last port first.
TEST_F(PortListTest, TheListAnnouncesItsChangesAndDisconnectsBeforeItDeletes) {
  const auto name = [](TOVPort* port) { return static_cast<FakePort*>(port)->FName; };
  QObject::connect(&FPorts, &TPortList::Added, [&](TOVPort* p) { Journal.push_back("added " + name(p)); });
  QObject::connect(&FPorts, &TPortList::Removed, [&](TOVPort* p) { Journal.push_back("removed " + name(p)); });
  QObject::connect(&FPorts, &TPortList::Moved, [&](TOVPort* p) { Journal.push_back("moved " + name(p)); });
  QObject::connect(&FPorts, &TPortList::SettingsChanged, [&](TOVPort* p) { Journal.push_back("settings " + name(p)); });
  Fake("x");
  FakePort& y = Fake("y");
  FPorts.Move(&y, 0);
  FPorts.NoteSettingsChanged(&y);
  EXPECT_EQ(Journal, (std::vector<std::string>{"added x", "added y", "moved y", "settings y"}));
  Journal.clear();
  FPorts.Clear();
  EXPECT_TRUE(FPorts.Empty());
  EXPECT_EQ(Journal, (std::vector<std::string>{"disconnect x", "removed x", "delete x", "disconnect y", "removed y",
                                               "delete y"}));
  Journal.clear();
  FakePort stranger("z");
  FPorts.Remove(&stranger);  // not in the list: nothing happens
  FPorts.NoteSettingsChanged(&stranger);
  EXPECT_TRUE(Journal.empty());
}

// "LastError:" messages: delivered on the thread that made the target, never
// blocking the poster, at most one pending per reporter.
TEST(PortErrorReporterTest, RepeatedErrorsQueueOneMessageAtATime) {
  EnsureCoreApplication();
  std::vector<std::string> shown;
  const auto target = TPortErrorReporter::MakeTarget([&](const std::string& message) { shown.push_back(message); });
  {
    TPortErrorReporter reporter;
    reporter.SetTarget(target);
    std::thread worker([&] {
      for (int i = 0; i < 1000; ++i) reporter.Post(1234);
    });
    worker.join();
    ASSERT_TRUE(WaitUntil([&] { return !shown.empty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, (std::vector<std::string>{"LastError:1234"}));

    // Once shown, the next error is reported again, even when the reporter
    // (the receive thread) is gone before the GUI thread gets to it.
    reporter.Post(5);
  }
  ASSERT_TRUE(WaitUntil([&] { return shown.size() == 2; }));
  EXPECT_EQ(shown.back(), "LastError:5");

  // Without a target nothing is queued.
  TPortErrorReporter().Post(7);
  QCoreApplication::processEvents();
  EXPECT_EQ(shown.size(), 2u);
}

// The port list hands its ports one target whose messages reach the events.
TEST_F(PortListTest, MessagesOfThePortsReachTheEvents) {
  TTerminal terminal;
  RecordingEvents events;
  TPortList ports(terminal, &events);
  const TPortLink link = ports.Link();
  ASSERT_NE(link.Messages, nullptr);
  TPortErrorReporter reporter;
  reporter.SetTarget(link.Messages);
  std::thread([&] { reporter.Post(42); }).join();
  ASSERT_TRUE(WaitUntil([&] { return !events.FMessages.empty(); }));
  EXPECT_EQ(events.FMessages, (std::vector<std::string>{"LastError:42"}));
}
