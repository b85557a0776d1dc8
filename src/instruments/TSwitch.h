#pragma once

#include <QImage>
#include <QWidget>

// One switch of a switch bar: a custom-drawn control with a pressed and a
// released look. A click (press and release inside) is reported; only
// SetPressed changes the look, so the bar decides what a click means. A fast
// second click counts as a second click, not as a double click.
class TSwitch : public QWidget {
  Q_OBJECT

 public:
  enum Look { kPressedLook = 1, kReleasedLook = 2 };

  explicit TSwitch(QWidget* parent);

  bool Pressed() const { return FPressed; }
  void SetPressed(bool pressed);
  int LookOf() const { return FLook; }
  QString Caption() const { return FCaption; }
  void SetCaption(const QString& caption);

  // The picture of a look at the given size, as Paint draws it.
  QImage DrawLook(int look, QSize size) const;

 signals:
  void Clicked(TSwitch* sender);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void DrawCaption(QImage& picture) const;

  int FLook = kReleasedLook;
  QImage FReleasedBitmap;
  QImage FPressedBitmap;
  bool FPressed = false;
  QString FCaption;
  bool FMouseDown = false;
};
