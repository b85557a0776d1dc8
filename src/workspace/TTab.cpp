#include "workspace/TTab.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cstdlib>

#include "workspace/TabGeometry.h"
#include "workspace/TabPalette.h"

using TabPalette::ColorFromBgr;

TTab::TTab(const QString& caption, QWidget* parent)
    : QWidget(parent), FCaption(caption), FFillColor(ColorFromBgr(TabPalette::kDefaultStripColor)) {
  // Only the tab's outline is painted; the corner left of the slant shows
  // what lies beneath (the left neighbour under an active tab).
  setAttribute(Qt::WA_NoSystemBackground);
  resize(PreferredWidth(), TabGeometry::kStripHeight);
}

void TTab::SetCaption(const QString& caption) {
  if (caption == FCaption) return;
  FCaption = caption;
  update();
}

void TTab::SetActive(bool active) {
  if (active == FActive) return;
  FActive = active;
  update();
}

void TTab::SetFillColor(const QColor& color) {
  if (color == FFillColor) return;
  FFillColor = color;
  if (FActive) update();
}

QFont TTab::CaptionFont(bool bold) const {
  QFont f = font();
  f.setBold(bold);
  return f;
}

int TTab::PreferredWidth() const {
  return TabGeometry::SheetTabWidth(QFontMetrics(CaptionFont(true)).horizontalAdvance(FCaption));
}

void TTab::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRectF r = rect();
  const qreal w = r.width();
  const qreal h = r.height();
  const QColor outline = ColorFromBgr(TabPalette::kOutline);
  const QColor inner = ColorFromBgr(TabPalette::kInnerOutline);

  // The slant runs from the top (active) or the middle (inactive) of the
  // left edge down to `foot` on the bottom edge, always at the same pitch.
  const qreal slantTop = FActive ? 0 : h / 2;
  const qreal foot = (h - slantTop) / 2;

  QPainterPath body;
  body.moveTo(0, 0);
  body.lineTo(w, 0);
  body.lineTo(w, h);
  body.lineTo(foot, h);
  body.lineTo(0, slantTop);
  body.closeSubpath();

  p.setRenderHint(QPainter::Antialiasing);
  if (!FActive) {
    // Lighter shading under the short slant, as if the strip showed through.
    p.fillRect(QRectF(0, slantTop, foot, h - slantTop), ColorFromBgr(TabPalette::kStripBackground));
  }
  p.fillPath(body, FActive ? FFillColor : ColorFromBgr(TabPalette::kSilver));

  // Outer outline: slant, bottom, right edge; inner line one pixel inside.
  // An inactive tab also carries the strip's top line; an active one is
  // open towards the sheet above.
  // Lines run through pixel centres so that the straight parts stay crisp.
  auto edge = [&](int inset, const QColor& color) {
    const qreal in = inset + 0.5;
    QPainterPath path;
    path.moveTo(in, slantTop);
    path.lineTo(foot + in, h - in);
    path.lineTo(w - in, h - in);
    path.lineTo(w - in, FActive ? 0 : 1);
    p.setPen(QPen(color, 1));
    p.drawPath(path);
  };
  edge(1, inner);
  edge(0, outline);
  if (!FActive) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(outline);
    p.drawLine(0, 0, int(w) - 1, 0);
  }

  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(palette().color(QPalette::WindowText));
  p.setFont(CaptionFont(FActive));
  const QRectF textRect(FActive ? foot : foot / 2, 1, w - (FActive ? foot : foot / 2) - 2, h - 2);
  const QString text = QFontMetrics(p.font()).elidedText(FCaption, Qt::ElideRight, int(textRect.width()) - 4);
  p.drawText(textRect, Qt::AlignCenter, text);
}

bool TTab::MovedFromPress(const QPoint& pos) const {
  return std::abs(pos.x() - FPressPos.x()) > kMoveThreshold || std::abs(pos.y() - FPressPos.y()) > kMoveThreshold;
}

void TTab::mousePressEvent(QMouseEvent* event) {
  FButton = event->button();
  FPressPos = event->position().toPoint();
  FMoved = false;
  emit Pressed(this);
}

void TTab::mouseMoveEvent(QMouseEvent* event) {
  if (FButton != Qt::NoButton && MovedFromPress(event->position().toPoint())) FMoved = true;
}

void TTab::mouseReleaseEvent(QMouseEvent* event) {
  const Qt::MouseButton button = FButton;
  FButton = Qt::NoButton;
  // A release far from the press counts as moved even when no move event
  // was seen in between.
  if (event->button() != button || FMoved || MovedFromPress(event->position().toPoint())) return;
  if (button == Qt::LeftButton)
    emit LeftClicked(this);
  else if (button == Qt::RightButton)
    emit MenuRequested(this, event->globalPosition().toPoint());
}
