#pragma once

#include <QWidget>

class QPlainTextEdit;

// The console view's form: light text on a dark memo in a fixed-pitch font.
class TConsoleSheet : public QWidget {
  Q_OBJECT

 public:
  explicit TConsoleSheet(QWidget* parent);

  QPlainTextEdit* Memo() const noexcept { return FMemo1; }

  static constexpr std::uint32_t kColor = 0xE9DCD1;
  static constexpr std::uint32_t kFrameColor = 0x6C6C6C;
  static constexpr std::uint32_t kMemoColor = 0x474747;
  static constexpr std::uint32_t kTextColor = 0xECFFFF;

 private:
  QPlainTextEdit* FMemo1;
};
