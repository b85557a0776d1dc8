/*
 * Paints the label itself so that the shown text is elided to the contents width, while QLabel
 * keeps the whole text.
 */
#include "services/TElidingLabel.h"

#include <QPainter>
#include <QStyle>

TElidingLabel::TElidingLabel(const QString& text, Qt::TextElideMode mode, QWidget* parent)
    : QLabel(text, parent), FMode(mode) {
  setTextFormat(Qt::PlainText);
}

QString TElidingLabel::ShownText() const {
  // The indent is subtracted on both sides.
  return fontMetrics().elidedText(text(), FMode, contentsRect().width() - 2 * indent());
}

void TElidingLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(), isEnabled(), ShownText(),
                        foregroundRole());
}
