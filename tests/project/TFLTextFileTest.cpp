/*
 * Checks a line-based text file class through its public calls. Writing cuts trailing blanks and
 * control characters and ends each line with CR LF. Reading accepts LF or CR LF and can push one
 * line back. A write to a path goes to a temporary file that takes the target's place only on a
 * successful CloseFile, keeping the target's access rights and any link in front of it. Targets
 * that are no regular file are refused, and OpenWriteText sends the same lines into a string.
 * ScratchDir, ReadBytes and WriteBytes come from the project support header.
 */
#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

#include "../support/FileSizeLimit.h"
#include "ProjectTestSupport.h"

namespace {

using namespace std::string_literals;

TEST(TFLTextFile, WritesTrimmedLinesWithCrLfAndReadsThemBack) {
  const auto file = ScratchDir() / "lines.txt";
  TFLTextFile f;
  ASSERT_TRUE(f.OpenWrite(file.string()));
  // Only the tail is cut: the space, tab, 0x01, 0x1f and space after "value" go, while the space
  // between the two words stays, giving "key value".
  f.WriteLine("key value \t\x01\x1f ");
  // A line of blanks is cut to nothing but still gets its own CR LF, so it reads back as an empty
  // line.
  f.WriteLine("   ");
  // The s suffix makes a std::string of the whole literal, so the NUL and "inside" reach WriteLine
  // instead of ending the text at the NUL.
  f.WriteLine("nul\0inside"s);
  f.WriteLine("größe ä");  // bytes above 127 are text, not control characters
  ASSERT_TRUE(f.CloseFile());
  EXPECT_EQ(ReadBytes(file), "key value\r\n\r\nnul\0inside\r\ngröße ä\r\n"s);

  // The same object is reopened for reading after CloseFile, so closing must leave it ready for
  // another open.
  ASSERT_TRUE(f.OpenRead(file.string()));
  std::string line;
  std::vector<std::string> lines;
  while (f.ReadLine(line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"key value", "", "nul\0inside"s, "größe ä"}));
  f.CloseFile();
}

TEST(TFLTextFile, ReadsLfAndCrLfAndPushesOneLineBack) {
  const auto file = ScratchDir() / "mixed.txt";
  // "c\r\r\n" keeps one CR in its text, "\n" alone is an empty line, and "last" has no line end at
  // all yet is still returned.
  WriteBytes(file, "a\r\nb\nc\r\r\n\nlast");
  TFLTextFile f;
  ASSERT_TRUE(f.OpenRead(file.string()));
  std::string line;
  ASSERT_TRUE(f.ReadLine(line));
  EXPECT_EQ(line, "a");
  // The pushed line is returned by the next ReadLine before the file's own next line "b".
  f.UnreadLine("pushed");
  ASSERT_TRUE(f.ReadLine(line));
  EXPECT_EQ(line, "pushed");
  std::vector<std::string> rest;
  while (f.ReadLine(line)) rest.push_back(line);
  // Only the CR of the line end goes; a CR before it belongs to the text.
  EXPECT_EQ(rest, (std::vector<std::string>{"b", "c\r", "", "last"}));
  // Once the end is reached, further reads keep returning false.
  EXPECT_FALSE(f.ReadLine(line));
  // Closing forgets a pushed-back line.
  f.UnreadLine("stale");
  f.CloseFile();
  // Without an open file ReadLine returns false even though a line was pushed back before closing.
  EXPECT_FALSE(f.ReadLine(line));
}

namespace fs = std::filesystem;

