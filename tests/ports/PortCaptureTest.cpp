// A run captured by a real port (UDP on 127.0.0.1, a serial pseudo-terminal,
// MQTT through a broker of the test's own), replayed at full speed by the
// replay port into a fresh panel: the panel's recorders write what they wrote
// live, line for line, and the terminal sees the same characters, frames and
// channels. Then what a capture may not write over, and the replay port's
// position, pause and end.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QWidget>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../instruments/InstrumentTestSupport.h"
#include "../support/ScratchFolder.h"
#include "../support/TestInstrumentHost.h"
#include "MqttTestSupport.h"
#include "PortTestSupport.h"
#include "PseudoTerminal.h"
#include "instruments/TOVFileRec.h"
#include "ports/TComPort.h"
#include "ports/TMQTTPort.h"
#include "ports/TMQTTThread.h"
#include "ports/TPortList.h"
#include "ports/TReplayPort.h"
#include "ports/TUDPPort.h"
#include "project/ProjectPaths.h"
#include "workspace/Recalculation.h"

using namespace std::chrono_literals;

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Lines(const std::string& text, const std::string& end = "\n") {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at = text.find(end); at != std::string::npos; at = text.find(end, start)) {
    lines.push_back(text.substr(start, at - start));
    start = at + end.size();
  }
  if (start != text.size()) lines.push_back("<unterminated>" + text.substr(start));
  return lines;
}

// A recorder's file without its time stamps: the date line each opening
// writes ("--- 16.12.2026 05:19:02 ---") becomes "---"; every other line,
// its line end included, stays as written.
std::string WithoutTimes(const std::string& recording) {
  std::string kept;
  for (const std::string& line : Lines(recording, "\r\n"))
    kept += (line.starts_with("--- ") && line.ends_with(" ---") ? std::string("---") : line) + "\r\n";
  return kept;
}

// A panel of its own: a channel store, the terminal view, the port list, and a
// file recorder on each channel the run touches, writing a line for every
// value the channel receives into <name>-<channel>.dat in the project folder.
struct Panel {
  TestInstrumentHost host;
  TTerminal& terminal = host.FTerminal;
  QWidget sheet;
  RecordingSink sink;
  RecordingEvents events;
  TPortList ports{terminal, &events};
  std::map<int, TOVFileRec*> recorders;

  explicit Panel(const std::string& name = "", const std::vector<int>& channels = {}) {
    ports.SetTerminalSink(&sink);
    for (int channel : channels) {
      auto* recorder = new TOVFileRec(&sheet, host);
      recorder->SetSource("#" + std::to_string(channel));
      recorder->SetFileName(name + "-" + std::to_string(channel) + ".dat");
      TRecalculation::Compile(*recorder);
      terminal.AddDependent(channel, recorder);
      recorders[channel] = recorder;
    }
  }
  ~Panel() {
    Disconnect();
    terminal.ClearDependents();
  }
  // The recorders start first, as the window starts its instruments before
  // the first block can arrive.
  bool ConnectAndStart() {
    for (auto& [channel, recorder] : recorders) recorder->StreamStart();
    ports.SelectTerminalPort(1);
    if (!ports.ConnectAll()) return false;
    ports.StartAll();
    terminal.SetConnected(true);
    return true;
  }
  // Every recorder has written and closed its file afterwards.
  void Disconnect() {
    ports.DisconnectAll();
    terminal.SetConnected(false);
    for (auto& [channel, recorder] : recorders) recorder->StreamStop();
  }
  std::string Recording(int channel) const { return ReadAll(recorders.at(channel)->FilePath()); }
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
    InitFormulaLanguage();
    ASSERT_FALSE(FFolder.Path().empty());
    FOldDir = ProjectDir();
    SetProjectDir(FFolder.Path().string() + "/");
  }
  void TearDown() override { SetProjectDir(FOldDir); }

  // The live run is over. Its recorders wrote the expected value lines, one
  // per received value (after the date line); the capture, replayed at full
  // speed into a fresh panel with the same recorders, gives files of exactly
  // the same content but for the time stamps, and the same terminal
  // characters, frames and channels.
  void ExpectReplayLikeLive(Panel& live, const std::string& capture,
                            const std::map<int, std::vector<std::string>>& valueLines) {
    std::vector<int> channels;
    for (const auto& [channel, lines] : valueLines) {
      SCOPED_TRACE("live, channel " + std::to_string(channel));
      std::vector<std::string> expected = {"---"};
      expected.insert(expected.end(), lines.begin(), lines.end());
      EXPECT_EQ(Lines(WithoutTimes(live.Recording(channel)), "\r\n"), expected);
      channels.push_back(channel);
    }
    Panel replay("replay", channels);
    auto& port = replay.ports.Add<TReplayPort>();
    port.SetFile(capture);
    port.SetSpeed(0);
    ASSERT_TRUE(replay.ConnectAndStart()) << replay.ports.LastConnectFailure();
    ASSERT_TRUE(WaitUntil([&] { return port.Finished(); }));
    EXPECT_EQ(port.ProgressText(), "Wiedergabe beendet");
    replay.Disconnect();
    for (int channel : channels) {
      SCOPED_TRACE("replay, channel " + std::to_string(channel));
      EXPECT_EQ(WithoutTimes(replay.Recording(channel)), WithoutTimes(live.Recording(channel)));
      EXPECT_EQ(replay.Value(channel), live.Value(channel));
      EXPECT_EQ(replay.Text(channel), live.Text(channel));
    }
    EXPECT_EQ(replay.sink.Log(), live.sink.Log());
    EXPECT_EQ(replay.sink.Commands(), live.sink.Commands());
  }

  ScratchFolder FFolder{"port-capture"};
  std::string FOldDir;
};

}  // namespace

