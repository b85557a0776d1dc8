#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "PortTestSupport.h"
#include "core/TTerminal.h"
#include "ports/TComPort.h"
#include "ports/TOVPort.h"
#include "ports/TPortBoxHost.h"
#include "ports/TPortErrorReporter.h"
#include "ports/TReceiveThread.h"
#include "ports/TUDPPort.h"

namespace {

// Everything the list did to its ports, in order.
std::vector<std::string> Journal;

// A port without a device whose availability the test decides.
class FakePort final : public TOVPort {
 public:
  explicit FakePort(std::string name, bool available = true) : FName(std::move(name)), FAvailable(available) {
    CreatePortBox();
  }
  ~FakePort() override {
    Journal.push_back("delete " + FName);
    FreePortBox();
  }
  TPortKind Kind() const noexcept override { return TPortKind::Serial; }
  void Connect() override {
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
  std::unique_ptr<TReceiveThread> MakeThread(TTerminal&, TTerminalSink*) override { return nullptr; }
  std::string FailureText(const TReceiveThread&) const override { return {}; }
  const char* TraceName() const noexcept override { return "Fake"; }
  std::string DeviceName() const override { return FName; }
};

class FakeBox final : public TPortBoxLink {
 public:
  explicit FakeBox(std::vector<std::string>& events) : FEvents(events) {}
  ~FakeBox() override { FEvents.push_back("box freed"); }
  void UpdateInfo() override {}
  std::vector<std::string>& FEvents;
};

class FakeHost final : public TPortBoxHost {
 public:
  std::unique_ptr<TPortBoxLink> CreateBox(TOVPort& port) override {
    FEvents.push_back(port.Kind() == TPortKind::Udp ? "box udp" : "box serial");
    return std::make_unique<FakeBox>(FEvents);
  }
  void BeforeDeleteAll() override { FEvents.push_back("before delete all"); }
  void PortsChanged() override { FEvents.push_back("layout"); }
  std::vector<std::string> FEvents;
};

class PortListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureCoreApplication();
    Journal.clear();
    TOVPort::AttachTerminal(FTerminal, nullptr);
  }
  void TearDown() override {
    TOVPort::DeleteAllPorts();
    TOVPort::SetPortBoxHost(nullptr);
    TOVPort::DetachTerminal();
  }
  TTerminal FTerminal;
  FakeHost FHost;
};

}  // namespace

TEST_F(PortListTest, NewPortsCarryTheirDefaults) {
  auto* serial = new TComPort;
  auto* udp = new TUDPPort;
  EXPECT_EQ(serial->PortName(), "COM5");
  EXPECT_EQ(serial->BaudRate(), 115200);
  EXPECT_EQ(serial->DataBits(), 8);
  EXPECT_EQ(serial->Parity(), 'N');
  EXPECT_EQ(serial->StopBits(), 0);
  EXPECT_EQ(udp->LocalIp(), "192.168.4.2");
  EXPECT_EQ(udp->ClientIp(), "192.168.4.1");
  EXPECT_EQ(udp->LocalPort(), "15005");
  EXPECT_EQ(udp->ClientPort(), "15005");
  for (TOVPort* port : {static_cast<TOVPort*>(serial), static_cast<TOVPort*>(udp)}) {
    EXPECT_FALSE(port->Connected());
    EXPECT_FALSE(port->TerminalSource());
    EXPECT_FALSE(port->IsLost());
  }
  EXPECT_EQ(TOVPort::Ports(), (TPtrList<TOVPort>{serial, udp}));
  delete serial;  // a port may also be freed on its own: it leaves the list
  EXPECT_EQ(TOVPort::Ports(), (TPtrList<TOVPort>{udp}));
}

TEST_F(PortListTest, ConnectAllIsAllOrNone) {
  new FakePort("a");
  new FakePort("b", false);
  new FakePort("c");
  EXPECT_FALSE(TOVPort::ConnectAll());
  EXPECT_EQ(Journal,
            (std::vector<std::string>{"connect a", "connect b", "disconnect a", "disconnect b", "disconnect c"}));
  for (TOVPort* port : TOVPort::Ports()) EXPECT_FALSE(port->Connected());

  Journal.clear();
  static_cast<FakePort*>(TOVPort::Ports()[1])->FAvailable = true;
  EXPECT_TRUE(TOVPort::ConnectAll());
  TOVPort::StartAll();
  EXPECT_EQ(Journal,
            (std::vector<std::string>{"connect a", "connect b", "connect c", "start a", "start b", "start c"}));
}

