#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

// One tab of the mode bar. It keeps two prepared images, the inactive look
// (grey gradient in a frame) and the active look (white, frame open at the
// bottom), redrawn when its size or caption changes, and reports clicks.
class TTabElement : public QWidget {
  Q_OBJECT
 public:
  TTabElement(int index, QWidget* parent);

  int Index() const { return FIndex; }
  QString Caption() const { return FCaption; }
  void SetCaption(const QString& caption);
  bool Active() const { return FActive; }
  void SetActive(bool active);

 signals:
  void Clicked(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void PrepareImages();
  QPixmap DrawImage(bool active) const;

  int FIndex;
  QString FCaption;
  bool FActive = false;
  QPixmap FActiveImage;
  QPixmap FInactiveImage;
};
