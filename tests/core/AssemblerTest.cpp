#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "CoreTestSupport.h"
#include "core/TDatagramAssembler.h"
#include "core/TStreamAssembler.h"

namespace {

// Records every frame the decoder saw, through a dependent on channels 1 and 2
// and the text of the frames in the terminal sink.
struct StreamFixture : ::testing::Test {
  TTerminal terminal;
  RecordingTerminalSink sink;
  std::atomic<bool> source{true};
  RecordingDependent dependent;

  void SetUp() override { terminal.AddDependent(1, &dependent); }

  std::vector<std::string> Frames() const {
    std::vector<std::string> out;
    for (const auto& c : sink.commands) out.push_back(c.first);
    return out;
  }

  void Stream(const std::string& input) {
    TStreamAssembler assembler(terminal, &sink, &source);
    std::size_t pos = 0;
    auto read = [&]() -> int { return pos < input.size() ? static_cast<unsigned char>(input[pos++]) : -1; };
    while (assembler.RunPass(read)) {}
  }
};

}  // namespace

TEST_F(StreamFixture, JunkBeforeHashOnlyReachesTheLog) {
  Stream("xx#1F10;yy#2F3;");
  EXPECT_EQ(Frames(), (std::vector<std::string>{"'#1F10;'", "'#2F3;'"}));
  EXPECT_EQ(sink.log, "xx#1F10;yy#2F3;");
  EXPECT_TRUE(sink.commands[0].second);   // channel 1 has a dependent
  EXPECT_FALSE(sink.commands[1].second);  // channel 2 has none
  EXPECT_DOUBLE_EQ(terminal.Value(1), 10);
  EXPECT_DOUBLE_EQ(terminal.Value(2), 3);
}

TEST_F(StreamFixture, CarriageReturnBecomesBlankAndFrameIsRejected) {
  Stream("#1F1\r0;");
  EXPECT_EQ(Frames(), (std::vector<std::string>{"'#1F1 0;'"}));
  EXPECT_FALSE(sink.commands[0].second);
  EXPECT_EQ(sink.log, "#1F1 0;");
  EXPECT_DOUBLE_EQ(terminal.Value(1), 0);
}

TEST_F(StreamFixture, OverlongFrameIsCutAndTheRestSearchedAgain) {
  const std::string junk = "#" + std::string(299, 'a');
  Stream(junk + "#1F4;");
  ASSERT_EQ(sink.commands.size(), 2u);
  EXPECT_EQ(sink.commands[0].first, "'" + junk.substr(0, 255) + "'");
  EXPECT_FALSE(sink.commands[0].second);
  EXPECT_EQ(sink.commands[1].first, "'#1F4;'");
  EXPECT_DOUBLE_EQ(terminal.Value(1), 4);
}

TEST_F(StreamFixture, HashInsideFrameIsPayload) {
  Stream("#1F#2F5;");
  EXPECT_EQ(Frames(), (std::vector<std::string>{"'#1F#2F5;'"}));
  EXPECT_DOUBLE_EQ(terminal.Value(2), 0);
  EXPECT_EQ(dependent.calculations, 0);
}

TEST_F(StreamFixture, NotTerminalSourceFeedsNoView) {
  source = false;
  Stream("ab#1F7;");
  EXPECT_TRUE(sink.log.empty());
  EXPECT_TRUE(sink.commands.empty());
  EXPECT_DOUBLE_EQ(terminal.Value(1), 7);
}

TEST_F(StreamFixture, StopDiscardsPartialFrame) {
  Stream("#1F7");
  EXPECT_TRUE(sink.commands.empty());
  Stream(";#1F8;");  // a fresh pass hunts for "#" again
  EXPECT_EQ(Frames(), (std::vector<std::string>{"'#1F8;'"}));
}

TEST_F(StreamFixture, DatagramsCarryWholeFramesOnly) {
  TDatagramAssembler assembler(terminal, &sink, &source);
  const std::string two = "#1F1;#2F2;";
  assembler.Feed(two.data(), two.size());
  const std::string cut = "#1F1";
  assembler.Feed(cut.data(), cut.size());
  const std::string rest = "0;";
  assembler.Feed(rest.data(), rest.size());
  const std::string none = "hello\n";
  assembler.Feed(none.data(), none.size());
  EXPECT_EQ(Frames(), (std::vector<std::string>{"'#1F1;'", "'#2F2;'"}));
  EXPECT_DOUBLE_EQ(terminal.Value(1), 1);
  EXPECT_DOUBLE_EQ(terminal.Value(2), 2);
  EXPECT_EQ(sink.log, "#1F1;#2F2;\\#1F1\\0;\\hello \\");
}

TEST_F(StreamFixture, DatagramTextBetweenFramesAndOverlongFrame) {
  TDatagramAssembler assembler(terminal, &sink, &source);
  const std::string datagram = "a#1F3;b\tc#" + std::string(300, 'z') + ";#2F9;";
  assembler.Feed(datagram.data(), datagram.size());
  ASSERT_EQ(sink.commands.size(), 3u);
  EXPECT_EQ(sink.commands[0].first, "'#1F3;'");
  EXPECT_EQ(sink.commands[1].first, "'#" + std::string(254, 'z') + "'");
  EXPECT_FALSE(sink.commands[1].second);
  EXPECT_EQ(sink.commands[2].first, "'#2F9;'");
  std::string mapped = datagram;
  mapped[mapped.find('\t')] = ' ';
  EXPECT_EQ(sink.log, mapped + "\\");
}

namespace {

// Detects two recalculations running at the same time.
struct OverlapDetector : TChannelDependent {
  std::atomic<int> inside{0};
  std::atomic<bool> overlapped{false};
  long calls = 0;  // guarded by the decoder lock
  void Calculate(const TTerminal&) override {
    if (inside.fetch_add(1) != 0) overlapped = true;
    ++calls;
    std::this_thread::yield();
    inside.fetch_sub(1);
  }
  void UpdateText(const TTerminal& t) override { Calculate(t); }
};

}  // namespace

TEST(Assemblers, TwoThreadsNeverRecalculateAtOnce) {
  TTerminal terminal;
  OverlapDetector detector;
  terminal.AddDependent(1, &detector);
  terminal.AddDependent(2, &detector);
  constexpr int kFrames = 20000;
  std::thread serial([&] {
    TStreamAssembler assembler(terminal, nullptr, nullptr);
    const std::string frame = "junk#1F12,3;";
    for (int i = 0; i < kFrames; ++i)
      for (char c : frame) assembler.Push(c);
  });
  std::thread udp([&] {
    TDatagramAssembler assembler(terminal, nullptr, nullptr);
    const std::string datagram = "#2F1;#2SText;";
    for (int i = 0; i < kFrames / 2; ++i) assembler.Feed(datagram.data(), datagram.size());
  });
  serial.join();
  udp.join();
  EXPECT_FALSE(detector.overlapped.load());
  EXPECT_EQ(detector.calls, 2L * kFrames);
}
