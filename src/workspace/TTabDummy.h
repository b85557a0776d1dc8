#pragma once

#include <QWidget>

// Lead-in piece right of the strip's left arrow. In its start state (the
// first tab is the first visible one) it is a plain box; otherwise it shows
// the slanted edge of the tabs scrolled away to the left, and a click on it
// brings back the one just before the first visible tab.
class TTabDummy : public QWidget {
  Q_OBJECT
 public:
  explicit TTabDummy(QWidget* parent);

  bool Start() const { return FStart; }
  void SetStart(bool start);

 signals:
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool FStart = true;
};
