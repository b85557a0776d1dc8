/*
 * Checks the simulator's parts one at a time: channel descriptions and the frames they sample,
 * number and text frames, scripts of sends and pauses, the echo of received frames, command-line
 * options, the pty link, and the refusal of a replay file that is no capture. Most tests are
 * tables of input and expected result, run in a loop with SCOPED_TRACE naming the row, so a
 * failure shows which input it came from. Only the link test and the replay test touch the file
 * system, and each removes what it made when it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>
#include "TSimChannel.h"
#include "TSimOptions.h"
#include "TSimPtyLink.h"
#include "TSimScript.h"
#include "TSimulator.h"
#include "core/Conversions.h"

using namespace std::chrono_literals;

TEST(SimChannelTest, DescriptionsAreReadOrRefused) {
  struct Case {
    const char* text;
    bool ok;
    int channel;
    TSimChannel::TKind kind;
  };
  using K = TSimChannel::TKind;
  // A description is channel:kind, with numbers or text after it. Channels 1 to 999 are read and 0
  // and 1000 are refused. Also refused are an unknown kind, a zero second number for sine, nan, a
  // non-numeric channel, a missing kind, a ';' inside text and too many fields. The channel and
  // kind of refused rows are never read.
  const Case cases[] = {
      {"1:sine", true, 1, K::Sine},        {"999:ramp:5:2", true, 999, K::Ramp}, {"7:counter", true, 7, K::Counter},
      {"8:random:-3", true, 8, K::Random}, {"25:text:Hallo", true, 25, K::Text}, {"0:sine", false, 0, K::Sine},
      {"1000:sine", false, 0, K::Sine},    {"1:square", false, 0, K::Sine},      {"1:sine:5:0", false, 0, K::Sine},
      {"1:sine:nan", false, 0, K::Sine},   {"x:sine", false, 0, K::Sine},        {"1", false, 0, K::Sine},
      {"25:text:a;b", false, 0, K::Sine},  {"1:sine:1:2:3", false, 0, K::Sine},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto channel = TSimChannel::Parse(c.text);
    // ASSERT stops the test when the verdict differs, so Channel() and Kind() are never read on an
    // empty optional.
    ASSERT_EQ(channel.has_value(), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(channel->Channel(), c.channel);
    EXPECT_EQ(channel->Kind(), c.kind);
  }
}

TEST(SimChannelTest, SamplesFollowTheirSignal) {
  // Frame takes a sample number and a time. For this sine the expected values are 0, 10 and -10 at
  // times 0, 1 and 3.
  auto sine = *TSimChannel::Parse("3:sine:10:4");
  EXPECT_EQ(sine.Frame(1, 0.0), "#3F0;");
  EXPECT_EQ(sine.Frame(2, 1.0), "#3F10;");
  EXPECT_EQ(sine.Frame(3, 3.0), "#3F-10;");
  // Times 0.5 and 2.5 give the same ramp value, 2.
  auto ramp = *TSimChannel::Parse("4:ramp:8:2");
  EXPECT_EQ(ramp.Frame(1, 0.5), "#4F2;");
  EXPECT_EQ(ramp.Frame(2, 2.5), "#4F2;");
  auto counter = *TSimChannel::Parse("5:counter");
  // A counter sends the sample number it is given, 41, whatever the time.
  EXPECT_EQ(counter.Frame(41, 9.0), "#5F41;");
  auto text = *TSimChannel::Parse("6:text:Zeile");
  // A text frame appends the sample number to the text after a space.
  EXPECT_EQ(text.Frame(2, 0.0), "#6SZeile 2;");
  auto random = *TSimChannel::Parse("7:random:-5");
  for (int n = 1; n < 50; ++n) {
    const std::string frame = random.Frame(static_cast<unsigned>(n), 0.0);
    // Index 3 skips "#7F", and stod stops at the closing ';'.
    const double value = std::stod(frame.substr(3));
    EXPECT_TRUE(value <= 0 && value >= -5) << frame;
  }
}

TEST(SimChannelTest, FramesCarryNoTerminatorOrControlCharacterInTheirPayload) {
  // A tiny negative is shown as 0, not as -0 or with an exponent. TextFrame turns ';', CR and LF
  // into spaces, so the payload cannot end the frame early.
  EXPECT_EQ(NumberFrame(12, 3.25), "#12F3.25;");
  EXPECT_EQ(NumberFrame(12, -0.0000001), "#12F0;");
  EXPECT_EQ(TextFrame(9, "a;b\r\n"), "#9Sa b  ;");
}

TEST(SimScriptTest, LinesBecomeSendsAndPauses) {
  TSimScript script;
  std::string error;
  // Comment lines starting with // and blank lines give no step, and both CRLF and LF endings are
  // read. A line holding two frames stays one send, and text before a frame is kept.
  ASSERT_TRUE(script.Parse("// start\r\n#1F1;#2F2;\r\n\r\nwait 250\nxx #3STest;\nwait 0", error)) << error;
  const auto& steps = script.Steps();
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].send, "#1F1;#2F2;");
  // A pause step carries a wait and an empty send.
  EXPECT_EQ(steps[1].wait, 250ms);
  EXPECT_TRUE(steps[1].send.empty());
  EXPECT_EQ(steps[2].send, "xx #3STest;");
  EXPECT_EQ(steps[3].wait, 0ms);
}

TEST(SimScriptTest, BadPausesAndOversizedLinesNameTheLine) {
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"#1F1;\nwait -5", "line 2: wait needs milliseconds from 0 to 3600000"},
      {"wait 10x", "line 1: wait needs milliseconds from 0 to 3600000"},
      {"wait 3600001", "line 1: wait needs milliseconds from 0 to 3600000"},
      {"\n\n" + std::string(TSimScript::kMaxLine + 1, 'a'), "line 3: longer than 4096 characters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    TSimScript script;
    std::string error;
    EXPECT_FALSE(script.Parse(c.text, error));
    EXPECT_EQ(error, c.message);
  }
}

// The channel number is moved by the offset and the payload is copied unchanged, with leading
// zeros dropped (#007 plus 100 gives #107). An empty result means no echo: a result outside 1 to
// 999 (900+100 or 5-5), a missing or four-digit number, an unknown type letter, or a frame without
// its ';'.
TEST(SimulatorTest, EchoMovesTheChannelAndKeepsThePayload) {
  const struct {
    const char* frame;
    int offset;
    const char* echo;
  } cases[] = {
      {"#5F1,5;", 100, "#105F1,5;"},
      {"#007SHallo;", 100, "#107SHallo;"},
      {"#900F1;", 100, ""},
      {"#5F1;", -5, ""},
      {"#12F3;", -2, "#10F3;"},
      {"#F1;", 100, ""},
      {"#1234F1;", 1, ""},
      {"#5x;", 1, ""},
      {"#5", 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    EXPECT_EQ(TSimulator::EchoFrame(c.frame, c.offset), c.echo);
  }
}

TEST(SimOptionsTest, CommandLinesAreReadOrRefusedWithAReason) {
  TSimOptions options;
  std::string error;
  ASSERT_TRUE(ParseSimOptions({"--udp", "--local-port", "0", "--channel", "1:sine", "--channel", "25:text", "--rate",
                               "50", "--burst", "1000", "--burst-channel", "7", "--no-echo", "--log-sent"},
                              options, error))
      << error;
  EXPECT_EQ(options.link, TSimOptions::TLinkKind::Udp);
  EXPECT_EQ(options.host, "127.0.0.1");
  EXPECT_EQ(options.localPort, 0);
  EXPECT_EQ(options.remotePort, 15005);
  EXPECT_EQ(options.channels.size(), 2u);
  EXPECT_EQ(options.rate, 50.0);
  EXPECT_EQ(options.burstCount, 1000u);
  EXPECT_EQ(options.burstChannel, 7);
  EXPECT_FALSE(options.echoOffset.has_value());
  EXPECT_TRUE(options.logSent);
  EXPECT_FALSE(TSimOptions().logSent);

  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } bad[] = {
      {{"--rate"}, "--rate needs a value"},
      {{"--rate", "-1"}, "bad value for --rate: -1 (0 or 0.001 to 1000000 samples per second)"},
      {{"--rate", "1e-11"}, "bad value for --rate: 1e-11 (0 or 0.001 to 1000000 samples per second)"},
      {{"--local-port", "70000"}, "bad value for --local-port: 70000"},
      {{"--channel", "1:wave"}, "bad value for --channel: 1:wave"},
      {{"--burst-channel", "0"}, "bad value for --burst-channel: 0"},
      {{"--script", "/nonexistent/script.txt"}, "cannot read script /nonexistent/script.txt"},
      {{"--script", "/dev/zero"}, "cannot read script /dev/zero"},
      {{"--frobnicate"}, "unknown option --frobnicate"},
  };
  // Each bad row is parsed into fresh options, but error is shared across rows, so each row's
  // message has to replace the last one. --rate takes 0 or at least 0.001, so 1e-11 is refused
  // even though it is positive. /dev/zero is refused with the same message as a missing file.
  for (const auto& c : bad) {
    SCOPED_TRACE(c.message);
    TSimOptions ignored;
    EXPECT_FALSE(ParseSimOptions(c.arguments, ignored, error));
    EXPECT_EQ(error, c.message);
  }
}

// Any double goes out whole, in the frame grammar's own form, and reads back
// as the value sent (ordinary values rounded to six decimals).
TEST(SimChannelTest, NumbersOfAnySizeGoOutWhole) {
  const double max = std::numeric_limits<double>::max();
  const struct {
    double value;
    const char* frame;
    double back;
  } rows[] = {
      {1e66, "#1F1e+66;", 1e66},
      {-1.5e300, "#1F-1.5e+300;", -1.5e300},
      {123456789012.5, "#1F123456789012.5;", 123456789012.5},
      {0.1 + 0.2, "#1F0.3;", 0.3},
      {max, "#1F1.7976931348623157e+308;", max},
      {std::numeric_limits<double>::infinity(), "#1F1.7976931348623157e+308;", max},
      {std::numeric_limits<double>::quiet_NaN(), "#1F0;", 0},
  };
  // Values too large for the fixed form are written with an exponent, infinity goes out as the
  // largest double and NaN as 0, so every frame reads back as a finite number.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.frame);
    const std::string frame = NumberFrame(1, r.value);
    EXPECT_EQ(frame, r.frame);
    bool ok = false;
    // The substring drops "#1F" and the closing ';': "#1F0.3;" has size 7, so substr(3, 3) gives
    // "0.3".
    EXPECT_EQ(StrToFloatAny(std::string_view(frame).substr(3, frame.size() - 4), ok), r.back);
    EXPECT_TRUE(ok);
  }
}

// --link replaces a link an earlier run left, nothing else, and the link
// goes with the simulator.
TEST(SimPtyLinkTest, ReplacesOnlyASymbolicLink) {
  namespace fs = std::filesystem;
  // The process id keeps this folder apart from other runs of the test.
  const fs::path dir = fs::temp_directory_path() / ("orvana_sim_link_" + std::to_string(::getpid()));
  fs::create_directories(dir / "folder");
  { std::ofstream(dir / "file") << "keep"; }
  for (const char* name : {"file", "folder"}) {
    SCOPED_TRACE(name);
    TSimPtyLink link((dir / name).string());
    std::string error;
    // Open refuses both a regular file and a folder at the link path, and says why.
    EXPECT_FALSE(link.Open(error));
    EXPECT_EQ(error, "will not replace " + (dir / name).string() + ": it is not a symbolic link");
  }
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "file")));  // not replaced by a link
  std::ifstream kept(dir / "file");
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "keep");
  EXPECT_TRUE(fs::is_directory(dir / "folder"));

  // A dangling link, like one an earlier run left, which Open has to replace with a link to the
  // device.
  fs::create_symlink("/nonexistent/pts", dir / "left");
  {
    TSimPtyLink link((dir / "left").string());
    std::string error;
    ASSERT_TRUE(link.Open(error)) << error;
    EXPECT_EQ(fs::read_symlink(dir / "left").string(), link.DevicePath());
  }
  // The link object's scope has ended, so the link must be gone. symlink_status looks at the link
  // itself; plain exists() would follow a leftover dangling link and report false anyway.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "left")));
  fs::remove_all(dir);
}

// A file that is no capture is refused before anything is sent, with the
// reader's reason.
TEST(SimulatorTest, ReplayRefusesAFileThatIsNoCapture) {
  const std::string path = ::testing::TempDir() + "sim-not-a-capture.txt";
  // A script, not a capture, is written as the replay file. The options accept it, and only Open
  // reads it.
  std::ofstream(path) << "#1F1;\nwait 10\n";
  TSimOptions options;
  std::string ignored;
  ASSERT_TRUE(ParseSimOptions({"--udp", "--local-port", "0", "--replay", path, "--loop"}, options, ignored));
  EXPECT_EQ(options.replayPath, path);
  EXPECT_TRUE(options.loopScript);
  TSimulator simulator(options, [](std::string_view) {});
  std::string error;
  EXPECT_FALSE(simulator.Open(error));
  // The reader's message begins with the path in quotation marks.
  EXPECT_TRUE(error.starts_with("\u201E" + path + "\u201C ist kein Orvana-Mitschnitt")) << error;
  std::filesystem::remove(path);
}
