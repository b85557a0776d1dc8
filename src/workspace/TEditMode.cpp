/*
 * Implements edit mode's selection, commands and pointer handling for the overlay pictures of the
 * current sheet. Sheet key presses arrive through eventFilter and go to EditKeyDown. A picture's
 * press, move and release arrive as EditMouseDown, EditMouseMove and EditMouseUp, the overlay's
 * background as BkgroundMouseDown/Up, and the resize handles as HandleDown/Move/Up, each expected
 * in that press-move-release order. FMarks pairs each marked picture with its frame, and
 * FDragOrigins holds one start place per mark in the same order. Every command that changes
 * instruments first captures their state for TPanelUndo when one is set, applies the change
 * through the instruments' setters, then records the captures from before and after as one step.
 */
#include "workspace/TEditMode.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>
#include <cstdlib>

#include "instruments/TOVElement.h"
#include "services/ToolkitConversions.h"
#include "workspace/TCopyPaste.h"
#include "workspace/TEditComp.h"
#include "workspace/TEditPanel.h"
#include "workspace/TMarkFrame.h"
#include "workspace/TPanelUndo.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"
#include "workspace/TSizeHandle.h"

TEditMode::TEditMode(TRunSheet* runSheet) : QObject(runSheet), FRunSheet(runSheet) {
  // AddMark refuses more than kMaxMarks entries, so this reserve means FMarks never reallocates.
  FMarks.reserve(kMaxMarks);
  // The menus belong to the run sheet; they open only when edit mode asks.
  FElementMenu = new QMenu(runSheet);
  FElementMenu->setObjectName(QStringLiteral("ElementMenu"));
  connect(FElementMenu->addAction(tr("Nach Vorne")), &QAction::triggered, this, &TEditMode::BringToFrontClicked);
  connect(FElementMenu->addAction(tr("Nach Hinten")), &QAction::triggered, this, &TEditMode::SendToBackClicked);
  FElementMenu->addSeparator();
  connect(FElementMenu->addAction(tr("Kopieren")), &QAction::triggered, this, &TEditMode::CopyClicked);
  // Both menus paste at FMenuPos, the canvas point OpenMenu stored when the menu opened.
  connect(FElementMenu->addAction(tr("Einfügen")), &QAction::triggered, this, [this] { Paste(FMenuPos); });
  FBackgroundMenu = new QMenu(runSheet);
  FBackgroundMenu->setObjectName(QStringLiteral("BackgroundMenu"));
  connect(FBackgroundMenu->addAction(tr("Einfügen")), &QAction::triggered, this, [this] { Paste(FMenuPos); });
}

TEditMode::~TEditMode() = default;

// Both tests mean a move of at least 5 pixels on either axis; for example dx 4, dy 0 stays a
// press, while dx -5 or dy 5 starts a drag.
bool TEditMode::PastDragThreshold(int dx, int dy) { return std::abs(dx) > 4 || std::abs(dy) >= 5; }

// Worked through: position 25 gives 20 leftwards and 30 rightwards; 20 gives 10 and 30, so a
// position already on the grid always moves a full step.
int TEditMode::GridStep(int position, int direction) {
  if (direction < 0) return ((position - 1) / kGrid) * kGrid;
  return (position / kGrid) * kGrid + kGrid;
}

void TEditMode::SetEditMode(bool on) {
  if (on == FEditMode) return;
  FEditMode = on;
  // Leaving edit mode drops the selection and forgets any press in progress, so a release arriving
  // later finds no drag to commit.
  if (!on) {
    ClearMarks();
    FLeftDown = FRightDown = FDragged = false;
  }
}

void TEditMode::AttachSheet(TSheet* sheet) {
  sheet->EditPanel()->SetEditModule(this);
  // Key presses on the sheet now pass through eventFilter first.
  sheet->installEventFilter(this);
}

