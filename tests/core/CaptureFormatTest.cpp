/*
 * Checks the text format of captures: each block of received bytes becomes one line with its time
 * in microseconds, a tab and the bytes with escapes, under a first line that names the format
 * version and the kind, stream or datagram. ParseCaptureLine sorts a line into a block, a line to
 * skip or a malformed line with a German reason. TCaptureReader opens a file or in-memory text,
 * checks the first line, returns the blocks one by one through Next, and reports each malformed
 * line with its line number to a handler it sets. The reader tests also cover refusals of files
 * that are not captures, of missing files and of FIFOs.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "../support/ScratchFolder.h"
#include "core/CaptureFormat.h"
#include "core/TCaptureReader.h"

namespace {

std::string Line(std::int64_t micros, const std::string& bytes) {
  std::string out;
  // Appends to an empty string, so the result is exactly one capture line with its newline.
  AppendCaptureLine(out, micros, bytes.data(), bytes.size());
  return out;
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
  // Binary mode writes "\r\n" as given, so the CRLF cases reach the reader unchanged.
  std::ofstream(path, std::ios::binary) << content;
}

struct ReadBack {
  std::vector<std::pair<std::int64_t, std::string>> blocks;
  std::vector<TCaptureProblem> problems;
};

ReadBack ReadAll(TCaptureReader& reader) {
  ReadBack back;
  // The handler is set before the first read so that every problem is collected, and the bytes are
  // cleared after each block so that each recorded block holds only its own bytes.
  reader.SetProblemHandler([&](const TCaptureProblem& p) { back.problems.push_back(p); });
  std::int64_t micros = 0;
  std::string bytes;
  while (reader.Next(micros, bytes)) {
    back.blocks.emplace_back(micros, bytes);
    bytes.clear();
  }
  return back;
}

}  // namespace

// Only a backslash, which becomes "\\", and bytes below 0x20 or equal to 0x7F, which become "\x"
// and two upper-case hex digits, are escaped. A literal "\x41" in the data is written with a
// doubled backslash so it reads back as those four characters.
TEST(CaptureFormat, BlockLinesEscapeBackslashAndControlBytesOnly) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"plain frame", "#1F10;", "1520\t#1F10;\n"},
      {"empty block", "", "1520\t\n"},
      {"backslash", "a\\b", "1520\ta\\\\b\n"},
      {"line ends", "#2F3;\r\n", "1520\t#2F3;\\x0D\\x0A\n"},
      {"tab, NUL and DEL", std::string("\t\0\x7F", 3), "1520\t\\x09\\x00\\x7F\n"},
      {"bytes above 0x7F stay", "\xC3\xA4\xFF", "1520\t\xC3\xA4\xFF\n"},
      {"escape look-alike", "\\x41", "1520\t\\\\x41\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Line(1520, c.bytes), c.line);
  }
}

TEST(CaptureFormat, EveryByteValueSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // A 15-digit time and all 256 byte values must come out as one line, since every newline in the
  // data is escaped.
  const std::string line = Line(123456789012345, all);
  ASSERT_EQ(line.back(), '\n');
  EXPECT_EQ(line.find('\n'), line.size() - 1);  // one line, whatever the bytes
  std::int64_t micros = 0;
  // Preset to show that the parser appends to the bytes it is given.
  std::string bytes = "kept";
  std::string reason;
  ASSERT_EQ(ParseCaptureLine(std::string_view(line).substr(0, line.size() - 1), micros, bytes, reason),
            TCaptureLine::Block);
  EXPECT_EQ(micros, 123456789012345);
  EXPECT_EQ(bytes, "kept" + all);  // appended
}

TEST(CaptureFormat, LinesReadAsBlocksCommentsOrFaults) {
  struct Case {
    const char* line;
    TCaptureLine outcome;
    std::string bytes;  // the block, or the reason of a fault
  };
  // Cases run from a trailing "\r" and lower-case hex, both accepted, through empty and "#" lines
  // that are skipped, to faults. 1234567890123456789 still fits in int64 but is expected to be
  // refused as too large, and a raw tab or DEL inside the data is a fault.
  const std::vector<Case> cases = {
      {"7\t#1F1;", TCaptureLine::Block, "#1F1;"},
      {"7\t#1F1;\r", TCaptureLine::Block, "#1F1;"},    // a CRLF file
      {"7\t\\x0d\\x0A", TCaptureLine::Block, "\r\n"},  // lower-case hex read too
      {"0\t", TCaptureLine::Block, ""},
      {"", TCaptureLine::Skip, ""},
      {"\r", TCaptureLine::Skip, ""},
      {"# started 2025-03-01", TCaptureLine::Skip, ""},
      {"abc\t#1F1;", TCaptureLine::Malformed, "keine Zeit am Zeilenanfang"},
      {"-5\t#1F1;", TCaptureLine::Malformed, "keine Zeit am Zeilenanfang"},
      {"12 #1F1;", TCaptureLine::Malformed, "kein Tabulator nach der Zeit"},
      {"12", TCaptureLine::Malformed, "kein Tabulator nach der Zeit"},
      {"1234567890123456789\t#1F1;", TCaptureLine::Malformed, "Zeit zu groß"},
      {"12\t#1F1\\q;", TCaptureLine::Malformed, "ungültige Maskierung nach \\"},
      {"12\t#1F1;\\x4", TCaptureLine::Malformed, "ungültige Maskierung nach \\"},
      {"12\t#1F1;\\xG1", TCaptureLine::Malformed, "ungültige Maskierung nach \\"},
      {"12\t#1F1;\\", TCaptureLine::Malformed, "ungültige Maskierung nach \\"},
      {"12\t#1F\t1;", TCaptureLine::Malformed, "Steuerzeichen ohne Maskierung"},
      {"12\t#1F1;\x7F", TCaptureLine::Malformed, "Steuerzeichen ohne Maskierung"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Set to -1 so the check below sees that the parser really wrote the time.
    std::int64_t micros = -1;
    std::string bytes;
    std::string reason;
    const TCaptureLine outcome = ParseCaptureLine(c.line, micros, bytes, reason);
    EXPECT_EQ(outcome, c.outcome);
    if (c.outcome == TCaptureLine::Block) {
      EXPECT_EQ(bytes, c.bytes);
      EXPECT_GE(micros, 0);
    }
    if (c.outcome == TCaptureLine::Malformed) {
      EXPECT_EQ(reason, c.bytes);
      EXPECT_EQ(bytes, "");  // nothing of a faulty line is kept
    }
  }
}

// The first line must match exactly apart from a trailing "\r": a version 2, a capital "S", a
// trailing blank or a missing kind are all refused.
TEST(CaptureFormat, OnlyTheTwoFirstLinesOfVersionOneAreCaptures) {
  EXPECT_EQ(CaptureHeader(TCaptureKind::Stream), "# Orvana capture 1 stream");
  EXPECT_EQ(CaptureHeader(TCaptureKind::Datagram), "# Orvana capture 1 datagram");
  EXPECT_EQ(ParseCaptureHeader("# Orvana capture 1 stream"), TCaptureKind::Stream);
  EXPECT_EQ(ParseCaptureHeader("# Orvana capture 1 datagram\r"), TCaptureKind::Datagram);
  for (const char* other : {"# Orvana capture 2 stream", "# Orvana capture 1 Stream", "# Orvana capture 1 stream ",
                            "# Orvana capture 1", "sep=;", ""})
    EXPECT_FALSE(ParseCaptureHeader(other).has_value()) << other;
}

TEST(CaptureReader, ReadsBlocksAndReportsEachMalformedLineWithItsNumber) {
  ScratchFolder folder("capture-reader");
  const auto path = folder.Path() / "run.cap";
  WriteFile(path,
            "# Orvana capture 1 stream\n"   // 1
            "# 2025-03-01 14:02:11 COM5\n"  // 2
            "100\t#1F1\n"                   // 3
            "\n"                            // 4
            "250\t0;#2S\\\\x\\x0A;\r\n"     // 5
            "oops\n"                        // 6
            "300\t#3F1\\x\n"                // 7
            "400\t#3F2;");                  // 8, no LF at the end
  TCaptureReader reader;
  ASSERT_TRUE(reader.Open(path.string())) << reader.Error();
  EXPECT_EQ(reader.Kind(), TCaptureKind::Stream);
  const ReadBack back = ReadAll(reader);
  const std::vector<std::pair<std::int64_t, std::string>> blocks = {
      {100, "#1F1"}, {250, "0;#2S\\x\n;"}, {400, "#3F2;"}};
  EXPECT_EQ(back.blocks, blocks);
  ASSERT_EQ(back.problems.size(), 2u);
  EXPECT_EQ(back.problems[0].Line, 6u);
  EXPECT_EQ(back.problems[0].Reason, "keine Zeit am Zeilenanfang");
  EXPECT_EQ(back.problems[1].Line, 7u);
  EXPECT_EQ(back.problems[1].Reason, "ungültige Maskierung nach \\");
  EXPECT_EQ(reader.SkippedLines(), 2u);
  EXPECT_FALSE(reader.Failed());
  EXPECT_EQ(reader.Offset(), reader.Size());

  // After Rewind the same blocks come again, with no need to open the file anew.
  ASSERT_TRUE(reader.Rewind());
  EXPECT_EQ(ReadAll(reader).blocks, blocks);
}

TEST(CaptureReader, RefusesWhatIsNoCaptureWithAGermanReason) {
  ScratchFolder folder("capture-refuse");
  const std::string expected =
      " (erwartet wird die erste Zeile \u201E# Orvana capture 1 stream\u201C oder \u201E# Orvana capture 1 "
      "datagram\u201C).";
  struct Case {
    const char* name;
    std::string content;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"recording.csv", "sep=;\r\n--- 01.03.2025 ---\r\n1;12,3;\r\n",
       "\u201Erecording.csv\u201C ist kein Orvana-Mitschnitt" + expected},
      {"empty.cap", "", "\u201Eempty.cap\u201C ist kein Orvana-Mitschnitt" + expected},
      {"future.cap", "# Orvana capture 2 stream\n1\tx\n",
       "Mitschnitt \u201Efuture.cap\u201C hat ein unbekanntes Format" + expected},
      {"long.cap", std::string(5000, '#') + "\n", "\u201Elong.cap\u201C ist kein Orvana-Mitschnitt" + expected},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = folder.Path() / c.name;
    WriteFile(path, c.content);
    TCaptureReader reader;
    EXPECT_FALSE(reader.Open(path.string()));
    // Messages name the file as it was given.
    std::string error = reader.Error();
    // The path of the scratch folder is cut out of the message so the expected text does not
    // depend on where the folder lies.
    const std::string prefix = folder.Path().string() + "/";
    if (const auto at = error.find(prefix); at != std::string::npos) error.erase(at, prefix.size());
    EXPECT_EQ(error, c.error);
    // A refusal of the content carries error code 0, while a failed open carries the errno, as the
    // next test expects.
    EXPECT_EQ(reader.ErrorCode(), 0);
  }
}

TEST(CaptureReader, RefusesMissingFilesAndFifosWithoutWaiting) {
  ScratchFolder folder("capture-fifo");
  TCaptureReader reader;
  EXPECT_FALSE(reader.Open((folder.Path() / "missing.cap").string()));
  EXPECT_EQ(reader.ErrorCode(), ENOENT);
  EXPECT_NE(reader.Error().find("kann nicht geöffnet werden"), std::string::npos) << reader.Error();

  // A pipe nobody writes to: an ordinary open would wait for a writer forever.
  const auto fifo = folder.Path() / "pipe.cap";
  // A FIFO with no writer must be refused at once as not an ordinary file, or the test would hang.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(reader.Open(fifo.string()));
  EXPECT_EQ(reader.Error(), "Mitschnitt \u201E" + fifo.string() + "\u201C ist keine gewöhnliche Datei.");
}

TEST(CaptureReader, ReadsLongCapturesAcrossItsReadPiecesAndSkipsOverlongLines) {
  // Blocks of random bytes and sizes, far more than one read piece, so that
  // lines and escapes straddle every kind of boundary; one line in the middle
  // is longer than any block of ours.
  std::mt19937 random(31);
  std::vector<std::pair<std::int64_t, std::string>> blocks;
  std::string file = std::string(CaptureHeader(TCaptureKind::Datagram)) + "\n";
  std::int64_t time = 0;
  const std::size_t overlongLine = 300;
  // With "5" and a tab before kMaxLine characters, this line is longer than the limit.
  const std::string overlong = "5\t" + std::string(TCaptureReader::kMaxLine, 'x') + "\n";
  for (std::size_t line = 2; file.size() < 3 * TCaptureReader::kReadChunk + overlong.size(); ++line) {
    if (line == overlongLine) {
      file += overlong;
      continue;
    }
    std::string bytes(random() % 3000, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    time += random() % 1000;
    file += Line(time, bytes);
    blocks.emplace_back(time, std::move(bytes));
  }
  TCaptureReader reader;
  ASSERT_TRUE(reader.OpenText(file, "memory"));
  const ReadBack back = ReadAll(reader);
  // Compared as a whole because gtest would print the full vectors on a mismatch.
  EXPECT_TRUE(back.blocks == blocks);  // the vectors are too long to print
  ASSERT_EQ(back.problems.size(), 1u);
  EXPECT_EQ(back.problems[0].Line, overlongLine);
  EXPECT_EQ(back.problems[0].Reason, "Zeile zu lang");
  // The line count is the blocks plus the header line plus the overlong line.
  EXPECT_EQ(reader.LineNo(), blocks.size() + 2);
}
