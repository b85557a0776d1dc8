/*
 * Tests the terminal view (TTerm feeding a TTerminalSheet's log memo and command table) and the
 * console (TCons feeding a console memo). Each fixture builds real widgets and shows them, because
 * Flush only rebuilds a view that is shown. Terminal tests queue characters and frames with
 * AddChar and AddCommand, then Flush and read the widgets. Console tests Write payloads and read
 * Text, or the memo after Flush.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTableWidget>

#include <string>
#include <vector>

#include "app/TCons.h"
#include "app/TConsoleSheet.h"
#include "app/TStatusShape.h"
#include "app/TTerm.h"
#include "app/TTerminalSheet.h"
#include "services/ToolkitConversions.h"

namespace {

// Splitting on '\n' yields a trailing empty string when the memo ends in a break, which the
// 201-line count below relies on.
QStringList MemoLines(const QPlainTextEdit* memo) { return memo->toPlainText().split(QLatin1Char('\n')); }

// Members are built in declaration order, so the sheet and frame exist before the TTerm that takes
// them and are destroyed after it.
class TermTest : public ::testing::Test {
 protected:
  TTerminalSheet FSheet{nullptr};
  TStatusShape FFrame{nullptr};
  TTerm FTerm{FSheet, &FFrame};
  void SetUp() override { FSheet.show(); }

  QString Cell(int row, int column) const {
    const QTableWidgetItem* item = FSheet.CommandList()->item(row, column);
    return item != nullptr ? item->text() : QStringLiteral("<none>");
  }
};

TEST_F(TermTest, TheLogWrapsAt80ColumnsAndStartsAgainAfter100Lines) {
  struct Case {
    int characters;
    int lines;
    int lastLineLength;
  };
  // For example, 81 characters give a line of 80 and a line of 1; 8000 fill exactly 100 lines of
  // 80; the 8001st starts the log again as one line of 1; and 8085 leave 85 after the restart,
  // that is 80 and 5.
  const Case cases[] = {{1, 1, 1}, {80, 1, 80}, {81, 2, 1}, {8000, 100, 80}, {8001, 1, 1}, {8085, 2, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.characters);
    FTerm.Clear();
    for (int i = 0; i < c.characters; ++i) FTerm.AddChar(static_cast<char>('A' + i % 26));
    FTerm.Flush();
    const QStringList lines = MemoLines(FSheet.Memo());
    ASSERT_EQ(lines.size(), c.lines);
    EXPECT_EQ(lines.back().size(), c.lastLineLength);
    // The last character written ends the memo.
    EXPECT_EQ(lines.back().back(), QChar('A' + (c.characters - 1) % 26));
  }
}

// Writing to the memo directly shows whether Flush rebuilt it: an unchanged Flush keeps
// "untouched", and changes made while hidden appear only at the first Flush after showing.
TEST_F(TermTest, FlushRebuildsTheViewOnlyWhenItChangedAndIsShown) {
  FTerm.AddChar('#');
  FTerm.Flush();
  EXPECT_EQ(FSheet.Memo()->toPlainText(), "#");
  FSheet.Memo()->setPlainText(QStringLiteral("untouched"));
  FTerm.Flush();
  EXPECT_EQ(FSheet.Memo()->toPlainText(), "untouched");
  FSheet.hide();
  FTerm.AddChar('1');
  FTerm.AddCommand("'#1F1;'", true);
  FTerm.Flush();
  EXPECT_EQ(FSheet.Memo()->toPlainText(), "untouched");
  EXPECT_EQ(FSheet.CommandList()->rowCount(), 0);
  FSheet.show();
  FTerm.Flush();
  EXPECT_EQ(FSheet.Memo()->toPlainText(), "#1");
  EXPECT_EQ(FSheet.CommandList()->rowCount(), 1);
}

TEST_F(TermTest, TheListKeeps51RowsAndTheCounterGoesOn) {
  struct Case {
    int frames;      // listed before one Flush
    int firstCount;  // the count shown in the first row afterwards
  };
  // With 52 frames and a Flush after the 51st, the 52nd pushes out row 1, so the list starts at 2;
  // with 200 frames, the last 51 remain, numbered 150 to 200.
  for (const Case& c : {Case{52, 2}, Case{200, 150}}) {
    SCOPED_TRACE(c.frames);
    FTerm.Clear();
    for (int i = 1; i <= c.frames; ++i) {
      const std::string frame = "'#" + std::to_string(i) + "F1;'";
      // Even-numbered frames count as taken by an instrument and get the "x" mark.
      FTerm.AddCommand(frame, i % 2 == 0);
      if (c.frames == 52 && i == 51) FTerm.Flush();  // the 52nd then pushes out a shown row
    }
    FTerm.AddCommand("", true);  // ignored
    FTerm.Flush();
    ASSERT_EQ(FSheet.CommandList()->rowCount(), 51);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("%1 | '#%1F1;'").arg(c.firstCount));
    EXPECT_EQ(Cell(50, 0), QStringLiteral("%1 | '#%1F1;'").arg(c.frames));
    EXPECT_EQ(Cell(50, 1), c.frames % 2 == 0 ? "x" : "");
    EXPECT_EQ(Cell(49, 1), c.frames % 2 == 0 ? "" : "x") << "a frame no instrument took has no mark";
  }
  FTerm.Clear();
  EXPECT_EQ(FSheet.CommandList()->rowCount(), 0);
  FTerm.AddCommand("'#1F1;'", false);
  FTerm.Flush();
  EXPECT_EQ(Cell(0, 0), "1 | '#1F1;'") << "Clear starts the count again";
}

TEST_F(TermTest, TheStatusFrameFollowsActiveAndConnected) {
  struct Case {
    bool active;
    bool connected;
    std::uint32_t color;
  };
  // Inactive is grey whether connected or not; active shows cyan while disconnected and green
  // while connected.
  const Case cases[] = {
      {false, false, 0x828282}, {false, true, 0x828282}, {true, false, 0x00FFFF}, {true, true, 0x00FF00}};
  TConsoleSheet consoleSheet(nullptr);
  TStatusShape consoleFrame(nullptr);
  TCons cons(*consoleSheet.Memo(), &consoleFrame);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.active << c.connected);
    FTerm.SetActive(c.active);
    FTerm.UpdateStatusFrame(c.connected);
    cons.SetActive(c.active);
    cons.UpdateStatusFrame(c.connected);
    EXPECT_EQ(FFrame.Pen(), ToQColor(c.color));
    EXPECT_EQ(consoleFrame.Pen(), ToQColor(c.color));
  }
}

class ConsTest : public ::testing::Test {
 protected:
  TConsoleSheet FSheet{nullptr};
  // The console is built without a status frame here, so its writes are tested without one.
  TCons FCons{*FSheet.Memo(), nullptr};
  void SetUp() override {
    FSheet.show();
    FCons.Clear();
    FCons.SetActive(true);
  }
};

TEST_F(ConsTest, LineBreakRules) {
  struct Case {
    const char* what;
    std::vector<std::string> writes;
    std::string text;
  };
  // Each case starts from a cleared console; the leading letter is the frame type, and only S and
  // F payloads, in either case, are shown.
  const Case cases[] = {
      {"number payload as received", {"F12,3"}, "12,3"},
      {"frames continue the line", {"F3", "F4"}, "34"},
      {"backslash n breaks", {"SA\\n", "SB"}, "A\nB"},
      {"lower-case type letters", {"sa", "f1"}, "a1"},
      {"CR LF", {"SA\r\nB"}, "A\nB"},
      {"LF CR", {"SA\n\rB"}, "A\nB"},
      {"CR alone", {"SA\rB"}, "A\nB"},
      {"LF alone", {"SA\nB"}, "A\nB"},
      {"two breaks", {"S\\n\\nC"}, "\n\nC"},
      {"other type letters are not shown", {"XA", "1"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FCons.Clear();
    for (const std::string& w : c.writes) FCons.Write(w);
    EXPECT_EQ(FCons.Text(), c.text);
  }
  FCons.Clear();
  FCons.SetActive(false);
  FCons.Write("Sinactive");
  EXPECT_FALSE(FCons.IsActive());
  EXPECT_EQ(FCons.Text(), "");
}

TEST_F(ConsTest, LongLinesBreakAndTheConsoleKeeps201Lines) {
  // A stream of numbers without any break: the line is cut, never grows on.
  for (int i = 0; i < 1000; ++i) FCons.Write("F1234567,89");
  std::string text = FCons.Text();
  std::size_t longest = 0;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n');; end = text.find('\n', start)) {
    longest = std::max(longest, (end == std::string::npos ? text.size() : end) - start);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // Each write adds the 10 characters "1234567,89", so 1000 writes give 10000 characters with no
  // break of their own; every line is cut at exactly kMaxLineLength.
  EXPECT_EQ(longest, TCons::kMaxLineLength);
  EXPECT_EQ(text.size(), 10000u + 10000u / TCons::kMaxLineLength) << "nothing lost but the breaks added";

  FCons.Clear();
  // Every write ends in a break, so the memo holds the last 200 lines, L100 to L299, followed by
  // one empty line after the final break.
  for (int i = 0; i < 300; ++i) FCons.Write("SL" + std::to_string(i) + "\\n");
  FCons.Flush();
  const QStringList lines = MemoLines(FSheet.Memo());
  ASSERT_EQ(lines.size(), 201);
  EXPECT_EQ(lines.front(), "L100");
  EXPECT_EQ(lines[199], "L299");
  EXPECT_EQ(lines.back(), "");
}

TEST_F(ConsTest, ALineBreakNeverSplitsACharacter) {
  // kMaxLineLength - 1 ASCII bytes followed by a two-byte character: the break goes before the
  // whole character, not between its bytes.
  std::string payload(TCons::kMaxLineLength - 1, 'a');
  payload += "\xC3\xA4";  // ä, straddling the line's end
  FCons.Write("S" + payload);
  EXPECT_EQ(FCons.Text(), std::string(TCons::kMaxLineLength - 1, 'a') + "\n\xC3\xA4");
}

}  // namespace