bool TEditMode::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && FEditMode) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Only keys EditKeyDown uses are swallowed; every other key reaches the sheet as usual.
    if (EditKeyDown(key->key(), key->modifiers())) return true;
  }
  return QObject::eventFilter(watched, event);
}

// --- the selection ---

bool TEditMode::IsMarked(const TEditComp* comp) const {
  return std::any_of(FMarks.begin(), FMarks.end(), [comp](const TMark& m) { return m.Comp == comp; });
}

bool TEditMode::AddMark(TEditComp* comp) {
  if (comp == nullptr || QtyMarked() >= kMaxMarks || IsMarked(comp)) return false;
  // The frame is a child of the canvas that holds the overlay, and raise puts it above the
  // overlay, so it is drawn over the pictures.
  auto* frame = new TMarkFrame(comp->Panel()->parentWidget());
  frame->PlaceAround(comp->geometry());
  frame->show();
  frame->raise();
  FMarks.push_back({comp, frame});
  UpdateHandles();
  return true;
}

void TEditMode::AddMarkFor(TOVElement* element) {
  if (element == nullptr) return;
  // Only what the user can see is marked.
  TSheet* current = FRunSheet->CurrentSheet();
  if (current == nullptr) return;
  // Pictures are made before EditMarker is read; nothing is marked unless the picture found sits
  // on the current sheet's overlay.
  current->MakePictures();
  auto* comp = dynamic_cast<TEditComp*>(element->EditMarker());
  if (comp == nullptr || comp->Panel() != current->EditPanel()) return;
  AddMark(comp);
}

void TEditMode::ClearMarks() {
  // A resize cut short keeps the size it reached.
  if (FResizing && FMarks.size() == 1) FMarks.front().Comp->Element()->SetUpdateLock(false);
  // Frames are owned here and deleted with their marks; the pictures are not.
  for (const TMark& mark : FMarks) delete mark.Frame;
  FMarks.clear();
  FResizing = false;
  DeleteHandles();
  HideGuides();
}

void TEditMode::UpdateMarks() {
  for (const TMark& mark : FMarks) {
    mark.Frame->PlaceAround(mark.Comp->geometry());
    mark.Frame->show();
  }
  UpdateHandles();
}

void TEditMode::UpdateMarkOf(TEditComp* comp) {
  for (const TMark& mark : FMarks)
    if (mark.Comp == comp && mark.Frame->isVisibleTo(mark.Frame->parentWidget())) {
      mark.Frame->PlaceAround(comp->geometry());
      UpdateHandles();
    }
}

void TEditMode::ForgetComp(TEditComp* comp) {
  // The menu target is cleared too, so a later menu command cannot use a picture that is gone.
  if (FRightClickedComp == comp) FRightClickedComp = nullptr;
  const auto it = std::find_if(FMarks.begin(), FMarks.end(), [comp](const TMark& m) { return m.Comp == comp; });
  if (it == FMarks.end()) return;
  delete it->Frame;
  FMarks.erase(it);
  // Removing a mark always ends a resize, because HandleMove and HandleUp only act while exactly
  // one mark remains.
  FResizing = false;
  UpdateHandles();
}

void TEditMode::RaiseMarks(QWidget* canvas) {
  for (const TMark& mark : FMarks)
    if (mark.Frame->parentWidget() == canvas) mark.Frame->raise();
  for (TSizeHandle* handle : SizeHandles())
    if (handle->parentWidget() == canvas) handle->raise();
}

std::vector<TSizeHandle*> TEditMode::SizeHandles() const {
  std::vector<TSizeHandle*> handles;
  for (const QPointer<TSizeHandle>& handle : FHandles)
    if (handle != nullptr) handles.push_back(handle);
  return handles;
}

// --- the resize handles ---

