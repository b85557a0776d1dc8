#include "workspace/TEditComp.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "instruments/TOVElement.h"
#include "workspace/TEditMode.h"
#include "workspace/TEditPanel.h"

TEditComp::TEditComp(TEditPanel* panel, TOVElement* element) : QWidget(panel), FPanel(panel), FElement(element) {
  setObjectName(QStringLiteral("EditComp"));
  setGeometry(element->geometry());
  panel->AddComp(this);
  element->SetEditMarker(this);
  connect(element, &TOVElement::changed, this, &TEditComp::InstrumentChanged, Qt::DirectConnection);
  // The picture dies with its instrument.
  connect(
      element, &TOVElement::ElementDestroyed, this, [this] { delete this; }, Qt::DirectConnection);
  show();
}

TEditComp::~TEditComp() {
  DropCopy();
  if (FElement->EditMarker() == this) FElement->SetEditMarker(nullptr);
  if (TEditMode* mode = FPanel->EditModule()) mode->ForgetComp(this);
  FPanel->RemoveComp(this);
}

void TEditComp::RefreshSnapshot() {
  setGeometry(FElement->geometry());
  DropCopy();
}

void TEditComp::DropCopy() {
  sCarriedPixels -= FCarriedPixels;
  FCarriedPixels = 0;
  FCarried = QPixmap();
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

namespace {

bool Opaque(const QPixmap& pixmap) {
  if (!pixmap.hasAlphaChannel()) return true;
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(row[x]) != 255) return false;
  }
  return true;
}

}  // namespace

// Bounds follow at once, so that marks and drags see the instrument's place.
// The look needs nothing here: the instrument repaints itself below.
void TEditComp::InstrumentChanged() {
  RefreshSnapshot();
  if (TEditMode* mode = FPanel->EditModule()) mode->UpdateMarkOf(this);
}

// Over its instrument the picture is clear glass. Only while a drag carries it
// away does it show the instrument: from its copy, or, where the copy would
// pass the bound, its exposed part rendered afresh. A copy without a clear
// pixel covers what lies beneath the picture: the picture is then opaque, so
// a move repaints nothing beneath it but the part it leaves.
void TEditComp::paintEvent(QPaintEvent* event) {
  // A picture with its copy paints it wherever the drag takes it, also back
  // over its instrument: an opaque one must paint.
  const bool away = geometry() != FElement->geometry();
  if (!away && FCarried.isNull()) return;
  QPainter painter(this);
  if (away && FElement->width() > 0 && FElement->height() > 0 && FCarried.isNull()) {
    const qint64 pixels = qint64{FElement->width()} * FElement->height();
    if (sCarriedPixels + pixels <= kMaxCarriedPixels) {
      FCarried = FElement->grab();
      FCarriedPixels = pixels;
      sCarriedPixels += pixels;
      setAttribute(Qt::WA_OpaquePaintEvent, Opaque(FCarried));
    }
  }
  if (!testAttribute(Qt::WA_OpaquePaintEvent)) painter.fillRect(event->rect(), palette().window());
  if (FElement->width() <= 0 || FElement->height() <= 0) return;
  if (!FCarried.isNull())
    painter.drawPixmap(0, 0, FCarried);
  else
    painter.drawPixmap(event->rect().topLeft(), FElement->grab(event->rect()));
}

namespace {

QPoint CanvasPos(QWidget* widget, QWidget* canvas, const QMouseEvent* event) {
  return widget->mapTo(canvas, event->position().toPoint());
}

}  // namespace

void TEditComp::mousePressEvent(QMouseEvent* event) {
  if (TEditMode* mode = FPanel->EditModule())
    mode->EditMouseDown(this, event->button(), event->modifiers(), CanvasPos(this, FPanel->parentWidget(), event));
  event->accept();
}

void TEditComp::mouseMoveEvent(QMouseEvent* event) {
  if (TEditMode* mode = FPanel->EditModule())
    mode->EditMouseMove(CanvasPos(this, FPanel->parentWidget(), event), event->modifiers());
  event->accept();
}

void TEditComp::mouseReleaseEvent(QMouseEvent* event) {
  if (TEditMode* mode = FPanel->EditModule()) mode->EditMouseUp(this, event->globalPosition().toPoint());
  event->accept();
}