TEST_F(PortCaptureTest, AUdpCaptureReplaysThroughTheDatagramPath) {
  Panel live("live", {1, 2, 3, 4});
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
  // a backslash, a control byte and a byte above 0x7F; the fourth repeats a
  // value, which the recorder writes again.
  const std::vector<std::string> datagrams = {"#1F10;#2F2", "0;#3F7;#4F1", "#5S\\a\x01\xC3\xA4;", "#1F10;#3F-2;"};
  for (const std::string& datagram : datagrams) {
    ASSERT_EQ(
        device.writeDatagram(datagram.data(), static_cast<qint64>(datagram.size()), QHostAddress::LocalHost, local),
        static_cast<qint64>(datagram.size()));
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_TRUE(WaitUntil([&] { return live.sink.Commands().size() == 5; }));
  live.Disconnect();
  EXPECT_EQ(udp.Capture().Written(), 4u);
  EXPECT_EQ(udp.Capture().Lost(), 0u);
  EXPECT_EQ(udp.Capture().StateText(), "Mitschnitt: 4 Bl\u00F6cke");

  const std::vector<std::string> lines = Lines(ReadAll(FFolder.Path() / "udp.cap"));
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "# Orvana capture 1 datagram");
  EXPECT_EQ(lines[2], "# UDP 127.0.0.1:" + std::to_string(local));
  const std::vector<std::string> blocks = {"#1F10;#2F2", "0;#3F7;#4F1", "#5S\\\\a\\x01\xC3\xA4;", "#1F10;#3F-2;"};
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const std::string& line = lines[3 + i];
    EXPECT_EQ(line.substr(line.find('\t') + 1), blocks[i]);
  }
  ExpectReplayLikeLive(live, "udp.cap", {{1, {"1 10", "2 10"}}, {2, {}}, {3, {"1 7", "2 -2"}}, {4, {}}});
}

TEST_F(PortCaptureTest, ASerialCaptureReplaysThroughTheStreamPath) {
  Panel live("live", {1, 2, 3});
  PseudoTerminal line;
  ASSERT_TRUE(line.IsOpen());
  auto& serial = live.ports.Add<TComPort>();
  serial.SetPortName(line.DevicePath());
  serial.SetCaptureFile("serial.cap");
  ASSERT_TRUE(live.ConnectAndStart());
  // Frames split across reads are joined on a serial line.
  const std::vector<std::string> reads = {"#1F1", "0;#1F10;#3F-4", "2;#2SA\\B;"};
  for (std::size_t i = 0; i < reads.size(); ++i) {
    ASSERT_TRUE(line.Write(reads[i]));
    ASSERT_TRUE(WaitUntil([&] { return serial.Capture().Written() == i + 1; }));
  }
  ASSERT_TRUE(WaitUntil([&] { return live.sink.Commands().size() == 4; }));
  live.Disconnect();
  EXPECT_EQ(Lines(ReadAll(FFolder.Path() / "serial.cap")).at(0), "# Orvana capture 1 stream");
  ExpectReplayLikeLive(live, "serial.cap", {{1, {"1 10", "2 10"}}, {2, {}}, {3, {"1 -42"}}});
}

// What an MQTT port captures replays through the datagram path.
TEST_F(PortCaptureTest, AnMqttCaptureReplaysThroughTheDatagramPath) {
  Panel live("live", {1, 2, 3});
  TestBroker broker;
  ASSERT_TRUE(broker.Start()) << broker.Error();
  auto& mqtt = live.ports.Add<TMQTTPort>();
  mqtt.SetHost("127.0.0.1");
  mqtt.SetPort(broker.Port());
  mqtt.SetTopicIn("lab/+/frames");
  mqtt.SetCaptureFile("mqtt.cap");
  ASSERT_TRUE(live.ConnectAndStart());
  ASSERT_TRUE(WaitUntil([&] { return mqtt.State() == TMqttState::Connected; }, 15s)) << mqtt.StateText();
  TestClient device(broker.Port());
  ASSERT_TRUE(device.Connected());
  // The first message is cut inside a frame, which is dropped.
  for (const char* payload : {"#1F1;#2F2", "0;#3SA\\x;#1F1;", "#1F5;#2F8;"})
    ASSERT_TRUE(device.Publish("lab/a/frames", payload));
  ASSERT_TRUE(WaitUntil([&] { return live.sink.Commands().size() == 5; }));
  live.Disconnect();
  EXPECT_EQ(mqtt.Capture().Written(), 3u);
  EXPECT_EQ(Lines(ReadAll(FFolder.Path() / "mqtt.cap")).at(0), "# Orvana capture 1 datagram");
  ExpectReplayLikeLive(live, "mqtt.cap", {{1, {"1 1", "2 1", "3 5"}}, {2, {"1 8"}}, {3, {}}});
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
    if (c.writes) {
      ASSERT_TRUE(WaitUntil([&] { return udp.Capture().Written() == 1; }));
    }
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