void TEditMode::UpdateHandles() {
  // Not while the single mark is carried away by a drag.
  if (FMarks.size() != 1 || (FLeftDown && FDragged)) {
    DeleteHandles();
    return;
  }
  TEditComp* comp = FMarks.front().Comp;
  QWidget* canvas = comp->Panel()->parentWidget();
  // The handles are rebuilt when any of them was destroyed elsewhere, or when they sit on another
  // canvas than the single mark's, for example after the current sheet changed.
  if (SizeHandles().size() != FHandles.size() || (!FHandles.empty() && FHandles.front()->parentWidget() != canvas))
    DeleteHandles();
  if (FHandles.empty())
    for (int h = 0; h < EditGeometry::kHandleCount; ++h)
      FHandles.emplace_back(new TSizeHandle(canvas, static_cast<EditGeometry::THandle>(h), *this));
  for (TSizeHandle* handle : SizeHandles()) {
    handle->PlaceOn(comp->geometry());
    handle->show();
    handle->raise();
  }
}

void TEditMode::DeleteHandles() {
  // Later: a handle may be the one whose press or release runs now.
  for (TSizeHandle* handle : SizeHandles()) {
    // Hiding first makes the handles vanish at once, although deleteLater frees them only once
    // control returns to the event loop.
    handle->hide();
    handle->deleteLater();
  }
  FHandles.clear();
}

void TEditMode::HandleDown(EditGeometry::THandle handle, QPoint pos) {
  if (!FEditMode || FMarks.size() != 1) return;
  TOVElement* element = FMarks.front().Comp->Element();
  FResizing = true;
  FResizeHandle = handle;
  FResizeFrom = pos;
  FResizeStart = element->geometry();
  TSheet* sheet = FRunSheet->CurrentSheet();
  // The state before the resize is captured now, so HandleUp can record the whole resize as one
  // undo step; with no undo or no current sheet an empty capture is kept.
  FResizeBefore = FUndo != nullptr && sheet != nullptr ? FUndo->Capture(*sheet, {element}) : TPanelUndo::TCapture{};
  HideChannelTable();
  // The size settles at the release; until then the instrument only lays
  // itself out.
  element->SetUpdateLock(true);
}

void TEditMode::HandleMove(QPoint pos, Qt::KeyboardModifiers modifiers) {
  if (!FResizing || FMarks.size() != 1) return;
  TOVElement* element = FMarks.front().Comp->Element();
  // Holding Shift passes a grid of 0, which gives free sizing.
  const int grid = modifiers.testFlag(Qt::ShiftModifier) ? 0 : kResizeGrid;
  // Each move works from FResizeStart and the whole offset since the press, not from the last
  // step.
  const QRect bounds = EditGeometry::ResizedBounds(FResizeStart, FResizeHandle, pos - FResizeFrom, grid, kMinResize,
                                                   TOVElement::kMaxCoordinate);
  // Through the setters, which refuse what the property editor's size row
  // refuses.
  element->SetX(bounds.x());
  element->SetY(bounds.y());
  element->SetW(bounds.width());
  element->SetH(bounds.height());
  UpdateMarks();
}

void TEditMode::HandleUp() {
  if (!FResizing) return;
  FResizing = false;
  // FResizing is cleared before this check, so a release after the selection changed still ends
  // the resize.
  if (FMarks.size() != 1) return;
  TOVElement* element = FMarks.front().Comp->Element();
  element->SetUpdateLock(false);
  UpdateMarks();
  TSheet* sheet = FRunSheet->CurrentSheet();
  // A release that leaves the bounds as they were records no undo step.
  if (FUndo != nullptr && sheet != nullptr && element->geometry() != FResizeStart)
    FUndo->RecordElements(tr("Größe ändern"), std::move(FResizeBefore), FUndo->Capture(*sheet, {element}));
}

// --- the guide lines of a snapping drag ---

QWidget* TEditMode::VerticalGuide() const {
  return FGuideVertical != nullptr && FGuideVertical->isVisible() ? FGuideVertical : nullptr;
}

