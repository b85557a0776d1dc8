#include <gtest/gtest.h>

#include "ProjectTestSupport.h"

namespace {

using namespace std::string_literals;

TEST(TFLTextFile, WritesTrimmedLinesWithCrLfAndReadsThemBack) {
  const auto file = ScratchDir() / "lines.txt";
  TFLTextFile f;
  ASSERT_TRUE(f.OpenWrite(file.string()));
  f.WriteLine("key value \t\x01\x1f ");
  f.WriteLine("   ");
  f.WriteLine("nul\0inside"s);
  f.WriteLine("größe ä");  // bytes above 127 are text, not control characters
  ASSERT_TRUE(f.CloseFile());
  EXPECT_EQ(ReadBytes(file), "key value\r\n\r\nnul\0inside\r\ngröße ä\r\n"s);

  ASSERT_TRUE(f.OpenRead(file.string()));
  std::string line;
  std::vector<std::string> lines;
  while (f.ReadLine(line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"key value", "", "nul\0inside"s, "größe ä"}));
  f.CloseFile();
}

TEST(TFLTextFile, ReadsLfAndCrLfAndPushesOneLineBack) {
  const auto file = ScratchDir() / "mixed.txt";
  WriteBytes(file, "a\r\nb\nc\r\r\n\nlast");
  TFLTextFile f;
  ASSERT_TRUE(f.OpenRead(file.string()));
  std::string line;
  ASSERT_TRUE(f.ReadLine(line));
  EXPECT_EQ(line, "a");
  f.UnreadLine("pushed");
  ASSERT_TRUE(f.ReadLine(line));
  EXPECT_EQ(line, "pushed");
  std::vector<std::string> rest;
  while (f.ReadLine(line)) rest.push_back(line);
  // Only the CR of the line end goes; a CR before it belongs to the text.
  EXPECT_EQ(rest, (std::vector<std::string>{"b", "c\r", "", "last"}));
  EXPECT_FALSE(f.ReadLine(line));
  // Closing forgets a pushed-back line.
  f.UnreadLine("stale");
  f.CloseFile();
  EXPECT_FALSE(f.ReadLine(line));
}

}  // namespace
