#pragma once

#include <QColor>
#include <QPoint>
#include <QString>
#include <QWidget>

// One sheet tab of the tab strip. It paints itself (active: filled with the
// strip colour, bold caption, slanted left edge over the full height;
// inactive: silver, slant over the lower half) and reports clicks; the strip
// decides what they mean.
class TTab : public QWidget {
  Q_OBJECT
 public:
  // A press that moves farther than this in x or y is no click.
  static constexpr int kMoveThreshold = 10;

  TTab(const QString& caption, QWidget* parent);

  QString Caption() const { return FCaption; }
  void SetCaption(const QString& caption);
  bool Active() const { return FActive; }
  void SetActive(bool active);
  void SetFillColor(const QColor& color);

  // The width this tab asks for when inactive, from its caption in bold.
  int PreferredWidth() const;

 signals:
  void Pressed(TTab* tab);
  void LeftClicked(TTab* tab);
  void MenuRequested(TTab* tab, const QPoint& globalPos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool MovedFromPress(const QPoint& pos) const;
  QFont CaptionFont(bool bold) const;

  QString FCaption;
  bool FActive = false;
  QColor FFillColor;
  Qt::MouseButton FButton = Qt::NoButton;
  QPoint FPressPos;
  bool FMoved = false;
};
