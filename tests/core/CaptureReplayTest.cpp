/*
 * Exercises capture replay by writing capture text to a scratch file and opening it through the
 * replay's reader, which reports each malformed line to a handler that collects it. Tests drive
 * Start, Feed, Pause and Resume with explicit time points, so only PlayAll depends on the real
 * clock. Results are checked in the terminal's channel values, in what the terminal sink received,
 * and in the wait that Feed returns. That wait is the time until the next block is due, zero when
 * Feed should be called again at once, or the maximum duration while paused or finished.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "../support/ScratchFolder.h"
#include "CoreTestSupport.h"
#include "core/TCaptureReplay.h"
#include "core/TCaptureWriter.h"

using namespace std::chrono_literals;

namespace {

using Clock = TCaptureReplay::Clock;

// Each test gets its own terminal, sink and replay; source starts false and the test that checks
// the sink sets it first.
struct ReplayFixture : ::testing::Test {
  ScratchFolder folder{"capture-replay"};
  TTerminal terminal;
  RecordingTerminalSink sink;
  std::atomic<bool> source{false};
  // Members initialise in declaration order, so terminal, sink and source exist before replay is
  // built from them.
  TCaptureReplay replay{terminal, &sink, &source};
  std::vector<TCaptureProblem> problems;
  // Taken once, so every time point a test passes is an exact offset from the same start.
  const Clock::time_point t0 = Clock::now();

  void Open(const std::string& content) {
    const auto path = folder.Path() / "run.cap";
    std::ofstream(path, std::ios::binary) << content;
    // An ASSERT in a helper returns only from Open, so the message carries the reader's error to
    // explain the later failures.
    ASSERT_TRUE(replay.Reader().Open(path.string())) << replay.Reader().Error();
    // The problem for a malformed line still reaches this handler though it is set after Open, so
    // such lines are reported while blocks are read.
    replay.Reader().SetProblemHandler([this](const TCaptureProblem& p) { problems.push_back(p); });
  }
  // Feeds at full speed until the end.
  void PlayAll() {
    replay.Start(0, false, t0);
    // Speed 0 feeds as fast as possible, but one Feed does bounded work, so several rounds may be
    // needed; the cap of 1000 stops a replay that never finishes from hanging the test.
    for (int round = 0; round < 1000 && !replay.Finished(); ++round) replay.Feed(Clock::now());
    ASSERT_TRUE(replay.Finished());
  }
};

}  // namespace

TEST_F(ReplayFixture, AHandWrittenCaptureReplaysToExactChannelValues) {
  // Split frames, escapes, comments, an empty line and one malformed line.
  Open(
      "# Orvana capture 1 stream\n"
      "# written by hand\n"
      "0\t#1F1\n"
      "120\t0;#2S\\x41b\\\\c;#3F\n"
      "\n"
      "x130\t#5F9;\n"
      "250\t-4,5;#4F7;\\x0D\\x0A#6F\n"
      "# a comment between the halves of a frame\n"
      "260\t2.25;\n");
  // Stream kind joins blocks: #1F1 plus 0; gives #1F10; so channel 1 is 10, -4,5 takes a comma as
  // decimal mark, and neither CR LF nor the comment line breaks the #6F frame.
  PlayAll();
  EXPECT_DOUBLE_EQ(terminal.Value(1), 10);
  EXPECT_EQ(terminal.Text(2), "Ab\\c");
  EXPECT_DOUBLE_EQ(terminal.Value(3), -4.5);
  EXPECT_DOUBLE_EQ(terminal.Value(4), 7);
  EXPECT_DOUBLE_EQ(terminal.Value(5), 0);  // only in the malformed line
  EXPECT_DOUBLE_EQ(terminal.Value(6), 2.25);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].Line, 6u);
  EXPECT_EQ(problems[0].Reason, "keine Zeit am Zeilenanfang");
  EXPECT_EQ(replay.BlocksFed(), 4u);
  EXPECT_EQ(replay.PositionMicros(), 260);
  EXPECT_DOUBLE_EQ(replay.Fraction(), 1.0);
}

TEST_F(ReplayFixture, TheKindDecidesWhetherAFrameMaySpanTwoBlocks) {
  struct Case {
    const char* kind;
    double channel2;
  };
  // In a stream #2F2 continues with 0; from the next block, giving 20; in a datagram the block end
  // drops the unfinished frame, channel 2 stays 0, and #3F3; decodes in both kinds.
  for (const Case& c : {Case{"stream", 20}, Case{"datagram", 0}}) {
    SCOPED_TRACE(c.kind);
    // The fixture's terminal is shared by both iterations, so the first kind's values must not
    // leak into the second.
    terminal.ResetChannels();
    Open(std::string("# Orvana capture 1 ") + c.kind + "\n0\t#1F1;#2F2\n5\t0;#3F3;\n");
    PlayAll();
    EXPECT_DOUBLE_EQ(terminal.Value(1), 1);
    EXPECT_DOUBLE_EQ(terminal.Value(2), c.channel2);
    EXPECT_DOUBLE_EQ(terminal.Value(3), 3);
  }
}

TEST_F(ReplayFixture, TheTerminalSourceSeesEveryCharacterAndEveryDatagramEnd) {
  source = true;
  Open("# Orvana capture 1 datagram\n0\t#1F1;\n0\tab\n");
  PlayAll();
  // Every byte reaches AddChar and each datagram end shows as one backslash; only the complete
  // frame #1F1; is reported, as a quoted command.
  EXPECT_EQ(sink.log, "#1F1;\\ab\\");
  ASSERT_EQ(sink.commands.size(), 1u);
  EXPECT_EQ(sink.commands[0].first, "'#1F1;'");
}

TEST_F(ReplayFixture, BlocksFallDueAtTheirTimesDividedByTheSpeedAndPausesHoldTheTimeline) {
  Open("# Orvana capture 1 datagram\n0\t#1F1;\n1000\t#1F2;\n5000\t#1F3;\n");
  replay.Start(2, false, t0);
  EXPECT_EQ(replay.Feed(t0), 500us);  // the second block at 1000 us / 2
  EXPECT_EQ(replay.BlocksFed(), 1u);
  // One microsecond before the second block is due, nothing is fed.
  EXPECT_EQ(replay.Feed(t0 + 499us), 1us);
  EXPECT_EQ(replay.BlocksFed(), 1u);
  // The second block is fed; the third is (5000 - 1000) / 2 = 2000 us away.
  EXPECT_EQ(replay.Feed(t0 + 500us), 2000us);
  EXPECT_DOUBLE_EQ(terminal.Value(1), 2);
  EXPECT_EQ(replay.PositionMicros(), 1000);

  replay.Pause(t0 + 1500us);  // 1000 us of the 2000 to the third block have passed
  // While paused Feed feeds nothing, however late the clock, and returns the maximum.
  EXPECT_EQ(replay.Feed(t0 + 60s), Clock::duration::max());
  EXPECT_EQ(replay.BlocksFed(), 2u);
  replay.Resume(t0 + 60s);
  // Resume keeps the timeline where the pause left it: 1000 us remain, not a fresh wait counted
  // from 60 s.
  EXPECT_EQ(replay.Feed(t0 + 60s), 1000us);
  EXPECT_EQ(replay.Feed(t0 + 60s + 1000us), Clock::duration::max());
  EXPECT_DOUBLE_EQ(terminal.Value(1), 3);
  EXPECT_TRUE(replay.Finished());
  EXPECT_EQ(replay.PositionMicros(), 5000);
}

TEST_F(ReplayFixture, TimesThatGoBackArePlayedAtOnce) {
  Open("# Orvana capture 1 datagram\n1000\t#1F1;\n400\t#1F2;\n1200\t#1F3;\n");
  replay.Start(1, false, t0);
  // The 400 block lies behind the 1000 block, so it is fed with it and channel 1 ends at 2; the
  // 1200 block is 200 us away.
  EXPECT_EQ(replay.Feed(t0 + 1000us), 200us);
  EXPECT_DOUBLE_EQ(terminal.Value(1), 2);
}

TEST_F(ReplayFixture, ALoopPlaysThePassesOneAfterAnotherOnOneTimeline) {
  RecordingDependent dependent;
  terminal.AddDependent(1, &dependent);
  Open("# Orvana capture 1 datagram\n100\t#1F1;\n300\t#1F2;\n");
  replay.Start(1, true, t0);
  EXPECT_EQ(replay.Feed(t0 + 300us), 100us);  // the second pass's first block at 300 + 100
  // Passes counts completed passes of the capture.
  EXPECT_EQ(replay.Passes(), 1u);
  // The second pass's blocks fall at 400 and 600, and the third pass begins at 700.
  EXPECT_EQ(replay.Feed(t0 + 600us), 100us);
  // Four blocks have set channel 1, each running the dependent's Calculate once.
  EXPECT_EQ(dependent.calculations, 4);
  EXPECT_FALSE(replay.Finished());

  // As fast as possible, every Feed does a bounded amount of work.
  replay.Reader().Rewind();
  replay.Start(0, true, t0);
  EXPECT_EQ(replay.Feed(t0), Clock::duration::zero());
  // With speed 0 and loop the blocks never run out; one Feed stops at kMaxRoundBlocks and returns
  // zero to ask for another call.
  EXPECT_EQ(replay.BlocksFed(), TCaptureReplay::kMaxRoundBlocks);
  EXPECT_FALSE(replay.Finished());
}

TEST_F(ReplayFixture, ACaptureWithoutBlocksEndsEvenWithLoop) {
  Open("# Orvana capture 1 stream\n# nothing was received\n");
  replay.Start(1, true, t0);
  // Loop does not restart an empty capture forever: Feed reports the maximum wait and the replay
  // is finished.
  EXPECT_EQ(replay.Feed(t0), Clock::duration::max());
  EXPECT_TRUE(replay.Finished());
}

TEST(CaptureReplaySpeed, SettingsBecomeZeroOrASpeedWithinTheBounds) {
  struct Case {
    double setting;
    double speed;
  };
  // 0 keeps full speed; negative and NaN fall back to 1; 0.001 is raised to 0.01; 1e9 and infinity
  // are held to 1000.
  for (const Case& c :
       {Case{0, 0}, Case{1, 1}, Case{2.5, 2.5}, Case{-1, 1}, Case{0.001, 0.01}, Case{1e9, 1000},
        Case{std::numeric_limits<double>::quiet_NaN(), 1}, Case{std::numeric_limits<double>::infinity(), 1000}}) {
    SCOPED_TRACE(c.setting);
    EXPECT_EQ(TCaptureReplay::ClampSpeed(c.setting), c.speed);
  }
}

// A replay hands what it feeds to a capture as a port does: the capture of a
// replay holds the same blocks (at the times they were played).
TEST_F(ReplayFixture, AReplayCapturedAgainHoldsTheSameBlocks) {
  // Blocks are #1F1, 0; with CR LF from escapes, and an empty block at 9 that must survive the
  // copy; the bad line is skipped.
  Open("# Orvana capture 1 stream\n0\t#1F1\n7\t0;\\x0D\\x0A\nbad\n9\t\n");
  TCaptureWriter capture;
  const std::string again = (folder.Path() / "again.cap").string();
  capture.Add("#9F9;", 5);  // before Start: there is no capture yet, nothing is kept
  capture.Start(again, TCaptureKind::Stream, {});
  replay.SetCapture(&capture);
  PlayAll();
  ASSERT_TRUE(capture.Stop());
  EXPECT_EQ(capture.Lost(), 0u);
  TCaptureReader reader;
  ASSERT_TRUE(reader.Open(again));
  std::vector<std::string> blocks;
  std::int64_t micros = 0;
  std::string bytes;
  while (reader.Next(micros, bytes)) blocks.push_back(std::exchange(bytes, {}));
  // Only the bytes are compared, since the copy's times are those at which the blocks were played.
  EXPECT_EQ(blocks, (std::vector<std::string>{"#1F1", "0;\r\n", ""}));
}
