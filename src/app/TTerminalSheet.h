#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QTableWidget;

// The terminal view's form: the character log on the left, the list of
// recognised frames on the right under its header, and a status line for
// what the receive side noticed (datagrams of foreign hosts dropped, the
// reconnections since "Verbinden", a port waiting for its device).
class TTerminalSheet : public QWidget {
  Q_OBJECT

 public:
  explicit TTerminalSheet(QWidget* parent);

  QPlainTextEdit* Memo() const noexcept { return FMemo1; }
  QTableWidget* CommandList() const noexcept { return FCommandList; }
  QLabel* StatusLine() const noexcept { return FStatusLine; }
  // Shows the number of dropped datagrams in the status line (without a port
  // that drops any, no UDP port, the line does not speak of them), and of
  // outgoing frames the ports dropped once there are any.
  void ShowDropped(bool counted, unsigned long long dropped, unsigned long long droppedSends = 0);
  // Shows the reconnections since "Verbinden" and, when not empty, what a
  // waiting port waits for.
  void ShowConnectionState(unsigned long long reconnections, const QString& waiting);

  static constexpr std::uint32_t kColor = 0xE9DCD1;
  static constexpr int kColumnWidth = 300;

 private:
  QPlainTextEdit* FMemo1;
  QTableWidget* FCommandList;
  QLabel* FStatusLine;
  void ShowStatus();

  bool FDroppedCounted = true;
  unsigned long long FShownDropped = ~0ULL;
  unsigned long long FShownDroppedSends = 0;
  unsigned long long FShownReconnections = 0;
  QString FShownWaiting;
};
