#pragma once

#include <QColor>
#include <QWidget>

// The rectangle that fills an instrument: its brush is the instrument's
// background, its pen the frame. It lies under the instrument's own controls
// and lets mouse events through to the instrument.
class TFrameShape : public QWidget {
 public:
  explicit TFrameShape(QWidget* parent);

  QColor BrushColor() const { return FBrush; }
  void SetBrushColor(const QColor& color);
  QColor PenColor() const { return FPen; }
  void SetPenColor(const QColor& color);
  int PenWidth() const { return FPenWidth; }
  void SetPenWidth(int width);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor FBrush{Qt::white};
  QColor FPen{0xC0, 0xC0, 0xC0};
  int FPenWidth = 1;
};
