// Captures: the reader, on any bytes. What it reads as blocks must write and
// read back unchanged, and every line it skips is reported once, in order.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "core/CaptureFormat.h"
#include "core/TCaptureReader.h"

void FuzzCapture(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  TCaptureReader reader;
  if (!reader.OpenText(text, "fuzz")) {
    FUZZ_CHECK(!reader.Error().empty());
    return;
  }
  // Starting at 1 means every reported line must be above 1, and each later report must be above
  // the one before, so reports come strictly ascending with none repeated.
  std::uint64_t lastProblem = 1;
  std::uint64_t problems = 0;
  reader.SetProblemHandler([&](const TCaptureProblem& problem) {
    FUZZ_CHECK(problem.Line > lastProblem);
    FUZZ_CHECK(!problem.Reason.empty());
    lastProblem = problem.Line;
    ++problems;
  });
  std::vector<std::pair<std::int64_t, std::string>> blocks;
  // The rewritten text opens with the header of the kind just read, so the second reader must open
  // it and report the same kind.
  std::string rewritten = std::string(CaptureHeader(reader.Kind())) + "\n";
  std::int64_t micros = 0;
  std::string bytes;
  while (reader.Next(micros, bytes)) {
    FUZZ_CHECK(micros >= 0);
    AppendCaptureLine(rewritten, micros, bytes.data(), bytes.size());
    blocks.emplace_back(micros, bytes);
    // The buffer is emptied after each block, as before each read below, so every call starts from
    // an empty buffer.
    bytes.clear();
  }
  FUZZ_CHECK(!reader.Failed());
  FUZZ_CHECK(problems == reader.SkippedLines());
  // The +1 leaves room for one line that is neither a block nor a skipped line.
  FUZZ_CHECK(blocks.size() + problems + 1 <= reader.LineNo());
  // The reader must have consumed the whole input.
  FUZZ_CHECK(reader.Offset() == size);

  TCaptureReader again;
  FUZZ_CHECK(again.OpenText(rewritten, "rewritten"));
  FUZZ_CHECK(again.Kind() == reader.Kind());
  for (const auto& [time, block] : blocks) {
    bytes.clear();
    FUZZ_CHECK(again.Next(micros, bytes));
    FUZZ_CHECK(micros == time && bytes == block);
  }
  // The rewritten text must yield no block beyond those collected.
  FUZZ_CHECK(!again.Next(micros, bytes));
  FUZZ_CHECK(again.SkippedLines() == 0);
}
