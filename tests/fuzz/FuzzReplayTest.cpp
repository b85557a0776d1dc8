/*
 * Replays, for each fuzz target, every file in its corpus and regressions folders below
 * ORVANA_FUZZ_DIR through the target's body, so seeds and past findings are rerun by the normal
 * test program. A missing folder fails the target, files whose names start with a dot are skipped,
 * and at least one file must have been replayed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "FuzzTargets.h"

namespace {

struct Target {
  const char* name;
  // Takes the input bytes and their count, the shape of a fuzzer entry point.
  void (*body)(const std::uint8_t*, std::size_t);
};

void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

class FuzzReplayTest : public ::testing::TestWithParam<Target> {};

// Every seed and every input that once made a fuzz target fail runs through
// the target's body again; a failing check aborts the test program.
TEST_P(FuzzReplayTest, SeedsAndFormerFindingsPassEveryCheck) {
  const Target target = GetParam();
  std::size_t replayed = 0;
  for (const char* folder : {"corpus", "regressions"}) {
    const auto directory = std::filesystem::path(ORVANA_FUZZ_DIR) / folder / target.name;
    ASSERT_TRUE(std::filesystem::is_directory(directory)) << directory;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      // Skips subfolders and dot files, which are not inputs.
      if (!entry.is_regular_file() || entry.path().filename().string().starts_with('.')) continue;
      SCOPED_TRACE(entry.path().string());
      std::ifstream file(entry.path(), std::ios::binary);
      // Read whole and in binary mode, so NUL bytes and line ends reach the target untouched.
      const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
      target.body(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      ++replayed;
    }
  }
  EXPECT_GT(replayed, 0u);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest,
                         ::testing::Values(Target{"frames", FuzzFrames}, Target{"formula", FuzzFormula},
                                           Target{"project", FuzzProject}, Target{"clipboard", FuzzClipboard},
                                           Target{"panel", FuzzPanel},
                                           Target{"capture", FuzzCapture}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
