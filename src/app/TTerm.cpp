#include "TTerm.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

#include "TStatusShape.h"
#include "TTerminalSheet.h"
#include "ToolkitConversions.h"
#include "ViewStatus.h"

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
  if (text.empty()) return;
  std::lock_guard<std::mutex> lock(FRowLock);
  ++FCommandCount;
  if (FRowCount == kMaxRows) {
    FFirstRow = (FFirstRow + 1) % kMaxRows;  // would be pushed out of the list at once
    --FRowCount;
  }
  TRow& row = FRows[(FFirstRow + FRowCount) % kMaxRows];
  ++FRowCount;
  row.count = FCommandCount;
  row.forwarded = forwarded;
  row.length = std::min(text.size(), row.text.size());
  std::copy_n(text.begin(), row.length, row.text.begin());
}

std::string TTerm::LogText() const {
  std::lock_guard<std::mutex> lock(FLogLock);
  std::string text;
  text.reserve(static_cast<std::size_t>(FLine) * (kColumns + 1) + kColumns);
  for (int i = 0; i < FLine; ++i) {
    text.append(FLines[i].data(), static_cast<std::size_t>(FLengths[i]));
    text += '\n';
  }
  text.append(FLines[FLine].data(), static_cast<std::size_t>(std::min(FColumn, FLengths[FLine])));
  return text;
}

void TTerm::Flush() {
  bool dirty;
  {
    std::lock_guard<std::mutex> lock(FLogLock);
    dirty = FDirty;
    FDirty = false;
  }
  if (dirty) {
    QPlainTextEdit* memo = FSheet.Memo();
    memo->setPlainText(QString::fromLatin1(LogText()));
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
  }
  std::array<TRow, kMaxRows> rows;
  std::size_t count;
  {
    std::lock_guard<std::mutex> lock(FRowLock);
    count = FRowCount;
    for (std::size_t i = 0; i < count; ++i) rows[i] = FRows[(FFirstRow + i) % kMaxRows];
    FRowCount = 0;
    FFirstRow = 0;
  }
  if (count == 0) return;
  QTableWidget* grid = FSheet.CommandList();
  grid->setUpdatesEnabled(false);
  for (std::size_t i = 0; i < count; ++i) ApplyRow(rows[i]);
  grid->setUpdatesEnabled(true);
  grid->scrollToBottom();
}

void TTerm::ApplyRow(const TRow& row) {
  QTableWidget* grid = FSheet.CommandList();
  if (grid->rowCount() <= kMaxRows - 1) {
    grid->insertRow(grid->rowCount());
  } else {
    grid->removeRow(0);  // the first row's contents are lost
    grid->insertRow(grid->rowCount());
  }
  const int last = grid->rowCount() - 1;
  grid->setItem(last, 0,
                new QTableWidgetItem(QString::number(row.count) + QStringLiteral(" | ") +
                                     QString::fromLatin1(row.text.data(), static_cast<qsizetype>(row.length))));
  grid->setItem(last, 1, new QTableWidgetItem(row.forwarded ? QStringLiteral("x") : QString()));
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
  FSheet.Memo()->setPlainText(QString());
  FSheet.CommandList()->setRowCount(0);
}

void TTerm::UpdateStatusFrame(bool connected) {
  if (FStatusFrame == nullptr) return;
  FStatusFrame->SetPen(ToQColor(StatusFrameColor(Active(), connected)));
}
