/*
 * Tests the capture writer end to end: blocks go in through Add or AddBatch, a background writer
 * puts them in the file, and ReadBlocks reads them back with the capture reader. Start names the
 * file, the kind and the comment lines, and Stop ends the writing. Stop returns false when the
 * file could not be opened or fully written, after which Written, Lost, Failed, OpenFailed and
 * Error tell what happened. Every test checks that each added block is either in the file or
 * counted as lost.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/FileSizeLimit.h"
#include "../support/ScratchFolder.h"
#include "core/TCaptureReader.h"
#include "core/TCaptureWriter.h"

namespace {

// Reads the whole file as raw bytes, so NUL, CR and high bytes survive.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

struct Block {
  std::int64_t micros;
  std::string bytes;
};

// Returns the blocks in file order; a failed Open is a test failure yet still yields an empty
// list, so the callers' size checks fail as well; skipped, when given, receives the number of
// lines the reader could not parse.
std::vector<Block> ReadBlocks(const std::filesystem::path& path, std::uint64_t* skipped = nullptr) {
  TCaptureReader reader;
  std::vector<Block> blocks;
  if (!reader.Open(path.string())) {
    ADD_FAILURE() << reader.Error();
    return blocks;
  }
  Block block;
  while (reader.Next(block.micros, block.bytes)) {
    blocks.push_back(block);
    // Cleared after each copy, so every Next starts from an empty string.
    block.bytes.clear();
  }
  if (skipped != nullptr) *skipped = reader.SkippedLines();
  return blocks;
}

}  // namespace

TEST(CaptureWriter, WritesEveryBlockAsReceivedAfterTheFirstLineAndTheComments) {
  ScratchFolder folder("capture-writer");
  const auto path = folder.Path() / "run.cap";
  // Leftover text shows that Start empties an existing file rather than appending to it.
  std::ofstream(path) << "an old capture that a new one empties\n";
  // Blocks that need escaping: an empty one, a backslash, CR LF, a NUL, 0x7F, 0xFF and a tab; the
  // explicit length of 8 keeps the embedded NUL.
  std::vector<std::string> sent = {"#1F10;", "", std::string("a\\b\r\n\0\x7F\xFF", 8), "#2S\ttext;"};
  TCaptureWriter writer;
  // The second comment holds a newline, which the header shows replaced by a space so the comment
  // stays on one line.
  writer.Start(path.string(), TCaptureKind::Datagram, {"2025-03-01 14:02:11", "UDP 127.0.0.1:15005\nnext"});
  // From another thread, as a receive thread adds them: one at a time, then
  // a batch received at one moment.
  std::thread receiver([&] {
    writer.Add(sent[0].data(), sent[0].size());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::vector<std::string_view> batch(sent.begin() + 1, sent.end());
    // AddBatch stamps every block of the batch with the same time, which the last check relies on.
    writer.AddBatch(batch.data(), batch.size());
  });
  receiver.join();
  EXPECT_TRUE(writer.Stop()) << writer.Error();
  EXPECT_EQ(writer.Written(), 4u);
  EXPECT_EQ(writer.Lost(), 0u);

  const std::string text = FileText(path);
  // The header is the kind line followed by each comment on its own # line, before any block.
  EXPECT_TRUE(text.starts_with("# Orvana capture 1 datagram\n# 2025-03-01 14:02:11\n# UDP 127.0.0.1:15005 next\n"))
      << text;
  const std::vector<Block> blocks = ReadBlocks(path);
  ASSERT_EQ(blocks.size(), sent.size());
  for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(blocks[i].bytes, sent[i]) << i;
  EXPECT_GE(blocks[1].micros - blocks[0].micros, 20000);  // the pause between the two
  EXPECT_EQ(blocks[1].micros, blocks[3].micros);          // one batch, one moment
}

// A burst fills many chunks at once (each block of the batch is as long as a
// block may be, one chunk each, added under one acquisition of the queue's
// lock); once the writer has caught up it gives all but a few back.
TEST(CaptureWriter, GivesTheMemoryOfABurstBackOnceItCaughtUp) {
  ScratchFolder folder("capture-burst");
  const auto path = folder.Path() / "run.cap";
  constexpr std::size_t kBlocks = 24;
  const std::string block(TCaptureWriter::kMaxBlock, 'x');
  const std::vector<std::string_view> batch(kBlocks, block);
  TCaptureWriter writer;
  writer.Start(path.string(), TCaptureKind::Datagram, {});
  writer.AddBatch(batch.data(), batch.size());
  // The writer works in the background, so the test polls; one deadline bounds both waits below.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (writer.Written() < kBlocks && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(writer.Written(), kBlocks);
  // The writer gives the chunks back after it returned the last ones.
  while (writer.HeldBytes() > TCaptureWriter::kKeptChunks * TCaptureWriter::kChunkBytes &&
         std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Proves the burst's extra chunks were released and do not stay held for the writer's lifetime.
  EXPECT_LE(writer.HeldBytes(), TCaptureWriter::kKeptChunks * TCaptureWriter::kChunkBytes);
  EXPECT_TRUE(writer.Stop()) << writer.Error();
  EXPECT_EQ(writer.Lost(), 0u);
  EXPECT_EQ(ReadBlocks(path).size(), kBlocks);
}

TEST(CaptureWriter, RefusesAPipeOrAFolderWithoutWaitingAndCountsWhatItCouldNotWrite) {
  ScratchFolder folder("capture-refused");
  const auto fifo = folder.Path() / "pipe.cap";
  // A named pipe; a plain open for writing would block until some reader opened it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Both a pipe and a directory must be refused.
  for (const auto& path : {fifo, folder.Path()}) {
    SCOPED_TRACE(path.string());
    TCaptureWriter writer;
    writer.Start(path.string(), TCaptureKind::Stream, {});
    writer.Add("#1F1;", 5);
    // Stop must return even though the file never opened, reporting failure.
    EXPECT_FALSE(writer.Stop());  // returns at all: the pipe was not waited for
    EXPECT_TRUE(writer.OpenFailed());
    EXPECT_FALSE(writer.Error().empty());
    // The block added after a failed start is not written but counted in Lost.
    EXPECT_EQ(writer.Lost(), 1u);
    EXPECT_EQ(writer.Written(), 0u);
  }
}

TEST(CaptureWriter, OnAFullDiskKeepsWholeLinesAndCountsEveryOtherBlockAsLost) {
  ScratchFolder folder("capture-full");
  const auto path = folder.Path() / "run.cap";
  constexpr int kBlocks = 2000;
  const std::string block(300, '#');
  TCaptureWriter writer;
  {
    // Caps the file at 100000 bytes while in scope; 2000 blocks of 300 bytes need far more.
    FileSizeLimit limit(100 * 1000);
    writer.Start(path.string(), TCaptureKind::Stream, {"a comment"});
    for (int i = 0; i < kBlocks; ++i) {
      writer.Add(block.data(), block.size());
      // Short pauses let the writer drain the queue, so some blocks reach the file before the
      // limit is hit.
      if (i % 100 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Stop runs inside the scope, so all writing happens under the limit and the readback below
    // does not.
    EXPECT_FALSE(writer.Stop());
  }
  EXPECT_TRUE(writer.Failed());
  EXPECT_FALSE(writer.OpenFailed());
  EXPECT_GT(writer.Written(), 0u);
  // Each block is accounted for exactly once: written in full or lost.
  EXPECT_EQ(writer.Written() + writer.Lost(), static_cast<std::uint64_t>(kBlocks));
  std::uint64_t skipped = 0;
  const std::vector<Block> blocks = ReadBlocks(path, &skipped);
  EXPECT_EQ(blocks.size(), writer.Written());
  EXPECT_EQ(skipped, 0u);  // no cut line
  // The file ends on a newline, so no partial line was left behind.
  EXPECT_EQ(FileText(path).back(), '\n');
}

TEST(CaptureWriter, ABlockTooLongForTheQueueIsCountedAsLost) {
  ScratchFolder folder("capture-long");
  const auto path = folder.Path() / "run.cap";
  const std::string longest(TCaptureWriter::kMaxBlock, 'x');
  const std::string tooLong(TCaptureWriter::kMaxBlock + 1, 'x');
  TCaptureWriter writer;
  writer.Start(path.string(), TCaptureKind::Datagram, {});
  writer.Add(tooLong.data(), tooLong.size());
  writer.Add(longest.data(), longest.size());
  // A lost over-long block does not make Stop fail, and the longest allowed block still fits.
  EXPECT_TRUE(writer.Stop());
  EXPECT_EQ(writer.Lost(), 1u);
  const std::vector<Block> blocks = ReadBlocks(path);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].bytes, longest);
}

TEST(CaptureWriter, UnderPressureEveryBlockIsEitherInTheFileInOrderOrCounted) {
  ScratchFolder folder("capture-pressure");
  const auto path = folder.Path() / "run.cap";
  constexpr int kBlocks = 20000;
  TCaptureWriter writer;
  writer.Start(path.string(), TCaptureKind::Datagram, {});
  // Each datagram starts with its index; the rest is semicolons.
  std::string datagram(1400, ';');
  for (int i = 0; i < kBlocks; ++i) {
    const std::string number = std::to_string(i);
    // i only grows, so its digit count never shrinks and no stale digit of an earlier index
    // remains.
    datagram.replace(0, number.size(), number);
    writer.Add(datagram.data(), datagram.size());
  }
  EXPECT_TRUE(writer.Stop()) << writer.Error();
  // With no pauses the queue may overflow; any block that did not fit must be counted as lost.
  EXPECT_EQ(writer.Written() + writer.Lost(), static_cast<std::uint64_t>(kBlocks));
  const std::vector<Block> blocks = ReadBlocks(path);
  ASSERT_EQ(blocks.size(), writer.Written());
  int last = -1;
  for (const Block& b : blocks) {
    // stoi reads the leading digits and stops at the first semicolon.
    const int number = std::stoi(b.bytes);
    // Strictly rising numbers prove both file order and that no block was written twice.
    EXPECT_GT(number, last);
    last = number;
  }
}
