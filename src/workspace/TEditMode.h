#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <cstdint>

#include <functional>
#include <optional>
#include <vector>

#include "workspace/EditGeometry.h"
#include "workspace/TPanelUndo.h"

class QMenu;
class TCopyPaste;
class TEditComp;
class TEditPanel;
class TMarkFrame;
class TOVElement;
class TPanelUndo;
class TRunSheet;
class TSheet;
class TSizeHandle;

// Edit mode: one selection for the whole program. The user marks pictures on
// the current sheet's overlay (Ctrl adds to the selection), drags them,
// nudges them on the 10-pixel grid, deletes them, restacks one through the
// element menu and copies and pastes. Positions reach the instruments only
// through their setters, so an instrument never takes a place its setter
// refuses.
//
// A dragged selection snaps to the edges and centres of the other
// instruments in view (within kSnapReach pixels), and a thin guide line shows
// the line it met; Alt drags freely. A single marked instrument shows eight
// resize handles (TSizeHandle): dragging one resizes the instrument on a grid
// of kResizeGrid pixels (Shift frees it), between kMinResize pixels and the
// largest size the property editor's size row takes; the whole resize is one
// undo step.
//
// Marks are made on the current sheet only: a mark on a sheet the user cannot
// see would let Delete or an arrow key act on instruments out of sight. Every
// change of the current sheet clears them.
//
// Everything here runs on the GUI thread.
class TEditMode : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMaxMarks = 100;
  static constexpr int kGrid = 10;
  static constexpr int kSnapReach = 5;
  static constexpr int kResizeGrid = 4;
  static constexpr int kMinResize = 8;
  static constexpr std::uint32_t kGuideColor = 0xFF00FF;

  explicit TEditMode(TRunSheet* runSheet);
  ~TEditMode() override;

  // A press becomes a drag once the pointer moved at least 5 pixels in either
  // direction.
  static bool PastDragThreshold(int dx, int dy);
  // The next grid line from position in direction (-1 or +1); division
  // truncates towards zero, so a step left from 0 stays at 0.
  static int GridStep(int position, int direction);

  void SetEditMode(bool on);
  bool EditMode() const { return FEditMode; }

  // --- the selection ---
  // False when the picture is marked already or 100 are marked.
  bool AddMark(TEditComp* comp);
  void AddMarkFor(TOVElement* element);
  void ClearMarks();
  void UpdateMarks();
  int QtyMarked() const { return static_cast<int>(FMarks.size()); }
  TEditComp* MarkedComp(int index) const { return FMarks[static_cast<std::size_t>(index)].Comp; }
  TMarkFrame* MarkFrame(int index) const { return FMarks[static_cast<std::size_t>(index)].Frame; }
  bool IsMarked(const TEditComp* comp) const;

  // --- commands ---
  void DeleteMarked();
  void CopyMarked();
  // Pastes the clipboard's instrument, offset from the original (Ctrl+V) or
  // at a place of the current sheet's canvas (the menus: where they were
  // opened); the pasted instrument becomes the selection.
  void Paste(std::optional<QPoint> at = std::nullopt);
  void BringToFrontClicked();
  void SendToBackClicked();
  void CopyClicked();
  // Keyboard input of the sheets; true when the key was used up.
  bool EditKeyDown(int key, Qt::KeyboardModifiers modifiers);

  // --- the pointer; positions in client coordinates of the current sheet ---
  void EditMouseDown(TEditComp* comp, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
  void EditMouseMove(QPoint pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void EditMouseUp(TEditComp* comp, QPoint globalPos);
  void BkgroundMouseDown();
  void BkgroundMouseUp(Qt::MouseButton button, QPoint globalPos);
  // A resize handle of the single marked instrument.
  void HandleDown(EditGeometry::THandle handle, QPoint pos);
  void HandleMove(QPoint pos, Qt::KeyboardModifiers modifiers);
  void HandleUp();

  // The resize handles shown now (none unless exactly one is marked), and the
  // guide lines of a snapping drag (null while none is shown).
  std::vector<TSizeHandle*> SizeHandles() const;
  QWidget* VerticalGuide() const;
  QWidget* HorizontalGuide() const;

  // --- what the pictures and sheets tell the selection ---
  // A sheet was created: its overlay and its keys belong to edit mode.
  void AttachSheet(TSheet* sheet);
  // A picture's instrument moved or changed size: its frame follows.
  void UpdateMarkOf(TEditComp* comp);
  // A picture goes away: its mark (and any pending menu use) with it.
  void ForgetComp(TEditComp* comp);
  // The frames on a canvas over its overlay again.
  void RaiseMarks(QWidget* canvas);

  TEditComp* RightClickedComp() const { return FRightClickedComp; }
  QMenu* ElementMenu() const { return FElementMenu; }
  QMenu* BackgroundMenu() const { return FBackgroundMenu; }

  void SetCopyPaste(TCopyPaste* copyPaste) { FCopyPaste = copyPaste; }
  // Where the commands record their changes as undo steps; none by default.
  void SetUndo(TPanelUndo* undo) { FUndo = undo; }

  // Opens (element) or closes (nullptr) the property editor.
  std::function<void(TOVElement*)> OnShowProperties;
  // Hides the channel table's highlight.
  std::function<void()> OnHideChannelTable;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TMark {
    TEditComp* Comp;
    TMarkFrame* Frame;
  };

  void ShowProperties(TOVElement* element);
  // The handles around the single mark, or none.
  void UpdateHandles();
  void DeleteHandles();
  // A drag begins: where the marked pictures start and the lines they may
  // snap to.
  void StartDrag();
  // The guide of one axis at a line, or hidden (found false).
  void ShowGuide(QPointer<QWidget>& guide, bool vertical, const EditGeometry::TSnap& snap);
  void HideGuides();
  void HideChannelTable();
  TSheet* SheetOf(const TOVElement* element) const;
  void OpenMenu(QMenu* menu, QPoint globalPos);
  void Restack(bool toFront);
  std::vector<TOVElement*> MarkedElements() const;

  TRunSheet* FRunSheet;
  TCopyPaste* FCopyPaste = nullptr;
  TPanelUndo* FUndo = nullptr;
  bool FEditMode = false;
  std::vector<TMark> FMarks;
  bool FLeftDown = false;
  bool FRightDown = false;
  bool FDragged = false;
  QPoint FLastPos;
  QPoint FPressPos;
  std::vector<QPoint> FDragOrigins;  // the marked pictures' places at the drag's start
  QRect FDragBounds;                 // all of them together
  std::vector<EditGeometry::TLine> FSnapVertical;
  std::vector<EditGeometry::TLine> FSnapHorizontal;
  // On the current sheet's canvas, which may go with its sheet.
  QPointer<QWidget> FGuideVertical;
  QPointer<QWidget> FGuideHorizontal;
  std::vector<QPointer<TSizeHandle>> FHandles;
  bool FResizing = false;
  EditGeometry::THandle FResizeHandle = EditGeometry::kBottomRight;
  QPoint FResizeFrom;
  QRect FResizeStart;
  TPanelUndo::TCapture FResizeBefore;
  TEditComp* FRightClickedComp = nullptr;
  QPoint FMenuPos;  // where the last menu opened, on the current sheet's canvas
  QMenu* FElementMenu;
  QMenu* FBackgroundMenu;
};
