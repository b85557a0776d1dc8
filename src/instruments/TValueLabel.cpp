#include "instruments/TValueLabel.h"

#include <QEvent>
#include <QPaintEngine>
#include <QPainter>

#include "instruments/TGlyphTiles.h"

void TValueLabel::SetBackground(const QColor& color) {
  FBackground = color;
  setAttribute(Qt::WA_OpaquePaintEvent, color.alpha() == 255);
  update();
}

void TValueLabel::paintEvent(QPaintEvent* event) {
  FFromTiles = false;
  if (testAttribute(Qt::WA_OpaquePaintEvent)) {
    // One painter for the background and the text: the background is not
    // left to the widget's own fill, which would begin a painter of its own.
    QPainter painter(this);
    FFromTiles = PaintFromTiles(painter);
    if (!FFromTiles) painter.fillRect(rect(), FBackground);
  }
  if (!FFromTiles) QLabel::paintEvent(event);
}

bool TValueLabel::event(QEvent* event) {
  // What the tiles were made for may have changed: they are looked up afresh.
  if (event->type() == QEvent::ScreenChangeInternal) FTiles.reset();
  return QLabel::event(event);
}

void TValueLabel::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
      FTiles.reset();
      break;
    default:
      break;
  }
  QLabel::changeEvent(event);
}

// The tiles serve a plain one-line text label without frame, margin, indent or
// interaction, enabled, left to right, painted onto an image at one device
// pixel per pixel. QLabel draws such a text with QPainter::drawText in its
// whole rectangle, in the colour of its foreground role in the palette's group
// for the window's state. (A label with a picture instead of a text has none.)
bool TValueLabel::PaintFromTiles(QPainter& painter) {
  const QString shown = text();
  if (shown.isEmpty() || frameWidth() != 0 || margin() != 0 || indent() > 0 || wordWrap() ||
      textFormat() != Qt::PlainText || !isEnabled() || layoutDirection() != Qt::LeftToRight || buddy() != nullptr ||
      (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable)) != 0)
    return false;
  const QBrush& pen =
      palette().brush(window()->isActiveWindow() ? QPalette::Active : QPalette::Inactive, foregroundRole());
  const QPaintDevice* device = painter.paintEngine() != nullptr ? painter.paintEngine()->paintDevice() : nullptr;
  if (pen.style() != Qt::SolidPattern || device == nullptr || device->devType() != QInternal::Image ||
      device->devicePixelRatioF() != 1.0 || !painter.transform().isIdentity())
    return false;
  const QImage::Format format = static_cast<const QImage*>(device)->format();
  if (FTiles == nullptr || FTiles->Key().Text != pen.color() || FTiles->Key().Back != FBackground ||
      FTiles->Key().Format != format)
    FTiles = TGlyphTiles::For({font(), pen.color(), FBackground, format, logicalDpiX(), logicalDpiY()});
  return FTiles != nullptr && FTiles->Draw(painter, rect(), alignment(), shown);
}