// Files in a folder other than the given one (left-over temporary files).
std::vector<std::string> FolderEntries(const fs::path& dir) {
  std::vector<std::string> names;
  // Sorted so the comparisons do not depend on the order in which the directory lists its entries.
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(TFLTextFile, AFailedOrAbandonedWriteLeavesThePreviousFile) {
  const fs::path dir = ScratchDir() / "keep";
  fs::create_directories(dir);
  const fs::path file = dir / "Anlage.orvn";
  WriteBytes(file, "OVSHEET\r\n");
  // An unusual set of rights, so the check after the complete write can tell whether they were
  // carried over to the new file.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const std::string line(100, 'x');
  TFLTextFile f;
  {
    SCOPED_TRACE("the disk fills up");
    // 200 lines of 100 characters plus CR LF come to 20400 bytes, far beyond the 4096 given here,
    // so the write cannot finish and the failure shows up in CloseFile.
    FileSizeLimit limit(4096);
    ASSERT_TRUE(f.OpenWrite(file.string()));
    for (int i = 0; i < 200; ++i) f.WriteLine(line);
    EXPECT_FALSE(f.CloseFile());
  }
  EXPECT_EQ(ReadBytes(file), "OVSHEET\r\n");
  // No temporary file may be left beside the target after the failed close.
  EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"Anlage.orvn"});
  {
    SCOPED_TRACE("the writer gives up half-way");
    ASSERT_TRUE(f.OpenWrite(file.string()));
    f.WriteLine(line);
    // DiscardFile abandons the half-written output without touching the target.
    f.DiscardFile();
  }
  EXPECT_EQ(ReadBytes(file), "OVSHEET\r\n");
  EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"Anlage.orvn"});

  // A complete write replaces the file and keeps its access rights.
  ASSERT_TRUE(f.OpenWrite(file.string()));
  // While the new file is still open, the old content is all the target holds.
  EXPECT_EQ(ReadBytes(file), "OVSHEET\r\n") << "the file changes only when the new one is complete";
  f.WriteLine("OVUDPPORT");
  ASSERT_TRUE(f.CloseFile());
  EXPECT_EQ(ReadBytes(file), "OVUDPPORT\r\n");
  // Masking with perms::all keeps just the read, write and execute bits, so only the rights set
  // above are compared.
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"Anlage.orvn"});
}

TEST(TFLTextFile, WritesThroughALinkAndKeepsIt) {
  const fs::path dir = ScratchDir() / "link";
  fs::create_directories(dir / "real");
  WriteBytes(dir / "real" / "Anlage.orvn", "old\r\n");
  // The link's target is relative, so it is resolved against the link's own folder, "real" inside
  // dir.
  fs::create_symlink(fs::path("real") / "Anlage.orvn", dir / "Anlage.orvn");
  TFLTextFile f;
  ASSERT_TRUE(f.OpenWrite((dir / "Anlage.orvn").string()));
  f.WriteLine("new");
  ASSERT_TRUE(f.CloseFile());
  // The link survives as a link and the content lands in the file it names.
  EXPECT_TRUE(fs::is_symlink(dir / "Anlage.orvn"));
  EXPECT_EQ(ReadBytes(dir / "real" / "Anlage.orvn"), "new\r\n");
}

// A link whose file is missing (the first save of a project kept elsewhere)
// gets that file, through a chain of links too; a loop of links is refused.
TEST(TFLTextFile, WritesThroughADanglingLinkAndRefusesALoop) {
  const fs::path dir = ScratchDir() / "dangling";
  fs::create_directories(dir / "real");
  // Chain Anlage.orvn to second.orvn to real/Anlage.orvn, whose end file does not exist yet.
  fs::create_symlink(fs::path("real") / "Anlage.orvn", dir / "second.orvn");
  fs::create_symlink("second.orvn", dir / "Anlage.orvn");
  TFLTextFile f;
  ASSERT_TRUE(f.OpenWrite((dir / "Anlage.orvn").string()));
  f.WriteLine("new");
  ASSERT_TRUE(f.CloseFile());
  EXPECT_TRUE(fs::is_symlink(dir / "Anlage.orvn"));
  EXPECT_TRUE(fs::is_symlink(dir / "second.orvn"));
  EXPECT_EQ(ReadBytes(dir / "real" / "Anlage.orvn"), "new\r\n");

  fs::create_symlink("loop2.orvn", dir / "loop1.orvn");
  fs::create_symlink("loop1.orvn", dir / "loop2.orvn");
  // loop1 and loop2 point at each other, so resolving never ends in a file, and OpenWrite refuses
  // instead of replacing a link.
  EXPECT_FALSE(f.OpenWrite((dir / "loop1.orvn").string()));
  EXPECT_TRUE(fs::is_symlink(dir / "loop1.orvn"));
}

