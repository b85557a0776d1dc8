#include "instruments/TValueLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

// A screen reader reads the label as QLabel's: a static text named by it.
class TValueLabelAccessible : public QAccessibleWidget {
 public:
  explicit TValueLabelAccessible(TValueLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
      return static_cast<const TValueLabel*>(widget())->Text();
    return QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface* AccessibleValueLabel(const QString& className, QObject* object) {
  if (className == QLatin1String("TValueLabel") && object != nullptr)
    return new TValueLabelAccessible(static_cast<TValueLabel*>(object));
  return nullptr;
}

}  // namespace

TValueLabel::TValueLabel(const QString& text, QWidget* parent) : QWidget(parent), FText(text) {
  static const bool factory = (QAccessible::installFactory(AccessibleValueLabel), true);
  (void)factory;
  // Where the platform gives labels a font or palette of their own, so does
  // this one.
  if (QApplication::font("QLabel") != QApplication::font()) setFont(QApplication::font("QLabel"));
  if (QApplication::palette("QLabel") != QApplication::palette()) setPalette(QApplication::palette("QLabel"));
}

void TValueLabel::SetText(const QString& text) {
  if (text == FText) return;
  FText = text;
  ++FTextSerial;
  if (QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
  // A hidden label (on a sheet not shown) is painted whole once it shows.
  if (!isVisible()) return;
  // Texts set between two paints each add what differs from the screen.
  update(FFromTiles ? ChangedArea() : rect());
}

void TValueLabel::SetAlignment(Qt::Alignment alignment) {
  if (alignment == FAlignment) return;
  FAlignment = alignment;
  update();
}

void TValueLabel::SetBackground(const QColor& color) {
  FBackground = color;
  setAttribute(Qt::WA_OpaquePaintEvent, color.alpha() == 255);
  update();
}

void TValueLabel::paintEvent(QPaintEvent* event) {
  FFromTiles = testAttribute(Qt::WA_OpaquePaintEvent) && PaintFromTiles(event->region());
  if (FFromTiles) return;
  FPainted.clear();
  QPainter painter(this);
  if (testAttribute(Qt::WA_OpaquePaintEvent)) painter.fillRect(rect(), FBackground);
  PaintAsLabel(painter);
}

// As QLabel paints a plain text without frame, margin or indent: through the
// style, in the colour of its foreground role in the palette's group for the
// widget's state, aligned after the text's own direction.
void TValueLabel::PaintAsLabel(QPainter& painter) {
  if (FText.isEmpty()) return;
  QStyleOption option;
  option.initFrom(this);
  const Qt::LayoutDirection direction = FText.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
  const int flags = static_cast<int>(QStyle::visualAlignment(direction, FAlignment)) |
                    (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
  style()->drawItemText(&painter, rect(), flags, option.palette, isEnabled(), FText, foregroundRole());
}

bool TValueLabel::event(QEvent* event) {
  // What the tiles were made for may have changed: they are looked up afresh.
  if (event->type() == QEvent::ScreenChangeInternal) FTiles.reset();
  return QWidget::event(event);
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
  QWidget::changeEvent(event);
}

// The tiles serve an enabled label with a left-to-right layout, in a solid
// colour, painted into an image (the window's backing store, or the image
// the label is rendered into): they write its pixels there themselves, so
// the paint begins no painter. Everything else takes a painter.
bool TValueLabel::PaintFromTiles(const QRegion& area) {
  if (FText.isEmpty() || !isEnabled() || layoutDirection() != Qt::LeftToRight || sharedPainter() != nullptr)
    return false;
  QPoint redirection;
  QPaintDevice* device = redirected(&redirection);
  // The palette of an enabled, shown widget is in the group of its window's
  // state (active or inactive).
  const QBrush& pen = palette().brush(foregroundRole());
  if (device == nullptr || device->devType() != QInternal::Image || pen.style() != Qt::SolidPattern) return false;
  QImage& image = *static_cast<QImage*>(device);
  if (FTiles == nullptr || FTiles->Key().Text != pen.color() || FTiles->Key().Back != FBackground ||
      FTiles->Key().Format != image.format())
    FTiles = TGlyphTiles::For({font(), pen.color(), FBackground, image.format(), logicalDpiX(), logicalDpiY()});
  const QPoint offset = -redirection;
  if (FTiles == nullptr) return false;
  // The layout the new text was given serves when nothing changed since; one
  // of an earlier generation of the tiles is made again.
  const bool current = FLaidOutValid && FLaidOutTiles == FTiles && FLaidOutSerial == FTextSerial &&
                       FLaidOutRect == rect() && FLaidOutOffset == offset;
  if (!current || !FTiles->Draw(image, offset, FLaidOut, rect(), area)) {
    if (!LayOut(offset) || !FTiles->Draw(image, offset, FLaidOut, rect(), area)) return false;
  }
  FPainted = FLaidOut.Boxes;
  FPaintedOffset = offset;
  return true;
}

bool TValueLabel::LayOut(const QPoint& offset) {
  FLaidOutValid = FTiles != nullptr && FTiles->Layout(rect(), FAlignment, FText, offset, FLaidOut);
  FLaidOutTiles = FTiles;
  FLaidOutSerial = FTextSerial;
  FLaidOutRect = rect();
  FLaidOutOffset = offset;
  return FLaidOutValid;
}

QRect TValueLabel::ChangedArea() {
  if (!LayOut(FPaintedOffset)) return rect();
  // Both lists run from left to right without overlapping: one pass over
  // the two finds the boxes that are in only one of them.
  QRect changed;
  const auto& now = FLaidOut.Boxes;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < now.size() || j < FPainted.size()) {
    if (j == FPainted.size() || (i < now.size() && now[i].Ink.left() < FPainted[j].Ink.left())) {
      changed |= now[i++].Ink;
    } else if (i == now.size() || FPainted[j].Ink.left() < now[i].Ink.left()) {
      changed |= FPainted[j++].Ink;
    } else {
      if (!(now[i] == FPainted[j])) changed |= now[i].Ink | FPainted[j].Ink;
      ++i;
      ++j;
    }
  }
  return changed & rect();
}