QWidget* TEditMode::HorizontalGuide() const {
  return FGuideHorizontal != nullptr && FGuideHorizontal->isVisible() ? FGuideHorizontal : nullptr;
}

void TEditMode::ShowGuide(QPointer<QWidget>& guide, bool vertical, const EditGeometry::TSnap& snap) {
  if (!snap.Found) {
    if (guide != nullptr) guide->hide();
    return;
  }
  TSheet* sheet = FRunSheet->CurrentSheet();
  if (sheet == nullptr) return;
  // The guide must sit on the current sheet's canvas; one left on another canvas is deleted and
  // made again.
  if (guide != nullptr && guide->parentWidget() != sheet->Canvas()) {
    delete guide;
    guide = nullptr;
  }
  if (guide == nullptr) {
    guide = new QWidget(sheet->Canvas());
    guide->setObjectName(vertical ? QStringLiteral("GuideVertical") : QStringLiteral("GuideHorizontal"));
    guide->setAttribute(Qt::WA_TransparentForMouseEvents);
    guide->setAutoFillBackground(true);
    SetPaletteColor(guide, QPalette::Window, ToQColor(kGuideColor));
  }
  const int length = snap.Line.To - snap.Line.From;
  // A vertical guide is 1 pixel wide and runs along the line: Position 120, From 40, To 200 gives
  // the geometry (120, 40, 1, 160).
  if (vertical)
    guide->setGeometry(snap.Line.Position, snap.Line.From, 1, length);
  else
    guide->setGeometry(snap.Line.From, snap.Line.Position, length, 1);
  guide->show();
  guide->raise();
}

void TEditMode::HideGuides() {
  if (FGuideVertical != nullptr) FGuideVertical->hide();
  if (FGuideHorizontal != nullptr) FGuideHorizontal->hide();
}

// --- hooks ---

void TEditMode::ShowProperties(TOVElement* element) {
  if (OnShowProperties) OnShowProperties(element);
}

void TEditMode::HideChannelTable() {
  if (OnHideChannelTable) OnHideChannelTable();
}

TSheet* TEditMode::SheetOf(const TOVElement* element) const {
  // This searches the element lists of all sheets; an element that is on no sheet gives nullptr.
  for (TSheet* sheet : FRunSheet->SheetList()) {
    const auto& list = sheet->ElementList();
    if (std::find(list.begin(), list.end(), element) != list.end()) return sheet;
  }
  return nullptr;
}

std::vector<TOVElement*> TEditMode::MarkedElements() const {
  std::vector<TOVElement*> elements;
  elements.reserve(FMarks.size());
  // The elements follow the order of FMarks.
  for (const TMark& mark : FMarks) elements.push_back(mark.Comp->Element());
  return elements;
}

namespace {

// "Instrument entfernen", "3 Instrumente entfernen": one for a single
// instrument, many with %1 for more.
QString CountedText(std::size_t count, const QString& one, const QString& many) {
  return count == 1 ? one : many.arg(count);
}

}  // namespace

// --- commands ---

void TEditMode::DeleteMarked() {
  if (FMarks.empty()) return;
  ShowProperties(nullptr);
  // The instruments are collected before ClearMarks, which empties FMarks.
  const std::vector<TOVElement*> doomed = MarkedElements();
  TSheet* sheet = FRunSheet->CurrentSheet();
  TPanelUndo::TCapture before;
  if (FUndo != nullptr && sheet != nullptr) before = FUndo->Capture(*sheet, doomed);
  // Marks are cleared before the instruments are deleted; their pictures go with them, so FMarks
  // keeps no pointer to a deleted picture.
  ClearMarks();
  for (TOVElement* element : doomed) TOVElement::DeleteElement(element);
  if (FUndo != nullptr && sheet != nullptr) {
    // The state after the delete holds the sheet but no elements, so undoing brings back the
    // elements captured before.
    TPanelUndo::TCapture after{before.Sheet, {}};
    FUndo->RecordElements(CountedText(doomed.size(), tr("Instrument entfernen"), tr("%1 Instrumente entfernen")),
                          std::move(before), std::move(after));
  }
}