TEST_F(PortListTest, EmptyListConnects) {
  EXPECT_TRUE(TOVPort::ConnectAll());
  EXPECT_FALSE(TOVPort::AnyPortLost());
}

TEST_F(PortListTest, TerminalSendsEveryFrameToEveryPortWhileConnected) {
  new FakePort("a");
  new FakePort("b");
  FTerminal.Send("#1F1;");  // the terminal is not connected: nothing goes out
  ASSERT_TRUE(TOVPort::ConnectAll());
  FTerminal.SetConnected(true);
  Journal.clear();
  FTerminal.Send("#12F1;");
  EXPECT_EQ(Journal, (std::vector<std::string>{"send a #12F1;", "send b #12F1;"}));
}

TEST_F(PortListTest, AnyPortLost) {
  new FakePort("a");
  auto* b = new FakePort("b");
  EXPECT_FALSE(TOVPort::AnyPortLost());
  b->FLost = true;
  EXPECT_TRUE(TOVPort::AnyPortLost());
}

TEST_F(PortListTest, SelectTerminalPortFlagsOnePortOrNone) {
  for (int i = 0; i < 3; ++i) new FakePort(std::to_string(i));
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
    TOVPort::SelectTerminalPort(2);  // some earlier choice
    TOVPort::SelectTerminalPort(c.n);
    std::vector<bool> flags;
    for (TOVPort* port : TOVPort::Ports()) flags.push_back(port->TerminalSource());
    EXPECT_EQ(flags, c.flags);
  }
  // A port added later is not flagged.
  TOVPort::SelectTerminalPort(1);
  EXPECT_FALSE((new FakePort("late"))->TerminalSource());
}

// The terminal source is the port at the chosen position whenever the list
// changes: the first port removed, the next one is the source; after deleting
// every port, the first new one is.
TEST_F(PortListTest, TheTerminalSourceFollowsTheFirstPortOfTheList) {
  auto* first = new FakePort("a");
  auto* second = new FakePort("b");
  TOVPort::SelectTerminalPort(1);
  ASSERT_TRUE(first->TerminalSource());
  delete first;
  EXPECT_TRUE(second->TerminalSource());
  TOVPort::DeleteAllPorts();
  auto* fresh = new FakePort("c");
  EXPECT_TRUE(fresh->TerminalSource());
  EXPECT_FALSE((new FakePort("d"))->TerminalSource());
  TOVPort::SelectTerminalPort(0);
  EXPECT_FALSE(fresh->TerminalSource());
  delete fresh;
  for (TOVPort* port : TOVPort::Ports()) EXPECT_FALSE(port->TerminalSource());
}

TEST_F(PortListTest, PortsOwnTheirBoxesAndDeleteAllFreesLastToFirst) {
  FakeHost& host = FHost;  // outlives TearDown
  TOVPort::SetPortBoxHost(&host);
  new TComPort;
  new TUDPPort;
  new FakePort("x");
  new FakePort("y");
  for (TOVPort* port : TOVPort::Ports()) EXPECT_NE(port->PortBox(), nullptr);
  EXPECT_EQ(host.FEvents, (std::vector<std::string>{"box serial", "layout", "box udp", "layout", "box serial", "layout",
                                                    "box serial", "layout"}));
  host.FEvents.clear();
  Journal.clear();
  TOVPort::DeleteAllPorts();
  EXPECT_TRUE(TOVPort::Ports().empty());
  EXPECT_EQ(Journal, (std::vector<std::string>{"delete y", "delete x"}));  // the last port went first
  EXPECT_EQ(host.FEvents, (std::vector<std::string>{"before delete all", "box freed", "box freed", "box freed",
                                                    "box freed", "layout"}));
  host.FEvents.clear();
  TOVPort::DeleteAllPorts();  // an empty list: only the page is told
  EXPECT_EQ(host.FEvents, (std::vector<std::string>{"before delete all", "layout"}));
}

// "LastError:" messages: delivered on the thread that installed the handler,
// never blocking the poster, at most one pending per reporter.
TEST(PortErrorReporterTest, RepeatedErrorsQueueOneMessageAtATime) {
  EnsureCoreApplication();
  std::vector<std::string> shown;
  TPortErrorReporter::SetHandler([&](const std::string& message) { shown.push_back(message); });
  {
    TPortErrorReporter reporter;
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

  // Without a handler nothing is queued.
  TPortErrorReporter::SetHandler(nullptr);
  TPortErrorReporter().Post(7);
  QCoreApplication::processEvents();
  EXPECT_EQ(shown.size(), 2u);
}
