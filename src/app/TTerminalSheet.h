#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QTableWidget;

// The terminal view's form: the character log on the left, the list of
// recognised frames on the right under its header, and a status line for
// trouble the receive side noticed (datagrams of foreign hosts dropped).
class TTerminalSheet : public QWidget {
  Q_OBJECT

 public:
  explicit TTerminalSheet(QWidget* parent);

  QPlainTextEdit* Memo() const noexcept { return FMemo1; }
  QTableWidget* CommandList() const noexcept { return FCommandList; }
  QLabel* StatusLine() const noexcept { return FStatusLine; }
  // Shows the number of dropped datagrams in the status line.
  void ShowDropped(unsigned long long dropped);

  static constexpr std::uint32_t kColor = 0xE9DCD1;
  static constexpr int kColumnWidth = 300;

 private:
  QPlainTextEdit* FMemo1;
  QTableWidget* FCommandList;
  QLabel* FStatusLine;
  unsigned long long FShownDropped = ~0ULL;
};