void TEditMode::CopyMarked() {
  if (FMarks.empty() || FCopyPaste == nullptr) return;
  // Only the first marked instrument is copied, and only while it is still on a sheet.
  TOVElement* element = FMarks.front().Comp->Element();
  if (SheetOf(element) != nullptr) FCopyPaste->Copy(*element);
}

void TEditMode::CopyClicked() {
  if (FRightClickedComp == nullptr || FCopyPaste == nullptr) return;
  TOVElement* element = FRightClickedComp->Element();
  TSheet* current = FRunSheet->CurrentSheet();
  // A menu opened on a picture copies only when that picture's instrument is on the current sheet.
  if (current != nullptr && SheetOf(element) == current) FCopyPaste->Copy(*element);
}

void TEditMode::Paste(std::optional<QPoint> at) {
  TSheet* sheet = FRunSheet->CurrentSheet();
  if (FCopyPaste == nullptr || sheet == nullptr) return;
  TOVElement* element = FCopyPaste->Paste(*sheet, at);
  if (element == nullptr) return;
  // The paste is recorded before the selection changes, and the pasted instrument then becomes the
  // only mark.
  if (FUndo != nullptr) FUndo->RecordAdded(element, tr("Einfügen"));
  ShowProperties(nullptr);
  ClearMarks();
  AddMarkFor(element);
}

void TEditMode::OpenMenu(QMenu* menu, QPoint globalPos) {
  // The menu's global position is stored in canvas coordinates of the current sheet for a later
  // paste from the menu.
  if (TSheet* current = FRunSheet->CurrentSheet()) FMenuPos = current->Canvas()->mapFromGlobal(globalPos);
  menu->popup(globalPos);
}

void TEditMode::Restack(bool toFront) {
  if (FRightClickedComp == nullptr) return;
  TOVElement* element = FRightClickedComp->Element();
  TSheet* sheet = SheetOf(element);
  if (sheet == nullptr) return;
  TPanelUndo::TCapture before;
  if (FUndo != nullptr) before = FUndo->Capture(*sheet, {element});
  if (toFront) {
    // The instrument and its picture are restacked together, so the stacking order of the pictures
    // keeps matching that of the instruments.
    sheet->BringElementToFront(element);
    FRightClickedComp->raise();
  } else {
    sheet->SendElementToBack(element);
    FRightClickedComp->lower();
  }
  // The overlay keeps covering the instruments, the frames stay over it.
  sheet->EditPanel()->raise();
  RaiseMarks(sheet->Canvas());
  if (FUndo != nullptr)
    FUndo->RecordElements(toFront ? tr("Nach Vorne") : tr("Nach Hinten"), std::move(before),
                          FUndo->Capture(*sheet, {element}));
}

void TEditMode::BringToFrontClicked() { Restack(true); }
void TEditMode::SendToBackClicked() { Restack(false); }

