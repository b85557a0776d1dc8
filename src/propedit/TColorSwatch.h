#pragma once

#include <QColor>
#include <QWidget>

// The coloured rectangle of the colour and font rows: a fill with a thin
// outline. A click on it opens the row's colour dialog.
class TColorSwatch : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::uint32_t kInitialFill = 0x4080FF;
  static constexpr std::uint32_t kOutline = 0xB3ACAB;

  explicit TColorSwatch(QWidget* parent);

  QColor Fill() const { return FFill; }
  void SetFill(const QColor& color);

 signals:
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QColor FFill;
};
