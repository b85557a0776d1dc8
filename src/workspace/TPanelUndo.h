#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TFileLoad;
class TFLObject;
class TFLSet;
class TOVElement;
class TRunSheet;
class TSheet;
class TUndoHistory;
class TUndoStep;

// Records the user's changes to sheets and instruments as steps of the undo
// history and replays them.
//
// A step keeps what it changed as project-file section texts, exactly as a
// save writes them: an instrument's section is its complete state (the
// clipboard carries instruments the same way), a sheet is its "OVSHEET"
// section followed by the sections of its instruments. Places are indexes:
// the sheet's index in the tab order and the instrument's index among the
// sheet's stored instruments (ElementList without sub-elements), so a step
// never holds a pointer to an object that a later step may have replaced.
// Replaying removes the instruments a step put in and creates the ones it
// took out from their sections, at their places; a save afterwards writes the
// same bytes as before. A recreated instrument registers with its channels at
// the next dependency build, as every instrument does when run mode starts.
//
// The hooks sit where the user changes the panel: edit mode (drag release,
// arrow keys, delete, paste, restacking), the property editor's commit, the
// tab strip (add, delete, rename, move) and the add buttons of the main
// window. Everything runs on the GUI thread.
class TPanelUndo : public QObject {
  Q_OBJECT

 public:
  // One instrument of a step: its place among the sheet's stored instruments
  // and its section.
  struct TPlaced {
    int Index = 0;
    std::string Text;
  };
  // Instruments of one sheet, in ascending place.
  struct TCapture {
    int Sheet = -1;
    std::vector<TPlaced> Items;
  };
  // A whole sheet: its section and its instruments' sections in list order.
  struct TSheetContent {
    std::string Sheet;
    std::vector<std::string> Elements;
  };
  // Steps that may take the next one of the same kind into them.
  enum class TMerge { None, Nudge };

  TPanelUndo(TRunSheet& runSheet, TFileLoad& engine, std::function<bool(const TFLSet&)> isInstrumentSet,
             TUndoHistory& history);
  ~TPanelUndo() override;

  TUndoHistory& History() const { return FHistory; }

  // Ends what the user is in the middle of (a property field still being
  // typed into commits, the selection goes), then undoes resp. redoes one
  // step.
  void Undo();
  void Redo();

  // --- recording ---
  // The sections and places of instruments of one sheet (those of other
  // sheets are passed over).
  TCapture Capture(const TSheet& sheet, const std::vector<TOVElement*>& elements) const;
  // Records the change from before to after as one step named text; nothing
  // when both are the same.
  void RecordElements(const QString& text, TCapture before, TCapture after, TMerge merge = TMerge::None);
  // Records a new instrument (added or pasted) as one step.
  void RecordAdded(TOVElement* element, const QString& text);
  // The property editor's commit hooks.
  void BeginCommit(TFLObject& item);
  void EndCommit(TFLObject& item);

  // --- what the steps do ---
  // The sheet at index; nullptr when there is none. While the user sees the
  // sheets (the run sheet is shown), it becomes the visible one, so that the
  // user sees the change a step makes there.
  TSheet* ShowSheet(int index);
  int SheetIndexOf(const TOVElement* element) const;
  // Takes the instruments of from out of the sheet and creates those of to
  // at their places; the created ones are marked.
  void ReplaceElements(int sheet, const std::vector<TPlaced>& from, const std::vector<TPlaced>& to);
  TSheetContent CaptureSheet(int index) const;
  void InsertSheet(int index, const TSheetContent& content);
  void RemoveSheet(int index);
  // Exchanges the adjacent sheets a and b.
  void ExchangeSheets(int a, int b);
  void RenameSheet(int index, const QString& name);
  // Applies a sheet's section to the sheet at index.
  void ApplySheet(int index, const std::string& text);
  std::string SheetText(int index) const;

 private:
  std::vector<TOVElement*> Stored(const TSheet& sheet) const;
  // An instrument from its section, on the sheet.
  TOVElement* CreateOn(TSheet& sheet, const std::string& text);
  std::string ElementText(const TOVElement& element) const;
  void Push(std::unique_ptr<TUndoStep> step);
  void TabAdded();
  void TabDeleting(int index);
  void TabDeleted(int index);
  void TabMoved(int a, int b);
  void TabRenamed(int index, const QString& oldCaption);

  TRunSheet& FRunSheet;
  TFileLoad& FEngine;
  std::function<bool(const TFLSet&)> FIsInstrumentSet;
  TUndoHistory& FHistory;

  // The commit under way: its item and what it was before.
  TFLObject* FCommitItem = nullptr;
  TCapture FCommitBefore;
  int FCommitSheet = -1;
  std::string FCommitSheetText;
  // The sheet being deleted, taken before its tab went.
  int FDeletingIndex = -1;
  TSheetContent FDeleting;
};
