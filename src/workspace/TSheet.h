#pragma once

#include <QScrollArea>

#include <memory>
#include <vector>

#include "project/TFLObject.h"
#include "workspace/TSheetBckgnd.h"

class TEditPanel;
class TOVElement;

// One sheet: a scrollable page that owns its instruments and its background.
// Instruments are children of Canvas(); ElementList keeps them in creation
// order, the order of saving, recalculation and display.
class TSheet : public QScrollArea, public TFLObject {
  Q_OBJECT

 public:
  explicit TSheet(QWidget* parent);
  ~TSheet() override;

  QWidget* Canvas() const { return FCanvas; }
  TSheetBckgnd& Background() { return *FBckGnd; }
  const TSheetBckgnd& Background() const { return *FBckGnd; }

  const std::vector<TOVElement*>& ElementList() const { return FElementList; }
  // Appends an instrument created on Canvas(); it leaves the list when it is
  // destroyed. Its edit-mode picture on the overlay is made at once while the
  // sheet shows the overlay, else when it first does (or MakePictures asks):
  // a project is read into hidden sheets, most of which the user never edits.
  void AddElement(TOVElement* element);
  // Gives every instrument without an edit-mode picture one, the pictures
  // stacked in list order.
  void MakePictures();
  // Restacking: the instrument goes to the end (painted last, on top) or the
  // start of ElementList and of the canvas's stacking order.
  void BringElementToFront(TOVElement* element);
  void SendElementToBack(TOVElement* element);
  // Restacking to a place: the instrument becomes the index-th of the stored
  // instruments (those that are no sub-elements), in ElementList and in the
  // stacking order of the canvas and of the overlay.
  void MoveElement(TOVElement* element, int index);
  // The part of the canvas the sheet shows now, in canvas coordinates.
  QRect VisibleArea() const;
  // Where element, new on this sheet, goes: the first free spot of the
  // visible area (EditGeometry::FirstFreeSpot on the arrow keys' grid).
  QPoint FreeSpotFor(const TOVElement* element) const;
  // The canvas point under the pointer (at the global position), when it lies
  // in the visible area.
  bool PointerSpot(QPoint global, QPoint& spot) const;
  // The edit-mode overlay over the canvas, visible in edit mode only.
  TEditPanel* EditPanel() const { return FEditPanel; }
  // Destroys the instruments from the last to the first through
  // TOVElement::DeleteElement, except those that are part of another
  // instrument (their owner destroys them).
  void ClearSheet();

  // Edit mode paints the edit colour; run mode the run colour and picture.
  void SetEditMode(bool edit);
  bool EditMode() const { return FEditMode; }
  // The background changed: the sheet repaints and announces it
  // (backgroundChanged).
  void BackgroundChanged();
  // Lets the scroll area reach every instrument: walks them all. A move or
  // size change of one instrument (set from the project file, say) widens the
  // extent at once and asks for one such walk in the next round of the event
  // loop, so that loading n instruments costs time linear in n.
  void UpdateExtent();

 signals:
  // A setting of the sheet's background changed; the property editor follows.
  void backgroundChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Forget(TOVElement* element);
  void GrowExtent(const QRect& geometry);
  void ScheduleExtent();
  void ApplyExtent();

  QWidget* FCanvas;
  TEditPanel* FEditPanel;
  std::unique_ptr<TSheetBckgnd> FBckGnd;
  std::vector<TOVElement*> FElementList;
  bool FEditMode = false;
  QRect FExtent;  // the instruments' bounds as last walked or grown
  bool FExtentPending = false;
  bool FPicturesPending = false;  // an instrument waits for its picture
};