bool TEditMode::EditKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  if (!FEditMode) return false;
  const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
  // Pasting needs no selection, so Ctrl+V is handled before the test for marks.
  if (ctrl && key == Qt::Key_V) {
    Paste();
    return true;
  }
  if (FMarks.empty()) return false;
  if (ctrl && key == Qt::Key_C) {
    CopyMarked();
    return true;
  }
  int dx = 0;
  int dy = 0;
  switch (key) {
    case Qt::Key_Left:
      dx = -1;
      break;
    case Qt::Key_Right:
      dx = 1;
      break;
    case Qt::Key_Up:
      dy = -1;
      break;
    case Qt::Key_Down:
      dy = 1;
      break;
    case Qt::Key_Delete:
      DeleteMarked();
      return true;
    default:
      return false;  // Tab, shortcuts and the rest go their usual way
  }
  // Through the setters: a step past the largest coordinate is refused, so
  // a held key stops the instruments there and the pictures stay with them.
  const std::vector<TOVElement*> moved = MarkedElements();
  TSheet* sheet = FRunSheet->CurrentSheet();
  TPanelUndo::TCapture before;
  if (FUndo != nullptr && sheet != nullptr) before = FUndo->Capture(*sheet, moved);
  for (TOVElement* element : moved) {
    // Each marked instrument steps to its own next grid line, so instruments off the grid move by
    // different amounts: X 25 and 30 stepped left land on 20 and 20.
    if (dx != 0) element->SetX(GridStep(element->X(), dx));
    if (dy != 0) element->SetY(GridStep(element->Y(), dy));
  }
  UpdateMarks();
  // Nudges of the same instruments in a row are one step.
  if (FUndo != nullptr && sheet != nullptr)
    FUndo->RecordElements(CountedText(moved.size(), tr("Instrument verschieben"), tr("%1 Instrumente verschieben")),
                          std::move(before), FUndo->Capture(*sheet, moved), TPanelUndo::TMerge::Nudge);
  return true;
}

// --- the pointer ---

void TEditMode::EditMouseDown(TEditComp* comp, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos) {
  // A press outside edit mode leaves the selection and the pointer state unchanged.
  if (!FEditMode) return;
  // Focus goes to the sheet so that later keys pass through the event filter installed by
  // AttachSheet.
  if (TSheet* current = FRunSheet->CurrentSheet()) current->setFocus();
  // Without Ctrl the press replaces the selection; with Ctrl it adds the picture, and AddMark
  // ignores a picture already marked.
  if (!modifiers.testFlag(Qt::ControlModifier)) ClearMarks();
  AddMark(comp);
  if (button == Qt::LeftButton) FLeftDown = true;
  if (button == Qt::RightButton) FRightDown = true;
  FLastPos = pos;
  // FPressPos stays fixed for the whole drag; every drag offset is measured from it.
  FPressPos = pos;
  FDragged = false;
}

void TEditMode::StartDrag() {
  FDragOrigins.clear();
  FDragBounds = QRect();
  for (const TMark& mark : FMarks) {
    // The origins are stored in FMarks order, and EditMouseMove pairs them with the marks by
    // index.
    FDragOrigins.push_back(mark.Comp->pos());
    FDragBounds |= mark.Comp->geometry();
  }
  // The lines of the other instruments in view.
  FSnapVertical.clear();
  FSnapHorizontal.clear();
  TSheet* sheet = FRunSheet->CurrentSheet();
  if (sheet == nullptr) return;
  const QRect view = sheet->VisibleArea();
  for (const TOVElement* other : sheet->ElementList()) {
    // Sub-elements, instruments outside the visible area and the marked instruments themselves
    // give no snap lines.
    if (other->IsSubElement() || !other->geometry().intersects(view)) continue;
    const auto* picture = dynamic_cast<const TEditComp*>(other->EditMarker());
    if (picture != nullptr && IsMarked(picture)) continue;
    for (const EditGeometry::TLine& line : EditGeometry::VerticalLines(other->geometry()))
      FSnapVertical.push_back(line);
    for (const EditGeometry::TLine& line : EditGeometry::HorizontalLines(other->geometry()))
      FSnapHorizontal.push_back(line);
  }
}

