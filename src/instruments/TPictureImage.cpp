#include "instruments/TPictureImage.h"

#include <QPainter>

TPictureImage::TPictureImage(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void TPictureImage::SetPicture(const QImage& picture) {
  FPicture = picture;
  update();
}

void TPictureImage::SetProportional(bool on) {
  FProportional = on;
  update();
}

void TPictureImage::SetStretch(bool on) {
  FStretch = on;
  update();
}

QRect TPictureImage::DrawRect() const {
  if (FPicture.isNull()) return {};
  if (FStretch) return rect();
  if (FProportional) {
    const QSize fitted = FPicture.size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint(0, 0), fitted);
  }
  return QRect(QPoint(0, 0), FPicture.size());
}

void TPictureImage::paintEvent(QPaintEvent*) {
  if (FPicture.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(DrawRect(), FPicture);
}
