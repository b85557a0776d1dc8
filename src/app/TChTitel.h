#pragma once

#include <QLabel>
#include <QWidget>

// A heading row of the channel table: grey, 400 x 25, with a bold caption.
class TChTitel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 25;
  static constexpr std::uint32_t kColor = 0xE0E0E0;

  TChTitel(QWidget* parent, const QString& caption);
  QString Caption() const { return FLabel->text(); }

 private:
  QLabel* FLabel;
};
