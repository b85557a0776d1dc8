/*
 * Draws one channel row and switches its colour by state. FHighlighted decides the colour: a
 * highlighted row keeps the select colour, and only rows that are not highlighted change to the
 * hover colour when the pointer enters and back when it leaves. Left clicks are passed on through
 * OnClick.
 */
#include "app/TChannelSet.h"

#include <QMouseEvent>

#include "services/ToolkitConversions.h"

TChannelSet::TChannelSet(QWidget* parent, int channel, int kind) : QWidget(parent), FChannel(channel), FKind(kind) {
  resize(kWidth, kHeight);
  setAutoFillBackground(true);
  FLabel = new QLabel(QStringLiteral("#%1").arg(channel), this);
  FLabel->setGeometry(10, 2, 150, 20);
  // The label lets the mouse through, so a press or a hover over the text still reaches the row's
  // handlers.
  FLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  SetColor(kColor);
}

void TChannelSet::SetColor(std::uint32_t color) {
  FColor = color;
  SetPaletteColor(this, QPalette::Window, ToQColor(color));
}

void TChannelSet::SetHighlighted(bool highlighted) {
  FHighlighted = highlighted;
  // Removing the highlight restores the base colour even while the pointer is still over the row.
  SetColor(highlighted ? SelectColor : kColor);
}

void TChannelSet::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  if (!FHighlighted) SetColor(HoverColor);
}

void TChannelSet::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (!FHighlighted) SetColor(kColor);
}

void TChannelSet::mousePressEvent(QMouseEvent* event) {
  // The press is accepted, so it does not travel on to the scroll content behind the row.
  event->accept();
  if (event->button() == Qt::LeftButton && OnClick) OnClick(this);
}
