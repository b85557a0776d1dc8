#pragma once

#include <QColor>
#include <QWidget>

// A filled rectangle with a thin outline: the connection status display and
// the small blinking Alive square, and the coloured frames around the
// status check boxes (brush invalid: outline only).
class TStatusShape : public QWidget {
  Q_OBJECT

 public:
  explicit TStatusShape(QWidget* parent) : QWidget(parent) { ShowOpaque(); }

  QColor Brush() const { return FBrush; }
  void SetBrush(const QColor& color) {
    FBrush = color;
    ShowOpaque();
    update();
  }
  QColor Pen() const { return FPen; }
  void SetPen(const QColor& color) {
    FPen = color;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // A solid brush fills the whole shape: a repaint (the Alive blink) then
  // paints the shape alone, nothing beneath it.
  void ShowOpaque() { setAttribute(Qt::WA_OpaquePaintEvent, FBrush.isValid() && FBrush.alpha() == 255); }

  QColor FBrush{0xC0, 0xC0, 0xC0};
  QColor FPen{0x80, 0x80, 0x80};
};
