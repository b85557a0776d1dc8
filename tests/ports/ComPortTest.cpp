/*
 * Drives TComPort through TPortList against a pseudo-terminal. Test data is written to its master
 * side, and what the port sends is read back from it. The fixture sends the list's terminal output
 * to a RecordingSink and its events to RecordingEvents. ConnectAndStart repeats the connect order:
 * ConnectAll, then StartAll, then marking the TTerminal connected. Tests cover frame decoding,
 * outgoing bytes, line settings, and failed connects that leave no port open. They also cover the
 * reader thread starting and stopping, loss of the device, and malformed input.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "PortTestSupport.h"
#include "PseudoTerminal.h"
#include "core/TTerminal.h"
#include "ports/PortPolicy.h"
#include "ports/TBlockSerial.h"
#include "ports/TComPort.h"
#include "ports/TOVPort.h"
#include "ports/TPortList.h"

using namespace std::chrono_literals;

namespace {

class ComPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureCoreApplication();
    // Every test here talks to this line, so nothing can run if it failed to open.
    ASSERT_TRUE(FLine.IsOpen());
    FPorts.SetTerminalSink(&FSink);
  }
  TComPort* NewPort(const std::string& device) {
    auto* port = &FPorts.Add<TComPort>();
    port->SetPortName(device);
    return port;
  }
  // The connect sequence of the main window.
  bool ConnectAndStart() {
    if (!FPorts.ConnectAll()) return false;
    FPorts.StartAll();
    FTerminal.SetConnected(true);
    return true;
  }

  TTerminal FTerminal;
  RecordingSink FSink;
  RecordingEvents FEvents;
  PseudoTerminal FLine;
  // Declared last so that FTerminal and FEvents are built before it and destroyed after it.
  TPortList FPorts{FTerminal, &FEvents};
};

}  // namespace

TEST_F(ComPortTest, FramesFromTheLineAreDecodedAndShownInTheTerminal) {
  NewPort(FLine.DevicePath());
  // Sends this port's received text to FSink, which the log and command checks rely on.
  FPorts.SelectTerminalPort(1);
  ASSERT_TRUE(ConnectAndStart());
  // Text outside the frames ("xx", "yy") is logged but not decoded. The third frame holds a
  // carriage return.
  ASSERT_TRUE(FLine.Write("xx#1F10;yy#2F3;#7F1\r0;"));
  ASSERT_TRUE(WaitUntil([&] { return FSink.Commands().size() == 3; }));
  EXPECT_EQ(FTerminal.Value(1), 10.0);
  EXPECT_EQ(FTerminal.Value(2), 3.0);
  EXPECT_EQ(FTerminal.Value(7), 0.0);  // the carriage return became a blank: rejected
  EXPECT_EQ(FSink.Log(), "xx#1F10;yy#2F3;#7F1 0;");
  using Command = std::pair<std::string, bool>;
  // Each frame is recorded in quotes, with its second member false in all three.
  EXPECT_EQ(FSink.Commands(), (std::vector<Command>{{"'#1F10;'", false}, {"'#2F3;'", false}, {"'#7F1 0;'", false}}));
}

TEST_F(ComPortTest, SentFramesReachTheDeviceByteForByte) {
  NewPort(FLine.DevicePath());
  ASSERT_TRUE(ConnectAndStart());
  // Holds control bytes and bytes above 0x7F, which must pass unchanged.
  const std::string binary("#9S\x01\r\n\x7f\x80\xff;", 11);
  FTerminal.Send("#12F1;");
  FPorts.SendAll(binary);
  const std::string expected = "#12F1;" + binary;
  // The terminal send and the list send arrive in call order.
  EXPECT_EQ(FLine.Read(expected.size(), 5s), expected);
}

// A pseudo-terminal keeps the rate and the stop bits it is given, but the
// kernel fixes it to 8 data bits without parity; the letters and codes behind
// those two are checked in PortPolicyTest.
TEST_F(ComPortTest, LineSettingsReachTheTerminalDriver) {
  struct Case {
    int baud;
    int stopCode;
    int stopBits;
  };
  // Stop code 0 yields 1 stop bit and code 2 yields 2, as the driver reports.
  const Case cases[] = {{115200, 0, 1}, {9600, 2, 2}, {250000, 0, 1}, {1200, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.baud << " baud, stop code " << c.stopCode);
    TComPort* port = NewPort(FLine.DevicePath());
    port->SetBaudRate(c.baud);
    port->SetStopBits(c.stopCode);
    port->Connect(FPorts.Link());
    ASSERT_TRUE(port->Connected()) << "error " << port->LastError();
    PseudoTerminal::LineSettings line;
    ASSERT_TRUE(FLine.ReadLineSettings(line));
    EXPECT_EQ(line.baudRate, static_cast<std::uint32_t>(c.baud));
    EXPECT_EQ(line.stopBits, c.stopBits);
    EXPECT_EQ(line.dataBits, 8);
    EXPECT_EQ(line.parity, 'N');
    EXPECT_FALSE(line.hardwareFlow);
    EXPECT_FALSE(line.softwareFlow);
    // Removes the port so that the next case can open the line again.
    FPorts.Clear();
  }
}

TEST_F(ComPortTest, UnusableSettingsFailTheConnectCleanly) {
  struct Case {
    const char* what;
    void (*apply)(TComPort&);
  };
  // Each case spoils one setting on a port that otherwise points at the working line.
  const Case cases[] = {
      {"parity letter X", [](TComPort& p) { p.SetParity('X'); }},
      {"9 data bits", [](TComPort& p) { p.SetDataBits(9); }},
      {"stop-bit code 3", [](TComPort& p) { p.SetStopBits(3); }},
      {"baud rate 0", [](TComPort& p) { p.SetBaudRate(0); }},
      {"empty name", [](TComPort& p) { p.SetPortName(""); }},
      {"missing device", [](TComPort& p) { p.SetPortName("/dev/orvana-no-such-device"); }},
      {"not a terminal", [](TComPort& p) { p.SetPortName("/dev/null"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TComPort* port = NewPort(FLine.DevicePath());
    c.apply(*port);
    EXPECT_FALSE(FPorts.ConnectAll());
    EXPECT_FALSE(port->Connected());
    FPorts.Clear();
  }
}

TEST_F(ComPortTest, ConnectAllWithOneMissingDeviceConnectsNone) {
  TComPort* first = NewPort(FLine.DevicePath());
  ASSERT_TRUE(FPorts.ConnectAll());
  // While it is open, nobody else gets the device.
  TComPort* rival = NewPort(FLine.DevicePath());
  // While the first port holds the device, a second open of the same path fails.
  rival->Connect(FPorts.Link());
  EXPECT_FALSE(rival->Connected());
  FPorts.Remove(rival);
  FPorts.DisconnectAll();

  NewPort("/dev/orvana-no-such-device");
  // Connecting is all or nothing: one missing device leaves every port, including the first,
  // unconnected.
  EXPECT_FALSE(FPorts.ConnectAll());
  EXPECT_FALSE(first->Connected());
  EXPECT_FALSE(FPorts.At(1)->Connected());
  // The first device was closed again: it opens once more.
  FPorts.Remove(FPorts.At(1));
  EXPECT_TRUE(FPorts.ConnectAll());
}

TEST_F(ComPortTest, ReceivingStartsOnlyWithStartThread) {
  NewPort(FLine.DevicePath());
  ASSERT_TRUE(FPorts.ConnectAll());
  ASSERT_TRUE(FLine.Write("#4F2;"));
  // The predicate never holds, so this is a fixed 100 ms pause.
  WaitUntil([] { return false; }, 100ms);
  // Connected but not started: the frame stays unread in the line.
  EXPECT_EQ(FTerminal.Value(4), 0.0);  // the frame waits in the line
  FPorts.StartAll();
  EXPECT_TRUE(WaitUntil([&] { return FTerminal.Value(4) == 2.0; }));
}

TEST_F(ComPortTest, ConnectingTwiceKeepsTheFirstConnection) {
  TComPort* port = NewPort(FLine.DevicePath());
  ASSERT_TRUE(ConnectAndStart());
  port->SetPortName("/dev/orvana-no-such-device");
  // A second Connect while connected is ignored, even with a bad name, and data keeps flowing.
  port->Connect(FPorts.Link());
  EXPECT_TRUE(port->Connected());
  ASSERT_TRUE(FLine.Write("#4F2;"));
  EXPECT_TRUE(WaitUntil([&] { return FTerminal.Value(4) == 2.0; }));
}

TEST_F(ComPortTest, VanishedDeviceIsLostWithoutAnyMessage) {
  TComPort* port = NewPort(FLine.DevicePath());
  port->SetReconnect(false);  // without it the port would wait for the device
  ASSERT_TRUE(ConnectAndStart());
  // Marking the terminal disconnected before the loss shows that IsLost also depends on the
  // terminal's state.
  FTerminal.SetConnected(false);
  ASSERT_TRUE(FLine.Write("#1F5"));  // a frame cut by the loss
  FLine.CloseMaster();
  // LastError records the loss whatever the terminal's state.
  ASSERT_TRUE(WaitUntil([&] { return port->LastError() == kPortLost; }));
  EXPECT_FALSE(port->IsLost());  // only while the terminal counts as connected
  FTerminal.SetConnected(true);
  EXPECT_TRUE(port->IsLost());
  EXPECT_TRUE(FPorts.AnyPortLost());
  // A hung-up line fails every read at once; none of that becomes a message.
  WaitUntil([] { return false; }, 100ms);
  QCoreApplication::processEvents();
  EXPECT_TRUE(FEvents.FMessages.empty());
  // The cut frame has no ";" and is never decoded.
  EXPECT_EQ(FTerminal.Value(1), 0.0);
  FPorts.DisconnectAll();
  // Disconnecting clears the lost state.
  EXPECT_FALSE(port->IsLost());
}

TEST_F(ComPortTest, DisconnectEndsTheThreadInEveryState) {
  enum class State { Suspended, Idle, Flooded, Lost, Waiting };
  for (State state : {State::Suspended, State::Idle, State::Flooded, State::Lost, State::Waiting}) {
    SCOPED_TRACE(static_cast<int>(state));
    PseudoTerminal line;
    TComPort* port = NewPort(line.DevicePath());
    // Only the Waiting state keeps reconnect on, so closing the master makes it wait instead of
    // being lost.
    port->SetReconnect(state == State::Waiting);
    ASSERT_TRUE(FPorts.ConnectAll());
    if (state != State::Suspended) FPorts.StartAll();
    std::atomic<bool> flooding{state == State::Flooded};
    // Writes never block, so the flood ends once the port has stopped reading.
    ::fcntl(line.MasterFd(), F_SETFL, ::fcntl(line.MasterFd(), F_GETFL) | O_NONBLOCK);
    // The flag is true only for Flooded, so in every other state this thread returns at once. A
    // write error other than EAGAIN also ends it.
    std::thread flood([&] {
      const std::string chunk(4096, '#');
      while (flooding.load()) {
        pollfd fd{line.MasterFd(), POLLOUT, 0};
        if (::poll(&fd, 1, 10) > 0 && ::write(line.MasterFd(), chunk.data(), chunk.size()) < 0 && errno != EAGAIN)
          break;
      }
    });
    if (state == State::Flooded) {
      // Nobody reads the line: the frames pile up in front of the device.
      for (int i = 0; i < 2000; ++i) port->Send("#1F" + std::to_string(i) + ";");
    }
    if (state == State::Lost) {
      line.CloseMaster();
      ASSERT_TRUE(WaitUntil([&] { return port->LastError() == kPortLost; }));
    }
    if (state == State::Waiting) {
      line.CloseMaster();
      ASSERT_TRUE(WaitUntil([&] { return port->Waiting(); }));
    }
    const auto begin = std::chrono::steady_clock::now();
    port->Disconnect();
    const auto took = std::chrono::steady_clock::now() - begin;
    flooding = false;
    flood.join();
    EXPECT_FALSE(port->Connected());
    // In every state Disconnect is expected to take at least 150 ms.
    EXPECT_GE(took, 150ms);
    EXPECT_LT(took, 2s);  // a hang guard, not a speed measurement
    FPorts.Clear();
  }
}

TEST_F(ComPortTest, BadInputNeitherCrashesNorHangs) {
  // A fixed seed gives the same noise on every run.
  std::mt19937 random(7);
  std::string noise(256 * 1024, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  const std::pair<const char*, std::string> inputs[] = {
      {"random bytes", noise},
      {"long text without #", std::string(1024 * 1024, 'x')},
      {"frames without ;", "#1F1" + std::string(300, '5') + "#2F2"},
      {"only #", std::string(1024 * 1024, '#')},
  };
  NewPort(FLine.DevicePath());
  FPorts.SelectTerminalPort(1);
  ASSERT_TRUE(ConnectAndStart());
  int marker = 0;
  for (const auto& [what, input] : inputs) {
    SCOPED_TRACE(what);
    // ";" ends whatever frame the input left open, the next frame then counts.
    ++marker;
    ASSERT_TRUE(FLine.Write(input));
    // A rising marker means each wait can only pass on the frame sent after this input.
    ASSERT_TRUE(FLine.Write(";#999F" + std::to_string(marker) + ";"));
    // The long input is given up to 20 seconds to drain before the marker frame decodes.
    EXPECT_TRUE(WaitUntil([&] { return FTerminal.Value(999) == marker; }, 20s));
  }
  FPorts.DisconnectAll();
  // However long the input ran without ";", no recorded command exceeds 257 characters.
  for (const auto& [text, forwarded] : FSink.Commands()) EXPECT_LE(text.size(), 257u);
}

TEST(SerialPortNamesTest, ListsDevicePathsSeparatedByCommas) {
  EnsureCoreApplication();
  const std::string names = TBlockSerial::SerialPortNames();
  if (names.empty()) GTEST_SKIP() << "no serial ports on this machine";
  std::size_t start = 0;
  // Stepping past each comma: for "/dev/a,/dev/b", the check runs at 0 and at 7, then start
  // becomes 14 and the loop ends. A trailing comma leaves start equal to the size, so the check
  // fails on the empty name.
  while (start <= names.size()) {
    const std::size_t end = std::min(names.find(',', start), names.size());
    EXPECT_EQ(names.compare(start, 5, "/dev/"), 0) << names;
    start = end + 1;
  }
}
