#include "workspace/TSheet.h"

#include <QEvent>
#include <QMetaObject>
#include <QPainter>

#include <algorithm>
#include <iterator>

#include "instruments/TOVElement.h"
#include "services/ToolkitConversions.h"
#include "workspace/EditGeometry.h"
#include "workspace/TEditComp.h"
#include "workspace/TEditMode.h"
#include "workspace/TEditPanel.h"

TSheet::TSheet(QWidget* parent) : QScrollArea(parent), FBckGnd(std::make_unique<TSheetBckgnd>(this)) {
  hide();
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  // The canvas is transparent: the background is painted on the viewport, so
  // the picture stays at the top-left corner and does not scroll.
  FCanvas = new QWidget;
  setWidget(FCanvas);  // (makes the canvas fill its background: undone below)
  FCanvas->setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  FEditPanel = new TEditPanel(FCanvas);
  FEditPanel->setVisible(FEditMode);
}

TSheet::~TSheet() {
  ClearSheet();
  FBckGnd.reset();
}

void TSheet::AddElement(TOVElement* element) {
  FElementList.push_back(element);
  element->installEventFilter(this);  // follow its moves and size changes
  connect(
      element, &TOVElement::ElementDestroyed, this, [this](TOVElement* e) { Forget(e); }, Qt::DirectConnection);
  GrowExtent(element->geometry());
  if (!element->IsSubElement()) {
    if (FEditMode && isVisible())
      new TEditComp(FEditPanel, element);
    else
      FPicturesPending = true;
  }
  // The overlay keeps covering every instrument, the marks stay over it.
  FEditPanel->raise();
  if (TEditMode* mode = FEditPanel->EditModule()) mode->RaiseMarks(FCanvas);
}

QRect TSheet::VisibleArea() const { return QRect(FCanvas->mapFrom(viewport(), QPoint(0, 0)), viewport()->size()); }

QPoint TSheet::FreeSpotFor(const TOVElement* element) const {
  // Free of every other instrument by a little more than the marks' rings.
  constexpr int kGap = 4;
  std::vector<QRect> taken;
  taken.reserve(FElementList.size());
  for (const TOVElement* other : FElementList)
    if (other != element && !other->IsSubElement()) taken.push_back(other->geometry());
  return EditGeometry::FirstFreeSpot(VisibleArea(), element->size(), taken, TEditMode::kGrid, kGap);
}

bool TSheet::PointerSpot(QPoint global, QPoint& spot) const {
  if (!viewport()->rect().contains(viewport()->mapFromGlobal(global))) return false;
  spot = FCanvas->mapFromGlobal(global);
  return true;
}

void TSheet::BringElementToFront(TOVElement* element) {
  const auto it = std::find(FElementList.begin(), FElementList.end(), element);
  if (it == FElementList.end()) return;
  std::rotate(it, it + 1, FElementList.end());
  element->raise();
}

void TSheet::SendElementToBack(TOVElement* element) {
  const auto it = std::find(FElementList.begin(), FElementList.end(), element);
  if (it == FElementList.end()) return;
  std::rotate(FElementList.begin(), it, it + 1);
  element->lower();
}

void TSheet::MakePictures() {
  if (!FPicturesPending) return;
  FPicturesPending = false;
  bool mixed = false;
  for (TOVElement* element : FElementList) {
    if (element->IsSubElement()) continue;
    if (element->EditMarker() != nullptr)
      mixed = true;
    else
      new TEditComp(FEditPanel, element);
  }
  // New pictures go on top; among older ones they are put in their places.
  if (mixed)
    for (TOVElement* element : FElementList)
      if (auto* picture = dynamic_cast<QWidget*>(element->EditMarker())) picture->raise();
  if (TEditMode* mode = FEditPanel->EditModule()) mode->RaiseMarks(FCanvas);
}

void TSheet::showEvent(QShowEvent* event) {
  QScrollArea::showEvent(event);
  if (FEditMode) MakePictures();
}

