// Captures made by real ports (UDP on 127.0.0.1, a serial pseudo-terminal),
// replayed by the replay port into a fresh panel: the panel sees what it saw
// live. Then what a capture may not write over, and the replay port's
// position, pause and end.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "../support/ScratchFolder.h"
#include "PortTestSupport.h"
#include "PseudoTerminal.h"
#include "core/TTerminal.h"
#include "ports/TComPort.h"
#include "ports/TPortList.h"
#include "ports/TReplayPort.h"
#include "ports/TUDPPort.h"
#include "project/ProjectPaths.h"

using namespace std::chrono_literals;

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', start)) {
    lines.push_back(text.substr(start, lf - start));
    start = lf + 1;
  }
  return lines;
}

// A panel of its own: terminal, terminal view and port list.
struct Panel {
  TTerminal terminal;
  RecordingSink sink;
  RecordingEvents events;
  TPortList ports{terminal, &events};

  Panel() { ports.SetTerminalSink(&sink); }
  bool ConnectAndStart() {
    ports.SelectTerminalPort(1);
    if (!ports.ConnectAll()) return false;
    ports.StartAll();
    terminal.SetConnected(true);
    return true;
  }
  void Disconnect() {
    ports.DisconnectAll();
    terminal.SetConnected(false);
  }
  double Value(int channel) {
    std::lock_guard<std::mutex> lock(terminal.DecoderLock());
    return terminal.Value(channel);
  }
  std::string Text(int channel) {
    std::lock_guard<std::mutex> lock(terminal.DecoderLock());
    return terminal.Text(channel);
  }
};

class PortCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureCoreApplication();
    ASSERT_FALSE(FFolder.Path().empty());
    FOldDir = ProjectDir();
    SetProjectDir(FFolder.Path().string() + "/");
  }
  void TearDown() override { SetProjectDir(FOldDir); }

  // Replays the capture at full speed into a new panel and expects it to see
  // what live saw: the terminal's characters, the frames, the channels.
  void ExpectReplayLikeLive(Panel& live, const std::string& capture, const std::vector<int>& channels) {
    Panel replay;
    auto& port = replay.ports.Add<TReplayPort>();
    port.SetFile(capture);
    port.SetSpeed(0);
    ASSERT_TRUE(replay.ConnectAndStart()) << replay.ports.LastConnectFailure();
    ASSERT_TRUE(WaitUntil([&] { return port.Finished(); }));
    EXPECT_EQ(port.ProgressText(), "Wiedergabe beendet");
    EXPECT_EQ(replay.sink.Log(), live.sink.Log());
    EXPECT_EQ(replay.sink.Commands(), live.sink.Commands());
    for (int channel : channels) {
      SCOPED_TRACE(channel);
      EXPECT_EQ(replay.Value(channel), live.Value(channel));
      EXPECT_EQ(replay.Text(channel), live.Text(channel));
    }
    replay.Disconnect();
  }

  ScratchFolder FFolder{"port-capture"};
  std::string FOldDir;
};

}  // namespace