// While the project is written, its temporary file is as private as the
// project, from the moment it exists.
TEST(TFLTextFile, TheTemporaryFileIsNeverMoreOpenThanTheTarget) {
  const fs::path dir = ScratchDir() / "private";
  fs::create_directories(dir);
  WriteBytes(dir / "Anlage.orvn", "old\r\n");
  fs::permissions(dir / "Anlage.orvn", fs::perms::owner_read | fs::perms::owner_write);
  // With umask 022 a freshly created file would usually get group and other read rights; the test
  // expects the temporary file to have only the target's owner read and write instead. The old
  // mask is put back below.
  const mode_t oldMask = ::umask(022);
  TFLTextFile f;
  ASSERT_TRUE(f.OpenWrite((dir / "Anlage.orvn").string()));
  std::vector<fs::perms> seen;
  // Listed while the write is still open, so the only other entry is the temporary file.
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename() != "Anlage.orvn") seen.push_back(entry.status().permissions() & fs::perms::all);
  f.WriteLine("new");
  ASSERT_TRUE(f.CloseFile());
  ::umask(oldMask);
  ASSERT_EQ(seen.size(), 1u);  // the temporary file
  EXPECT_EQ(seen.front(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadBytes(dir / "Anlage.orvn"), "new\r\n");
}

TEST(TFLTextFile, RefusesToWriteOverWhatIsNoRegularFile) {
  const fs::path dir = ScratchDir() / "special";
  fs::create_directories(dir / "folder.orvn");
  ASSERT_EQ(::mkfifo((dir / "pipe.orvn").c_str(), 0600), 0);
  for (const fs::path& target :
       {fs::path("/dev/full"), fs::path("/dev/null"), dir / "pipe.orvn", dir / "folder.orvn"}) {
    SCOPED_TRACE(target.string());
    // A device missing on the machine running the test is skipped.
    if (!fs::exists(target)) continue;
    const fs::file_type before = fs::status(target).type();
    TFLTextFile f;
    EXPECT_FALSE(f.OpenWrite(target.string()));
    f.WriteLine("OVSHEET");
    // Closing with nothing open counts as success; the WriteLine before it went nowhere.
    EXPECT_TRUE(f.CloseFile());  // nothing was open
    // The target's type is unchanged, so it was not swapped for a regular file either.
    EXPECT_EQ(fs::status(target).type(), before);
  }
  EXPECT_EQ(FolderEntries(dir), (std::vector<std::string>{"folder.orvn", "pipe.orvn"}));
  TFLTextFile f;
  // An empty name and a path in a missing folder are refused as well.
  EXPECT_FALSE(f.OpenWrite(""));
  EXPECT_FALSE(f.OpenWrite((dir / "missing" / "Anlage.orvn").string()));
}

TEST(TFLTextFile, WritesIntoText) {
  std::string text = "kept ";
  TFLTextFile f;
  // Lines are appended after the string's existing "kept ".
  f.OpenWriteText(text);
  f.WriteLine("OVSHEET  ");
  f.WriteLine("name \"Blatt 1\"");
  EXPECT_TRUE(f.CloseFile());
  // After CloseFile, writes no longer reach the string.
  f.WriteLine("after closing");
  EXPECT_EQ(text, "kept OVSHEET\r\nname \"Blatt 1\"\r\n");
}

}  // namespace