void TSheet::MoveElement(TOVElement* element, int index) {
  const auto it = std::find(FElementList.begin(), FElementList.end(), element);
  if (it == FElementList.end()) return;
  // Restacking pictures needs all of them.
  if (element->EditMarker() != nullptr) MakePictures();
  FElementList.erase(it);
  auto place = FElementList.end();
  int stored = 0;
  for (auto e = FElementList.begin(); e != FElementList.end(); ++e) {
    if ((*e)->IsSubElement()) continue;
    if (stored == index) {
      place = e;
      break;
    }
    ++stored;
  }
  TOVElement* next = place == FElementList.end() ? nullptr : *place;
  FElementList.insert(place, element);
  auto* picture = dynamic_cast<QWidget*>(element->EditMarker());
  if (next != nullptr) {
    element->stackUnder(next);
    if (auto* nextPicture = dynamic_cast<QWidget*>(next->EditMarker()); picture != nullptr && nextPicture != nullptr)
      picture->stackUnder(nextPicture);
  } else {
    element->raise();
    if (picture != nullptr) picture->raise();
  }
  // The overlay keeps covering the instruments, the frames stay over it.
  FEditPanel->raise();
  if (TEditMode* mode = FEditPanel->EditModule()) mode->RaiseMarks(FCanvas);
}

// Instruments leave mostly from the end (a sheet is cleared from the last to
// the first), so the search starts there.
void TSheet::Forget(TOVElement* element) {
  const auto it = std::find(FElementList.rbegin(), FElementList.rend(), element);
  if (it != FElementList.rend()) FElementList.erase(std::next(it).base());
  ScheduleExtent();
}

void TSheet::ClearSheet() {
  // From the last to the first. An owner takes its sub-elements with it, and
  // every destroyed instrument leaves the list through ElementDestroyed, so
  // the list never holds a destroyed one.
  for (;;) {
    const auto it = std::find_if(FElementList.rbegin(), FElementList.rend(),
                                 [](const TOVElement* e) { return !e->IsSubElement(); });
    if (it == FElementList.rend()) break;
    TOVElement::DeleteElement(*it);
  }
  FElementList.clear();
}

bool TSheet::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Move && event->type() != QEvent::Resize) return QScrollArea::eventFilter(watched, event);
  if (auto* element = qobject_cast<TOVElement*>(watched); element != nullptr && element->parent() == FCanvas) {
    // Growing takes the one instrument into account at once; whether the
    // extent may shrink is found out once per round of the event loop.
    GrowExtent(element->geometry());
    ScheduleExtent();
    // The picture stays over its instrument, however the instrument moved.
    if (auto* comp = dynamic_cast<TEditComp*>(element->EditMarker())) comp->RefreshSnapshot();
  }
  return QScrollArea::eventFilter(watched, event);
}

void TSheet::SetEditMode(bool edit) {
  if (edit == FEditMode) return;
  FEditMode = edit;
  FEditPanel->setVisible(edit);
  if (edit) {
    if (isVisible()) MakePictures();
    FEditPanel->raise();
    FEditPanel->RefreshSnapshots();
  }
  viewport()->update();
}

void TSheet::BackgroundChanged() {
  viewport()->update();
  emit backgroundChanged();
}

void TSheet::UpdateExtent() {
  FExtentPending = false;
  QRect bounds;
  for (const TOVElement* element : FElementList) bounds |= element->geometry();
  FExtent = bounds;
  ApplyExtent();
}

void TSheet::GrowExtent(const QRect& geometry) {
  const QRect grown = FExtent | geometry;
  if (grown == FExtent) return;
  FExtent = grown;
  ApplyExtent();
}

void TSheet::ScheduleExtent() {
  if (FExtentPending) return;
  FExtentPending = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (FExtentPending) UpdateExtent();
      },
      Qt::QueuedConnection);
}

void TSheet::ApplyExtent() {
  const QSize size(std::max(FExtent.right() + 1, 0), std::max(FExtent.bottom() + 1, 0));
  if (FCanvas->minimumSize() != size) FCanvas->setMinimumSize(size);
}

void TSheet::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const QRect area = viewport()->rect();
  painter.fillRect(area, ToQColor(FEditMode ? FBckGnd->EditColor() : FBckGnd->RunColor()));
  const QImage& bitmap = FBckGnd->Bitmap();
  if (bitmap.isNull()) return;
  const int w = std::min(bitmap.width(), area.width());
  const int h = std::min(bitmap.height(), area.height());
  painter.drawImage(0, 0, bitmap, 0, 0, w, h);
}