TEST_F(PortCaptureTest, AUdpCaptureReplaysThroughTheDatagramPath) {
  Panel live;
  QUdpSocket device;
  ASSERT_TRUE(device.bind(QHostAddress::LocalHost, 0));
  auto& udp = live.ports.Add<TUDPPort>();
  const std::uint16_t local = FreeLoopbackPort();
  udp.SetLocalIp("127.0.0.1");
  udp.SetLocalPort(std::to_string(local));
  udp.SetClientIp("127.0.0.1");
  udp.SetClientPort(std::to_string(device.localPort()));
  udp.SetCaptureFile("udp.cap");
  ASSERT_TRUE(live.ConnectAndStart());
  // The second datagram ends inside a frame, which UDP drops; the third holds
  // a backslash, a control byte and a byte above 0x7F.
  const std::vector<std::string> datagrams = {"#1F10;#2F2", "0;#3F7;#4F1", "#5S\\a\x01\xC3\xA4;"};
  for (const std::string& datagram : datagrams) {
    ASSERT_EQ(
        device.writeDatagram(datagram.data(), static_cast<qint64>(datagram.size()), QHostAddress::LocalHost, local),
        static_cast<qint64>(datagram.size()));
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_TRUE(WaitUntil([&] { return live.sink.Commands().size() == 3; }));
  live.Disconnect();
  EXPECT_EQ(udp.Capture().Written(), 3u);
  EXPECT_EQ(udp.Capture().Lost(), 0u);
  EXPECT_EQ(udp.Capture().StateText(), "Mitschnitt: 3 Bl\u00F6cke");

  const std::vector<std::string> lines = Lines(ReadAll(FFolder.Path() / "udp.cap"));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "# Orvana capture 1 datagram");
  EXPECT_EQ(lines[2], "# UDP 127.0.0.1:" + std::to_string(local));
  const std::vector<std::string> blocks = {"#1F10;#2F2", "0;#3F7;#4F1", "#5S\\\\a\\x01\xC3\xA4;"};
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const std::string& line = lines[3 + i];
    EXPECT_EQ(line.substr(line.find('\t') + 1), blocks[i]);
  }
  ExpectReplayLikeLive(live, "udp.cap", {1, 2, 3, 4, 5});
}

TEST_F(PortCaptureTest, ASerialCaptureReplaysThroughTheStreamPath) {
  Panel live;
  PseudoTerminal line;
  ASSERT_TRUE(line.IsOpen());
  auto& serial = live.ports.Add<TComPort>();
  serial.SetPortName(line.DevicePath());
  serial.SetCaptureFile("serial.cap");
  ASSERT_TRUE(live.ConnectAndStart());
  // A frame split across two reads is joined on a serial line.
  ASSERT_TRUE(line.Write("#1F1"));
  ASSERT_TRUE(WaitUntil([&] { return serial.Capture().Written() == 1; }));
  ASSERT_TRUE(line.Write("0;#2SA\\B;"));
  ASSERT_TRUE(WaitUntil([&] { return live.sink.Commands().size() == 2; }));
  live.Disconnect();
  const std::string text = ReadAll(FFolder.Path() / "serial.cap");
  EXPECT_EQ(Lines(text).at(0), "# Orvana capture 1 stream");
  EXPECT_EQ(live.Value(1), 10);
  ExpectReplayLikeLive(live, "serial.cap", {1, 2});
}

