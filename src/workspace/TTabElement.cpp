/*
 * Keeps each mode-bar element as two cached pixmaps drawn by DrawImage. PrepareImages redraws both
 * on every resize and caption change, so SetActive only chooses which one paintEvent blits.
 * Clicked carries the index given at construction, not the element's current position.
 */
#include "workspace/TTabElement.h"

#include <QMouseEvent>
#include <QPainter>

#include "workspace/TabGeometry.h"
#include "workspace/TabPalette.h"

using TabPalette::ColorFromBgr;

TTabElement::TTabElement(int index, QWidget* parent) : QWidget(parent), FIndex(index) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TTabElement::SetCaption(const QString& caption) {
  if (caption == FCaption) return;
  FCaption = caption;
  PrepareImages();
  update();
}

void TTabElement::SetActive(bool active) {
  if (active == FActive) return;
  FActive = active;
  update();
}

QPixmap TTabElement::DrawImage(bool active) const {
  const int w = width();
  const int h = height();
  // Drawn at the screen's pixel density so that the caption stays sharp.
  const qreal dpr = devicePixelRatioF();
  // The pixmap is sized in device pixels, and its ratio lets the painter use widget coordinates:
  // 100 x 30 at ratio 2 gives a 200 x 60 pixel image.
  QPixmap image(size() * dpr);
  image.setDevicePixelRatio(dpr);
  QPainter p(&image);
  if (active) {
    image.fill(Qt::white);
    p.setPen(ColorFromBgr(TabPalette::kBarFrame));
    // Only left, top and right are drawn, leaving the bottom edge open.
    p.drawLine(0, h - 1, 0, 0);
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(w - 1, 0, w - 1, h - 1);
  } else {
    for (int y = 0; y < h; ++y) {
      // Each row gets its own grey level from TabGeometry::BarElementShade.
      const int shade = TabGeometry::BarElementShade(y, h);
      p.fillRect(0, y, w, 1, QColor(shade, shade, shade));
    }
    p.setPen(ColorFromBgr(TabPalette::kBarFrame));
    p.drawRect(0, 0, w - 1, h - 1);
  }
  p.setPen(palette().color(QPalette::WindowText));
  p.setFont(font());
  const QRect textRect = rect().adjusted(2, 1, -2, 0);
  p.drawText(textRect, Qt::AlignCenter, fontMetrics().elidedText(FCaption, Qt::ElideRight, textRect.width()));
  return image;
}

void TTabElement::PrepareImages() {
  // Before the element gets a size, both images are null instead of being drawn at zero size.
  if (width() <= 0 || height() <= 0) {
    FActiveImage = FInactiveImage = QPixmap();
    return;
  }
  FActiveImage = DrawImage(true);
  FInactiveImage = DrawImage(false);
}

void TTabElement::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPixmap& image = FActive ? FActiveImage : FInactiveImage;
  // With an opaque paint event, anything the image does not cover, such as a null image before
  // layout, would be left unpainted, so the window colour is laid down first.
  if (image.deviceIndependentSize().toSize() != size()) p.fillRect(rect(), palette().color(QPalette::Window));
  p.drawPixmap(0, 0, image);
}

void TTabElement::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PrepareImages();
}

void TTabElement::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked(FIndex);
}
