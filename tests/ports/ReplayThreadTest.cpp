// The replay port's receive thread on real capture files: what it feeds,
// pause and continue, refusals, and waiting for a capture that is not there.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "../support/ScratchFolder.h"
#include "PortTestSupport.h"
#include "core/TTerminal.h"
#include "ports/TReplayThread.h"

using namespace std::chrono_literals;

namespace {

// The source flag is handed to the thread as a pointer in the first test and left true.
struct ReplayThreadTest : ::testing::Test {
  ScratchFolder folder{"replay-thread"};
  TTerminal terminal;
  RecordingSink sink;
  std::atomic<bool> source{true};

  void SetUp() override { EnsureCoreApplication(); }

  std::string Write(const std::string& name, const std::string& content) {
    const auto path = folder.Path() / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }
  // Takes the decoder lock because the replay thread decodes into the same store at the same time.
  double Value(int channel) {
    std::lock_guard<std::mutex> lock(terminal.DecoderLock());
    return terminal.Value(channel);
  }
};

}  // namespace

TEST_F(ReplayThreadTest, FeedsTheCaptureToTheEndAndCountsWhatThePanelSends) {
  const std::string path = Write("run.cap",
                                 "# Orvana capture 1 stream\n"
                                 "0\t#1F1\n"
                                 "1000\t0;#2SA\\x42;\n"
                                 "oops\n"
                                 "2000\t#3F\\\\;#3F4;\n");
  TReplayThread thread({path, 0, false}, terminal, &sink, &source);
  ASSERT_TRUE(thread.Open()) << thread.OpenErrorText();
  // Open must succeed before Release lets the thread begin feeding.
  thread.Release();
  // A frame sent during replay is counted by SentFrames.
  thread.Send("#9F1;");
  ASSERT_TRUE(WaitUntil([&] { return thread.Finished(); }));
  EXPECT_EQ(Value(1), 10);
  EXPECT_EQ(Value(3), 4);
  {
    std::lock_guard<std::mutex> lock(terminal.DecoderLock());
    EXPECT_EQ(terminal.Text(2), "AB");
  }
  // The terminal view sees the characters as a serial line's.
  EXPECT_EQ(sink.Log(), "#1F10;#2SAB;#3F\\;#3F4;");
  // The last block's time of 2000 is the end position, hence a fraction of exactly 1.0.
  EXPECT_EQ(thread.PositionMicros(), 2000);
  EXPECT_EQ(thread.Fraction(), 1.0);
  EXPECT_EQ(thread.SkippedLines(), 1u);
  EXPECT_EQ(thread.LastProblem(), "Zeile 4: keine Zeit am Zeilenanfang");
  ASSERT_TRUE(WaitUntil([&] { return thread.SentFrames() == 1; }));
  thread.Stop();
}

TEST_F(ReplayThreadTest, APauseHoldsTheReplayUntilItContinues) {
  const std::string path = Write("run.cap", "# Orvana capture 1 datagram\n0\t#1F1;\n200000\t#1F2;\n");
  TReplayThread thread({path, 1, false}, terminal, nullptr, nullptr);
  ASSERT_TRUE(thread.Open());
  thread.Release();
  ASSERT_TRUE(WaitUntil([&] { return Value(1) == 1; }));
  thread.SetPaused(true);
  // The second block is due 200000 after the first. Sleeping 400 ms would pass it unless the pause
  // holds.
  std::this_thread::sleep_for(400ms);
  EXPECT_EQ(Value(1), 1) << "held past the second block's time";
  EXPECT_FALSE(thread.Finished());
  thread.SetPaused(false);
  ASSERT_TRUE(WaitUntil([&] { return thread.Finished(); }));
  EXPECT_EQ(Value(1), 2);
}

// The time of the last block, which the port's silence is counted from:
// every replayed block notes it, and a replay that is held or has ended is no
// silent device, so its clock is kept fresh.
TEST_F(ReplayThreadTest, ReplayedBlocksAndAHeldOrEndedReplayKeepTheSilenceClockFresh) {
  const std::string path = Write("run.cap", "# Orvana capture 1 datagram\n0\t#1F1;\n300000\t#1F2;\n");
  TReplayThread thread({path, 1, false}, terminal, nullptr, nullptr);
  ASSERT_TRUE(thread.Open());
  thread.Release();
  ASSERT_TRUE(WaitUntil([&] { return Value(1) == 1; }));
  const auto first = thread.LastBlockTime();
  ASSERT_TRUE(WaitUntil([&] { return Value(1) == 2; }));
  // The blocks are 300000 apart, checked against 200 ms to leave room for scheduling.
  EXPECT_GE(thread.LastBlockTime() - first, 200ms) << "the second block is noted";
  ASSERT_TRUE(WaitUntil([&] { return thread.Finished(); }));
  const auto quiet = [&] { return std::chrono::steady_clock::now() - thread.LastBlockTime(); };
  std::this_thread::sleep_for(600ms);
  // 600 ms after the end the silence is still under 400 ms, so an ended replay keeps renewing its
  // block time.
  EXPECT_LT(quiet(), 400ms) << "ended";
  thread.Stop();

  TReplayThread held({path, 1, false}, terminal, nullptr, nullptr);
  ASSERT_TRUE(held.Open());
  // Paused before Release, so the thread is held from its start.
  held.SetPaused(true);
  held.Release();
  std::this_thread::sleep_for(600ms);
  EXPECT_LT(std::chrono::steady_clock::now() - held.LastBlockTime(), 400ms) << "held";
  EXPECT_FALSE(held.Finished());
  held.Stop();
}

TEST_F(ReplayThreadTest, RefusesWhatIsNoCaptureAndNeverWaitsOnAPipe) {
  const std::string recording = Write("record.csv", "sep=;\r\n1;2;\r\n");
  const std::string fifo = (folder.Path() / "pipe.cap").string();
  // A FIFO has no writer here; Open must refuse it rather than block.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::string error;
  };
  for (const Case& c : {Case{recording, "\u201E" + recording + "\u201C ist kein Orvana-Mitschnitt"},
                        Case{fifo, "Mitschnitt \u201E" + fifo + "\u201C ist keine gew\u00F6hnliche Datei."}}) {
    SCOPED_TRACE(c.path);
    TReplayThread thread({c.path, 1, false}, terminal, nullptr, nullptr);
    // Reconnect is set, yet both refusals still fail Open: only a capture that is absent is waited
    // for.
    thread.SetReconnect(true);
    EXPECT_FALSE(thread.Open());
    EXPECT_TRUE(thread.OpenErrorText().starts_with(c.error)) << thread.OpenErrorText();
  }
}

TEST_F(ReplayThreadTest, WithReconnectACaptureThatIsNotThereYetIsWaitedFor) {
  const std::string path = (folder.Path() / "later.cap").string();
  TReplayThread thread({path, 0, false}, terminal, nullptr, nullptr);
  thread.SetReconnect(true);
  // With reconnect, Open succeeds on a missing file and the thread waits for it to appear.
  ASSERT_TRUE(thread.Open());
  thread.Release();
  EXPECT_TRUE(thread.Waiting());
  Write("later.cap", "# Orvana capture 1 datagram\n5\t#1F7;\n");
  ASSERT_TRUE(WaitUntil([&] { return thread.Finished(); }));
  EXPECT_EQ(Value(1), 7);
  EXPECT_FALSE(thread.Waiting());

  TReplayThread without({(folder.Path() / "missing.cap").string(), 0, false}, terminal, nullptr, nullptr);
  // Without reconnect a missing capture fails Open at once.
  EXPECT_FALSE(without.Open());
}