void TEditMode::EditMouseMove(QPoint pos, Qt::KeyboardModifiers modifiers) {
  if (FMarks.empty() || !(FLeftDown || FRightDown)) return;
  const int dx = pos.x() - FLastPos.x();
  const int dy = pos.y() - FLastPos.y();
  // Until the drag starts FLastPos is still the press position, so the threshold is measured from
  // the press.
  if (!FDragged && PastDragThreshold(dx, dy)) {
    FDragged = true;
    ShowProperties(nullptr);
    HideChannelTable();
    // A right-button move also sets FDragged, which stops the element menu from opening at the
    // release, but it moves nothing.
    if (FLeftDown) {
      StartDrag();
      DeleteHandles();
    }
  }
  if (!FLeftDown || !FDragged) return;
  FLastPos = pos;
  // From the press: the first step after the threshold moves by the whole
  // distance, later ones follow the pointer; near another instrument's edge
  // or centre the selection snaps onto it (Alt: freely).
  QPoint offset = pos - FPressPos;
  if (modifiers.testFlag(Qt::AltModifier)) {
    HideGuides();
  } else {
    const QRect moved = FDragBounds.translated(offset);
    const EditGeometry::TSnap vertical = EditGeometry::SnapVertical(moved, FSnapVertical, kSnapReach);
    const EditGeometry::TSnap horizontal = EditGeometry::SnapHorizontal(moved, FSnapHorizontal, kSnapReach);
    offset += QPoint(vertical.Shift, horizontal.Shift);
    ShowGuide(FGuideVertical, true, vertical);
    ShowGuide(FGuideHorizontal, false, horizontal);
  }
  // Only the pictures move while dragging; the instruments stay in place until the release, and
  // the frames stay hidden meanwhile.
  for (std::size_t i = 0; i < FMarks.size() && i < FDragOrigins.size(); ++i) {
    FMarks[i].Comp->move(FDragOrigins[i] + offset);
    FMarks[i].Frame->hide();
  }
}

void TEditMode::EditMouseUp(TEditComp* comp, QPoint globalPos) {
  HideGuides();
  // The frames hidden by the drag are shown around their pictures again.
  UpdateMarks();
  if (FLeftDown && FDragged) {
    // The pictures of a drag hand their places to the instruments; a place
    // the setter refuses sends the picture back. The whole drag is one step.
    const std::vector<TOVElement*> moved = MarkedElements();
    TSheet* sheet = FRunSheet->CurrentSheet();
    TPanelUndo::TCapture before;
    if (FUndo != nullptr && sheet != nullptr) before = FUndo->Capture(*sheet, moved);
    for (const TMark& mark : FMarks) {
      TOVElement* element = mark.Comp->Element();
      // The target is where the picture was carried to; the setters decide whether the instrument
      // takes that place.
      const QPoint target = mark.Comp->pos();
      element->SetUpdateLock(true);
      element->SetX(target.x());
      element->SetY(target.y());
      element->SetUpdateLock(false);
    }
    if (FUndo != nullptr && sheet != nullptr)
      FUndo->RecordElements(CountedText(moved.size(), tr("Instrument verschieben"), tr("%1 Instrumente verschieben")),
                            std::move(before), FUndo->Capture(*sheet, moved));
  } else if (FLeftDown) {
    HideChannelTable();
    // A plain left click opens the property editor for a single mark and closes it for several.
    ShowProperties(FMarks.size() == 1 ? FMarks.front().Comp->Element() : nullptr);
  } else if (FRightDown && !FDragged) {
    ShowProperties(nullptr);
    HideChannelTable();
    // The picture is kept so the element menu's commands know which instrument to act on.
    FRightClickedComp = comp;
    OpenMenu(FElementMenu, globalPos);
  }
  FLeftDown = false;
  FRightDown = false;
  // Handles that StartDrag removed come back now that FLeftDown is false.
  UpdateHandles();
}

void TEditMode::BkgroundMouseDown() {
  if (!FEditMode) return;
  // A press on the empty overlay clears the whole selection, with or without Ctrl.
  ClearMarks();
  ShowProperties(nullptr);
  HideChannelTable();
}

void TEditMode::BkgroundMouseUp(Qt::MouseButton button, QPoint globalPos) {
  // Only a right-button release opens the background menu, and only in edit mode.
  if (FEditMode && button == Qt::RightButton) OpenMenu(FBackgroundMenu, globalPos);
}
