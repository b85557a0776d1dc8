/*
 * Checks how the stream and datagram assemblers cut raw input into "#…;" frames, hand each frame
 * to a TTerminal that stores the channel value and calls the dependents registered for that
 * channel, and report the raw text and each frame to an optional sink. StreamFixture drives a
 * stream assembler pass by pass from a string, and the datagram tests feed whole datagrams. The
 * later tests check that two assemblers sharing one terminal never recalculate at the same time,
 * that a stream decodes the same however its reads are cut, and that a batch of datagrams decodes
 * like the same datagrams fed one at a time.
 */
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
  // When false, the assemblers still decode values but give the sink neither log text nor frames,
  // as NotTerminalSourceFeedsNoView expects.
  std::atomic<bool> source{true};
  RecordingDependent dependent;

  // Only channel 1 gets the dependent, so a frame's acceptance flag in the sink is true only for a
  // channel 1 frame, and false for channel 2 even though its value is stored.
  void SetUp() override { terminal.AddDependent(1, &dependent); }

  // Keeps only the quoted frame text of each sink entry and drops its acceptance flag.
  std::vector<std::string> Frames() const {
    std::vector<std::string> out;
    for (const auto& c : sink.commands) out.push_back(c.first);
    return out;
  }

  // Each call builds a fresh assembler, so a frame left open by an earlier call is lost. The read
  // lambda returns each byte as unsigned, 0 to 255, so a 0xFF byte is not taken for the -1 that
  // ends the input, and RunPass is repeated until it returns false.
  void Stream(const std::string& input) {
    TStreamAssembler assembler(terminal, &sink, &source);
    std::size_t pos = 0;
    auto read = [&]() -> int { return pos < input.size() ? static_cast<unsigned char>(input[pos++]) : -1; };
    while (assembler.RunPass(read)) {}
  }
};

}  // namespace

TEST_F(StreamFixture, JunkBeforeHashOnlyReachesTheLog) {
  // Text before a "#" goes only to the log, while the log still holds every byte read.
  Stream("xx#1F10;yy#2F3;");
  EXPECT_EQ(Frames(), (std::vector<std::string>{"'#1F10;'", "'#2F3;'"}));
  EXPECT_EQ(sink.log, "xx#1F10;yy#2F3;");
  EXPECT_TRUE(sink.commands[0].second);   // channel 1 has a dependent
  EXPECT_FALSE(sink.commands[1].second);  // channel 2 has none
  EXPECT_DOUBLE_EQ(terminal.Value(1), 10);
  EXPECT_DOUBLE_EQ(terminal.Value(2), 3);
}

TEST_F(StreamFixture, CarriageReturnBecomesBlankAndFrameIsRejected) {
  // Inside a frame a carriage return is shown as a blank and the frame is refused, so channel 1
  // keeps 0.
  Stream("#1F1\r0;");
  EXPECT_EQ(Frames(), (std::vector<std::string>{"'#1F1 0;'"}));
  EXPECT_FALSE(sink.commands[0].second);
  EXPECT_EQ(sink.log, "#1F1 0;");
  EXPECT_DOUBLE_EQ(terminal.Value(1), 0);
}

TEST_F(StreamFixture, OverlongFrameIsCutAndTheRestSearchedAgain) {
  // A "#" and 299 further characters give 300 without a ";": the frame is cut at 255 characters
  // and refused, and the search for "#" goes on in the remaining 45 characters until it finds
  // "#1F4;".
  const std::string junk = "#" + std::string(299, 'a');
  Stream(junk + "#1F4;");
  ASSERT_EQ(sink.commands.size(), 2u);
  EXPECT_EQ(sink.commands[0].first, "'" + junk.substr(0, 255) + "'");
  EXPECT_FALSE(sink.commands[0].second);
  EXPECT_EQ(sink.commands[1].first, "'#1F4;'");
  EXPECT_DOUBLE_EQ(terminal.Value(1), 4);
}

TEST_F(StreamFixture, HashInsideFrameIsPayload) {
  // A second "#" does not start a new frame: the whole "#1F#2F5;" is one refused frame, so channel
  // 2 stays 0 and the channel 1 dependent is never run.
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

// After "#1F7" the frame is still open when the input ends; the fresh assembler in the second call
// skips ";" because it hunts for "#" first.
TEST_F(StreamFixture, StopDiscardsPartialFrame) {
  Stream("#1F7");
  EXPECT_TRUE(sink.commands.empty());
  Stream(";#1F8;");  // a fresh pass hunts for "#" again
  EXPECT_EQ(Frames(), (std::vector<std::string>{"'#1F8;'"}));
}

// Partial frames do not carry over between datagrams: "#1F1" and "0;" are never joined, so channel
// 1 keeps the 1 from the first datagram. The log ends every datagram with a backslash and shows
// the newline as a blank.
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
  // The 300 "z" are cut after the "#" and 254 of them, 255 characters in all; the frame is
  // refused, and the search goes on to find "#2F9;" in the same datagram.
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
  // Counts the callers that are inside Calculate at the moment; any count above zero on entry
  // means two recalculations overlapped.
  std::atomic<int> inside{0};
  std::atomic<bool> overlapped{false};
  // Not atomic, so the exact total checked at the end holds only if the terminal runs its
  // dependents one at a time.
  long calls = 0;  // guarded by the decoder lock
  void Calculate(const TTerminal&) override {
    if (inside.fetch_add(1) != 0) overlapped = true;
    ++calls;
    std::this_thread::yield();
    inside.fetch_sub(1);
  }
  // Text frames go through the same overlap check as value frames.
  void UpdateText(const TTerminal& t) override { Calculate(t); }
};

}  // namespace

