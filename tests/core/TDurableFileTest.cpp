#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../support/FileSizeLimit.h"
#include "core/TDurableFile.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct DurableFileTest : ::testing::Test {
  fs::path dir;
  DurableFileTest() {
    std::string pattern = (fs::temp_directory_path() / "orvana-durable-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
  }
  ~DurableFileTest() override { fs::remove_all(dir); }
  std::string Read(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

}  // namespace

// Written bytes reach the system at once; the disk sync follows when the last
// one is kSyncInterval old, never later, and closing syncs the rest.
TEST_F(DurableFileTest, WritesAtOnceAndSyncsWithinTheInterval) {
  const fs::path path = dir / "rec.dat";
  std::ofstream(path) << "old\n";
  TDurableFile file;
  ASSERT_TRUE(file.Open(path.string(), true));
  const auto opened = TDurableFile::Clock::now();
  EXPECT_EQ(file.Size(), 4u);
  EXPECT_EQ(file.TimeToSync(opened), TDurableFile::kSyncInterval);  // nothing to sync

  ASSERT_EQ(file.Write("new\n", 4), 4u);
  EXPECT_EQ(Read(path), "old\nnew\n");  // in the system's hands, not in ours
  EXPECT_LE(file.TimeToSync(opened + 100ms), TDurableFile::kSyncInterval - 100ms);
  ASSERT_TRUE(file.SyncIfDue(opened + 100ms));
  EXPECT_EQ(file.SyncedSize(), 4u);
  EXPECT_EQ(file.TimeToSync(opened + TDurableFile::kSyncInterval + 1ms), 0ms);
  ASSERT_TRUE(file.SyncIfDue(opened + TDurableFile::kSyncInterval + 1ms));
  EXPECT_EQ(file.SyncedSize(), 8u);

  ASSERT_EQ(file.Write("more\n", 5), 5u);
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(file.SyncedSize(), 13u);
  EXPECT_FALSE(file.IsOpen());

  ASSERT_TRUE(file.Open(path.string(), false));  // emptied
  EXPECT_EQ(file.Size(), 0u);
  EXPECT_EQ(Read(path), "");
}

// A full disk takes only part of a write: the file says how much it kept and
// why the rest failed, and can be cut back to a boundary of the caller's.
TEST_F(DurableFileTest, APartialWriteIsReportedAndCanBeCutBack) {
  const fs::path path = dir / "rec.dat";
  const std::string block(10000, 'x');
  TDurableFile file;
  ASSERT_TRUE(file.Open(path.string(), false));
  {
    FileSizeLimit limit(4096);
    EXPECT_EQ(file.Write(block.data(), block.size()), 4096u);
  }
  EXPECT_FALSE(file.Error().empty());
  EXPECT_EQ(file.Size(), 4096u);
  ASSERT_TRUE(file.Truncate(1000));
  EXPECT_EQ(file.Size(), 1000u);
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(fs::file_size(path), 1000u);
}
