/*
 * Runs the mode bar from three parallel vectors: the element widgets, the widths set by the owner,
 * and the left positions computed by TabGeometry::BarElementLefts at each LayoutBar. The
 * constructor clamps the count, gives every element the default width, wires each element's
 * Clicked(index) to SetTabIndex and activates element 0 to match FTabIndex. SetTabIndex
 * deactivates the old element and activates the new one. It then lays the bar out again, because
 * an element's rectangle depends on its active flag, and emits Change.
 */
#include "workspace/TTabBar.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cstddef>

#include "workspace/TTabElement.h"
#include "workspace/TabGeometry.h"
#include "workspace/TabPalette.h"

using TabPalette::ColorFromBgr;

namespace {
constexpr int kMaxElements = 64;  // a mode bar, not a list
constexpr int kDefaultHeight = 30;
}  // namespace

TTabBar::TTabBar(QWidget* parent, int count) : QWidget(parent), FColor(ColorFromBgr(TabPalette::kSilver)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // A negative count gives an empty bar; 100 is cut to 64.
  count = std::clamp(count, 0, kMaxElements);
  FWidths.assign(std::size_t(count), kDefaultElementWidth);
  for (int i = 0; i < count; ++i) {
    auto* element = new TTabElement(i, this);
    connect(element, &TTabElement::Clicked, this, &TTabBar::SetTabIndex);
    FElements.push_back(element);
  }
  // With no elements, Element(0) is null, so SetTabIndex and the raise in LayoutBar do nothing.
  if (count > 0) FElements.front()->SetActive(true);
  resize(width(), kDefaultHeight);
  LayoutBar();
}

TTabElement* TTabBar::Element(int index) const {
  // Every index-taking method goes through this bounds check.
  return index >= 0 && index < TabCount() ? FElements[std::size_t(index)] : nullptr;
}

void TTabBar::SetElementWidth(int index, int width) {
  // A negative width is stored as 0.
  if (Element(index)) FWidths[std::size_t(index)] = std::max(0, width);
}

void TTabBar::SetElementCaption(int index, const QString& caption) {
  if (TTabElement* element = Element(index)) element->SetCaption(caption);
}

int TTabBar::ElementLeft(int index) const {
  // FLefts is only filled by LayoutBar, so before the first layout every index gives 0.
  return index >= 0 && std::size_t(index) < FLefts.size() ? FLefts[std::size_t(index)] : 0;
}

void TTabBar::LayoutBar() {
  FLefts = TabGeometry::BarElementLefts(FWidths);
  for (std::size_t i = 0; i < FElements.size(); ++i) {
    TTabElement* element = FElements[i];
    // The active flag goes into the rectangle, which is why a change of active element must be
    // followed by LayoutBar.
    element->setGeometry(TabGeometry::BarElementRect(FLefts[i], FWidths[i], height(), element->Active()));
    element->show();
  }
  // Raising the active element draws it above its siblings where their rectangles meet.
  if (TTabElement* active = Element(FTabIndex)) active->raise();
}

void TTabBar::SetTabIndex(int index) {
  if (index == FTabIndex || !Element(index)) return;
  if (TTabElement* old = Element(FTabIndex)) old->SetActive(false);
  FTabIndex = index;
  FElements[std::size_t(index)]->SetActive(true);
  LayoutBar();
  emit Change(index);
}

void TTabBar::SetColor(const QColor& color) {
  if (color == FColor) return;
  FColor = color;
  update();
}

QSize TTabBar::sizeHint() const {
  // The right edge of the last element plus 2: a last left of 100 with width 100 gives 202.
  const int right = FLefts.empty() ? 0 : FLefts.back() + FWidths.back() + 2;
  return QSize(right, kDefaultHeight);
}

void TTabBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), FColor);
  p.setPen(ColorFromBgr(TabPalette::kBarFrame));
  p.drawLine(0, height() - 1, width() - 1, height() - 1);
}

void TTabBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only the height enters the element rectangles, so a width-only resize skips the layout.
  if (event->size().height() != event->oldSize().height()) LayoutBar();
}
