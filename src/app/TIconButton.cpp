#include "app/TIconButton.h"

#include <QBitmap>
#include <QLabel>
#include <QMouseEvent>

#include "services/ToolkitConversions.h"

TIconButton::TIconButton(QWidget* parent) : QFrame(parent), FImage(new QLabel(this)) {
  setFrameShape(QFrame::NoFrame);
  setAutoFillBackground(true);
  setCursor(Qt::PointingHandCursor);
  FImage->setAttribute(Qt::WA_TransparentForMouseEvents);
  FImage->setAlignment(Qt::AlignCenter);
  SetPanelColor(palette().color(QPalette::Window));
}

QColor TIconButton::PanelColor() const { return palette().color(QPalette::Window); }

void TIconButton::SetPanelColor(const QColor& color) { SetPaletteColor(this, QPalette::Window, color); }

void TIconButton::SetPicture(const QPixmap& picture) {
  FPicture = picture;
  Redraw();
}

void TIconButton::SetAlpha(const QColor& alpha) {
  FAlpha = alpha;
  Redraw();
}

void TIconButton::Redraw() {
  FImage->setGeometry(1, 1, std::max(width() - 2, 0), std::max(height() - 2, 0));
  if (FPicture.isNull()) {
    FImage->clear();
    return;
  }
  QPixmap shown = FPicture.scaled(FImage->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  shown.setMask(shown.createMaskFromColor(FAlpha, Qt::MaskInColor));
  FImage->setPixmap(shown);
}

void TIconButton::enterEvent(QEnterEvent* event) {
  FBeforeEnter = PanelColor();
  SetPanelColor(ToQColor(kHoverColor));
  QFrame::enterEvent(event);
}

void TIconButton::leaveEvent(QEvent* event) {
  if (FBeforeEnter.isValid()) SetPanelColor(FBeforeEnter);
  QFrame::leaveEvent(event);
}

void TIconButton::mousePressEvent(QMouseEvent* event) {
  FBeforePress = PanelColor();
  SetPanelColor(ToQColor(kPressColor));
  event->accept();
}

void TIconButton::mouseReleaseEvent(QMouseEvent* event) {
  if (FBeforePress.isValid()) SetPanelColor(FBeforePress);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void TIconButton::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  Redraw();
}