// A capture writes only where a recorder would, and never over what is not a
// capture; the connection goes on either way.
TEST_F(PortCaptureTest, TheCaptureWritesOnlyWhereItMay) {
  ScratchFolder elsewhere{"port-capture-outside"};
  const std::string outside = (elsewhere.Path() / "outside.cap").string();
  const std::string foreign = (FFolder.Path() / "notes.txt").string();
  std::ofstream(foreign, std::ios::binary) << "my notes\n";
  const std::string old = (FFolder.Path() / "old.cap").string();
  std::ofstream(old, std::ios::binary) << "# Orvana capture 1 stream\n0\tearlier\n";
  const std::string fifo = (FFolder.Path() / "fifo.cap").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

  struct Case {
    const char* name;
    std::string file;
    bool agreed;
    bool writes;
    std::string message;  // the beginning of the message the user gets
  };
  const std::vector<Case> cases = {
      {"outside, not agreed", outside, false, false, "Schreiben in " + outside},
      {"outside, agreed", outside, true, true, ""},
      {"no capture there", foreign, true, false, "Die Datei " + foreign + " ist kein Mitschnitt"},
      {"an old capture", old, true, true, ""},
      {"a pipe", fifo, true, false, "Der Mitschnitt in " + fifo + " ist fehlgeschlagen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Panel panel;
    QUdpSocket device;
    ASSERT_TRUE(device.bind(QHostAddress::LocalHost, 0));
    auto& udp = panel.ports.Add<TUDPPort>();
    const std::uint16_t local = FreeLoopbackPort();
    udp.SetLocalIp("127.0.0.1");
    udp.SetLocalPort(std::to_string(local));
    udp.SetClientIp("127.0.0.1");
    udp.SetClientPort(std::to_string(device.localPort()));
    udp.SetCaptureFile(c.file);
    EXPECT_EQ(udp.WriteRequest().Target.Path, c.file);
    EXPECT_EQ(udp.WriteRequest().Kind, TFileKind::Capture);
    udp.AnswerWrite(c.agreed);
    ASSERT_TRUE(panel.ConnectAndStart());
    device.writeDatagram("#1F5;", 5, QHostAddress::LocalHost, local);
    ASSERT_TRUE(WaitUntil([&] { return panel.Value(1) == 5; }));
    if (!c.message.empty()) {
      ASSERT_TRUE(WaitUntil([&] { return !panel.events.FMessages.empty(); }));
      EXPECT_EQ(panel.events.FMessages.front().rfind(c.message, 0), 0u) << panel.events.FMessages.front();
      EXPECT_FALSE(udp.Capture().Problem().empty());
    }
    if (c.writes) ASSERT_TRUE(WaitUntil([&] { return udp.Capture().Written() == 1; }));
    panel.Disconnect();
    EXPECT_EQ(udp.Capture().Written(), c.writes ? 1u : 0u);
  }
  EXPECT_EQ(ReadAll(foreign), "my notes\n");
  EXPECT_EQ(Lines(ReadAll(outside)).back().substr(Lines(ReadAll(outside)).back().find('\t')), "\t#1F5;");
  // The old capture was moved aside beside the new one.
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FFolder.Path()))
    if (entry.path().filename().string().starts_with("old-")) {
      ++kept;
      EXPECT_EQ(ReadAll(entry.path()), "# Orvana capture 1 stream\n0\tearlier\n");
    }
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(Lines(ReadAll(old)).at(0), "# Orvana capture 1 datagram");
}

TEST_F(PortCaptureTest, TheReplayPortHoldsContinuesAndEnds) {
  std::ofstream(FFolder.Path() / "run.cap", std::ios::binary)
      << "# Orvana capture 1 datagram\n0\t#1F1;\n1500000\t#1F2;\n";
  std::ofstream(FFolder.Path() / "other.txt", std::ios::binary) << "1;2;3\n";
  Panel panel;
  auto& port = panel.ports.Add<TReplayPort>();
  EXPECT_EQ(port.ProgressText(), "");

  // A file that is no capture is refused and nothing connects.
  port.SetFile("other.txt");
  EXPECT_FALSE(panel.ConnectAndStart());
  EXPECT_NE(panel.ports.LastConnectFailure().find("ist kein Orvana-Mitschnitt"), std::string::npos)
      << panel.ports.LastConnectFailure();

  port.SetFile("run.cap");
  ASSERT_TRUE(panel.ConnectAndStart()) << panel.ports.LastConnectFailure();
  ASSERT_TRUE(WaitUntil([&] { return panel.Value(1) == 1; }));
  port.SetPaused(true);
  EXPECT_TRUE(port.Paused());
  std::this_thread::sleep_for(450ms);
  EXPECT_EQ(panel.Value(1), 1) << "held past the second block's time";
  EXPECT_NE(port.ProgressText().find("angehalten"), std::string::npos) << port.ProgressText();
  // What the panel sends goes nowhere and is counted.
  panel.ports.SendAll("#9F1;");
  ASSERT_TRUE(WaitUntil([&] { return port.SentFrames() == 1; }));
  port.SetPaused(false);
  ASSERT_TRUE(WaitUntil([&] { return port.Finished(); }));
  EXPECT_EQ(panel.Value(1), 2);
  EXPECT_EQ(port.ProgressText(), "Wiedergabe beendet");
  EXPECT_TRUE(panel.ports.At(0)->Connected()) << "the end does not disconnect";
  panel.Disconnect();
  EXPECT_EQ(port.ProgressText(), "Wiedergabe beendet") << "kept after the disconnect";
  EXPECT_EQ(port.SentFrames(), 1u);
}
