#pragma once

#include <QLabel>
#include <QWidget>

#include <cstdint>
#include <functional>

// One row of the channel table: "#" and the channel number on grey. The row
// lights up under the pointer unless it is the highlighted row; a click
// reaches the table through OnClick. The label lets the pointer through, so
// row and label share the handlers.
class TChannelSet : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 25;
  static constexpr std::uint32_t kColor = 0xE0E0E0;
  static constexpr std::uint32_t HoverColor = 0xFEEFE7;
  static constexpr std::uint32_t SelectColor = 0xFBC7AA;

  TChannelSet(QWidget* parent, int channel, int kind);

  int Channel() const { return FChannel; }
  int Kind() const { return FKind; }
  QString LabelText() const { return FLabel->text(); }
  std::uint32_t Color() const { return FColor; }
  void SetColor(std::uint32_t color);
  void SetHighlighted(bool highlighted);
  bool Highlighted() const { return FHighlighted; }

  std::function<void(TChannelSet*)> OnClick;

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int FChannel;
  int FKind;
  QLabel* FLabel;
  std::uint32_t FColor = kColor;
  bool FHighlighted = false;
};
