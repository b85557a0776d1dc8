#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

// Scroll arrow at one end of the sheet tab strip (21 x 20). It shows one of
// the four images "aktiv_links", "inaktiv_links", "aktiv_rechts",
// "inaktiv_rechts" and reports left clicks; the strip ignores clicks while
// the arrow is not enabled.
class TTabArrow : public QWidget {
  Q_OBJECT
 public:
  enum class Direction { Left, Right };

  TTabArrow(Direction direction, QWidget* parent);

  Direction ArrowDirection() const { return FDirection; }
  // The arrow's own enabled flag (it stays a live widget either way).
  bool ArrowEnabled() const { return FEnabled; }
  void SetArrowEnabled(bool enabled);

  static QString ImageName(Direction direction, bool enabled);
  // The program's arrow images by name, drawn once on first use; a null
  // pixmap for an unknown name.
  static QPixmap Image(const QString& name);

  QSize sizeHint() const override;

 signals:
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Direction FDirection;
  bool FEnabled = false;
};
