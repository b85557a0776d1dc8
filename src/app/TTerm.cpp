/*
 * Holds two buffers filled by receive threads: the character log under FLogLock and a ring of
 * waiting frame rows under FRowLock. Flush on the GUI thread takes the dirty flag and a copy of
 * the rows, empties the ring, and moves the rows into FShown, which ShowRows writes into the
 * table. Locks are held only for these copies, never while widgets change. Clear resets both
 * buffers, the frame counter and the widgets.
 */
#include "app/TTerm.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

#include "app/TStatusShape.h"
#include "app/TTerminalSheet.h"
#include "app/ViewStatus.h"
#include "services/ToolkitConversions.h"

TTerm::TTerm(TTerminalSheet& sheet, TStatusShape* statusFrame) : FSheet(sheet), FStatusFrame(statusFrame) {}

void TTerm::AddChar(char c) {
  std::lock_guard<std::mutex> lock(FLogLock);
  int column = FColumn + 1;
  int line = FLine;
  if (column > kColumns) {
    column = 1;
    line = (line + 1) % kLines;
  }
  FLines[line][column - 1] = c;
  FLengths[line] = column;  // a line started again loses its old contents
  FColumn = column;
  FLine = line;
  FDirty = true;
}

void TTerm::AddCommand(std::string_view text, bool forwarded) {
  // An empty frame is neither listed nor counted.
  if (text.empty()) return;
  std::lock_guard<std::mutex> lock(FRowLock);
  // The counter also advances for rows that are later pushed out, so their numbers stay missing
  // from the list.
  ++FCommandCount;
  // When the ring is full the oldest waiting row is dropped to make room.
  if (FRowCount == kMaxRows) {
    FFirstRow = (FFirstRow + 1) % kMaxRows;  // would be pushed out of the list at once
    --FRowCount;
  }
  TRow& row = FRows[(FFirstRow + FRowCount) % kMaxRows];
  ++FRowCount;
  row.count = FCommandCount;
  row.forwarded = forwarded;
  // A longer text is cut to the row's buffer.
  row.length = std::min(text.size(), row.text.size());
  std::copy_n(text.begin(), row.length, row.text.begin());
}

std::string TTerm::LogText() const {
  std::lock_guard<std::mutex> lock(FLogLock);
  std::string text;
  text.reserve(static_cast<std::size_t>(FLine) * (kColumns + 1) + kColumns);
  // Only lines before FLine are included, so after the log wraps the text starts over from the top
  // with just the lines written since.
  for (int i = 0; i < FLine; ++i) {
    text.append(FLines[i].data(), static_cast<std::size_t>(FLengths[i]));
    text += '\n';
  }
  text.append(FLines[FLine].data(), static_cast<std::size_t>(std::min(FColumn, FLengths[FLine])));
  return text;
}

void TTerm::Flush() {
  if (!FSheet.isVisible()) return;  // everything waits, bounded, until the view is shown
  bool dirty;
  {
    std::lock_guard<std::mutex> lock(FLogLock);
    dirty = FDirty;
    FDirty = false;
  }
  if (dirty) {
    QPlainTextEdit* memo = FSheet.Memo();
    // Latin-1 maps each byte to one character, so no byte of the log is lost or merged.
    memo->setPlainText(QString::fromLatin1(LogText()));
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
  }
  // Rows are copied out under the lock and shown after it is released, so receive threads wait
  // only for the copy.
  std::array<TRow, kMaxRows> rows;
  std::size_t count;
  {
    std::lock_guard<std::mutex> lock(FRowLock);
    count = FRowCount;
    for (std::size_t i = 0; i < count; ++i) rows[i] = FRows[(FFirstRow + i) % kMaxRows];
    // The ring is emptied; its rows now live only in the local copy and then in FShown.
    FRowCount = 0;
    FFirstRow = 0;
  }
  if (count == 0) return;
  for (std::size_t i = 0; i < count; ++i) {
    if (FShown.size() == static_cast<std::size_t>(kMaxRows)) FShown.pop_front();  // the first row is lost
    const TRow& row = rows[i];
    FShown.push_back({QString::number(row.count) + QStringLiteral(" | ") +
                          QString::fromLatin1(row.text.data(), static_cast<qsizetype>(row.length)),
                      row.forwarded});
  }
  ShowRows();
}

// Writes the shown rows into the list, reusing its cells: a full list changes
// its texts, not its rows.
void TTerm::ShowRows() {
  QTableWidget* grid = FSheet.CommandList();
  // Updates are off while every cell is rewritten, so the table repaints once.
  grid->setUpdatesEnabled(false);
  grid->setRowCount(static_cast<int>(FShown.size()));
  for (int r = 0; r < static_cast<int>(FShown.size()); ++r) {
    const QString texts[2] = {FShown[static_cast<std::size_t>(r)].first,
                              FShown[static_cast<std::size_t>(r)].second ? QStringLiteral("x") : QString()};
    for (int c = 0; c < 2; ++c) {
      if (QTableWidgetItem* item = grid->item(r, c))
        item->setText(texts[c]);
      else
        grid->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
  }
  grid->setUpdatesEnabled(true);
  grid->scrollToBottom();
}

void TTerm::Clear() {
  {
    std::lock_guard<std::mutex> lock(FLogLock);
    FLine = 0;
    FColumn = 0;
    FLengths.fill(0);
    FDirty = false;
  }
  {
    std::lock_guard<std::mutex> lock(FRowLock);
    FRowCount = 0;
    FFirstRow = 0;
    FCommandCount = 0;
  }
  FShown.clear();
  FSheet.Memo()->setPlainText(QString());
  FSheet.CommandList()->setRowCount(0);
}

void TTerm::UpdateStatusFrame(bool connected) {
  // The terminal view may be created without a status frame; then there is nothing to recolour.
  if (FStatusFrame == nullptr) return;
  FStatusFrame->SetPen(ToQColor(StatusFrameColor(Active(), connected)));
}