// Both assemblers run with a null sink and source on one terminal. The serial thread sends 20000
// channel 1 frames, and the UDP thread sends 10000 datagrams with one value frame and one text
// frame on channel 2, which makes 20000 more calls. That gives 40000, or 2 * kFrames, calls in
// all.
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

namespace {

// Every frame that reached a dependent, as "channel:value" or "channel:text",
// in decoding order; one logging dependent per channel.
struct DecodeLog {
  struct Entry : TChannelDependent {
    DecodeLog* log = nullptr;
    int channel = 0;
    void Calculate(const TTerminal& t) override {
      // std::to_string writes a double with six decimals, so 12.3 is logged as "1:12.300000".
      log->lines.push_back(std::to_string(channel) + ":" + std::to_string(t.Value(channel)));
    }
    void UpdateText(const TTerminal& t) override {
      log->lines.push_back(std::to_string(channel) + ":'" + t.Text(channel));
    }
  };
  TTerminal terminal;
  // One entry per channel with index 0 left unused; the vector is sized once here and never grows,
  // so the addresses given to AddDependent stay valid.
  std::vector<Entry> entries{TTerminal::kChannelCount};
  std::vector<std::string> lines;
  DecodeLog() {
    for (int c = 1; c < TTerminal::kChannelCount; ++c) {
      entries[static_cast<std::size_t>(c)].log = this;
      entries[static_cast<std::size_t>(c)].channel = c;
      terminal.AddDependent(c, &entries[static_cast<std::size_t>(c)]);
    }
  }
};

// Inputs whose cutting has edges: junk, control characters inside and outside
// frames, a "#" inside a frame, a frame of exactly 255 characters, overlong
// frames, text frames and a frame left open at the end.
const std::vector<std::string>& EdgeInputs() {
  // "#7S" with 251 "q" and ";" is exactly 255 characters, and with 252 "q" it is one character
  // over. The last input leaves "#5F1" open at its end.
  static const std::vector<std::string> inputs = {
      "xx#1F10;yy#2F3;",
      "#1F1\r0;#2F2,5;\n#3Sa\tb;",
      "#1F#2F5;#4F-0,125;",
      "#7S" + std::string(251, 'q') + ";#8F1;",
      "#7S" + std::string(252, 'q') + ";#8F2;",
      "#" + std::string(299, 'a') + "#1F4;#9F1E3;",
      "#12SText mit Leer;#999F+7.5;#0F1;#1000F1;#1f2;",
      "no frame at all\x01\x02",
      "#5F12,3;#5F12,4;#5F1",
  };
  return inputs;
}

}  // namespace

// Push byte by byte is the reference. Feed keeps its state from one call to the next, so every
// split into two reads, and reads of one byte each, must log the same frames and count the same
// number of decoded frames.
TEST(Assemblers, WholeReadsDecodeAsByteByByte) {
  for (const std::string& input : EdgeInputs()) {
    DecodeLog expected;
    TStreamAssembler bytes(expected.terminal, nullptr, nullptr);
    for (char c : input) bytes.Push(c);
    // Every cut of the input into two reads, and a read of one byte each.
    for (std::size_t cut = 0; cut <= input.size(); ++cut) {
      SCOPED_TRACE(input.substr(0, 40) + " cut at " + std::to_string(cut));
      DecodeLog actual;
      TStreamAssembler reads(actual.terminal, nullptr, nullptr);
      reads.Feed(input.data(), cut);
      reads.Feed(input.data() + cut, input.size() - cut);
      EXPECT_EQ(actual.lines, expected.lines);
      EXPECT_EQ(reads.FramesDecoded(), bytes.FramesDecoded());
    }
    DecodeLog single;
    TStreamAssembler reads(single.terminal, nullptr, nullptr);
    for (char c : input) reads.Feed(&c, 1);
    EXPECT_EQ(single.lines, expected.lines);
    // A frame left open by one read is finished by the next.
    reads.Feed(";", 1);
    bytes.Push(';');
    // For the last input the closing ";" completes "#5F1" on both assemblers, so their counts are
    // compared once more after that.
    EXPECT_EQ(reads.FramesDecoded(), bytes.FramesDecoded());
  }
}

// Each edge input is one datagram, fed singly to one assembler and as a single batch to the other.
TEST(Assemblers, DatagramBatchesDecodeAsSingleDatagrams) {
  std::vector<std::string_view> batch;
  DecodeLog expected;
  TDatagramAssembler single(expected.terminal, nullptr, nullptr);
  for (const std::string& input : EdgeInputs()) {
    single.Feed(input.data(), input.size());
    batch.emplace_back(input);
  }
  DecodeLog actual;
  TDatagramAssembler batched(actual.terminal, nullptr, nullptr);
  batched.FeedBatch(batch.data(), batch.size());
  EXPECT_EQ(actual.lines, expected.lines);
  // Keeps the comparison from passing merely because both logs are empty.
  EXPECT_FALSE(expected.lines.empty());
}
