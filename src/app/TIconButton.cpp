/*
 * Shows a picture on a clickable panel. The constructor sets up an inner label one pixel inside
 * the frame. Every change of picture, alpha colour, menu or size goes through Redraw, which
 * rescales the picture and masks out the alpha colour. Hover and press swap the panel colour after
 * saving the old one, and leave and release put it back. A menu adds an arrow label, and the
 * release handler picks between opening the menu and emitting clicked.
 */
#include "app/TIconButton.h"

#include <QBitmap>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "services/ToolkitConversions.h"

TIconButton::TIconButton(QWidget* parent) : QFrame(parent), FImage(new QLabel(this)) {
  setFrameShape(QFrame::NoFrame);
  setAutoFillBackground(true);
  setCursor(Qt::PointingHandCursor);
  // Mouse events pass through the picture label to the frame, so the press and release handlers
  // also see clicks on the picture.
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

namespace {

constexpr int kArrowWidth = 9;
constexpr int kArrowHeight = 6;

}  // namespace

void TIconButton::SetMenu(QMenu* menu) {
  FMenu = menu;
  // The arrow label is built only once. Later calls just show or hide it, so passing nullptr hides
  // the arrow but keeps the label.
  if (FArrow == nullptr) {
    FArrow = new QLabel(this);
    FArrow->setObjectName(QStringLiteral("MenuArrow"));
    FArrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPixmap arrow(kArrowWidth, kArrowHeight);
    arrow.fill(Qt::transparent);
    QPainter painter(&arrow);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x30, 0x30, 0x30));
    // A downward triangle: its top edge spans all 9 pixels at y 0.5, and its tip is at (4.5, 6).
    painter.drawPolygon(
        QPolygonF({QPointF(0, 0.5), QPointF(kArrowWidth, 0.5), QPointF(kArrowWidth / 2.0, kArrowHeight)}));
    painter.end();
    FArrow->setPixmap(arrow);
  }
  FArrow->setVisible(menu != nullptr);
  Redraw();
}

QRect TIconButton::ArrowRect() const {
  if (FMenu == nullptr) return {};
  // For a 30x30 button this gives (20, 23, 10, 7), one pixel larger than the arrow. Redraw trims
  // one pixel from its right and bottom, which leaves the 9x6 label at (20, 23).
  return QRect(width() - kArrowWidth - 1, height() - kArrowHeight - 1, kArrowWidth + 1, kArrowHeight + 1);
}

void TIconButton::OpenMenu() {
  if (FMenu != nullptr) FMenu->popup(mapToGlobal(QPoint(0, height())));
}

void TIconButton::Redraw() {
  // The clamp to 0 keeps the label size from going negative on a widget narrower or lower than 2
  // pixels.
  FImage->setGeometry(1, 1, std::max(width() - 2, 0), std::max(height() - 2, 0));
  if (FArrow != nullptr) {
    FArrow->setGeometry(ArrowRect().adjusted(0, 0, -1, -1));
    FArrow->raise();
  }
  if (FPicture.isNull()) {
    FImage->clear();
    return;
  }
  QPixmap shown = FPicture.scaled(FImage->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  // The mask is built after scaling, so it applies to the scaled pixels that equal FAlpha.
  shown.setMask(shown.createMaskFromColor(FAlpha, Qt::MaskInColor));
  FImage->setPixmap(shown);
}

void TIconButton::enterEvent(QEnterEvent* event) {
  // FBeforeEnter stays invalid until the first enter, so a leave before any enter keeps the
  // current colour.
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
  // The tint is restored before the position check, so a release outside the button still clears
  // it.
  if (FBeforePress.isValid()) SetPanelColor(FBeforePress);
  const QPoint at = event->position().toPoint();
  if (!rect().contains(at)) return;
  // With a menu, a right click anywhere or any button inside the arrow area opens the menu.
  // Otherwise only the left button emits clicked.
  if (FMenu != nullptr && (event->button() == Qt::RightButton || ArrowRect().contains(at)))
    OpenMenu();
  else if (event->button() == Qt::LeftButton)
    emit clicked();
}

void TIconButton::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  Redraw();
}
