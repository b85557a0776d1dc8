/*
 * Turns the user's edits into undo steps and replays them. Recording hooks capture section texts
 * and index places: RecordElements, RecordAdded, BeginCommit/EndCommit and the tab strip slots.
 * They push one of five step classes onto the TUndoHistory. Each step keeps a reference back to
 * this object and replays by calling ReplaceElements, InsertSheet, RemoveSheet, ExchangeSheets,
 * RenameSheet or ApplySheet. Every recording path returns early while the history is replaying, so
 * the changes a replay makes do not record new steps. A commit and a tab delete each span two
 * calls: the first stores the before state in members that the second reads.
 */
#include "workspace/TPanelUndo.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "instruments/TOVElement.h"
#include "project/TFileLoad.h"
#include "propedit/TPropertyEditor.h"
#include "services/TUndoHistory.h"
#include "workspace/TEditMode.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"
#include "workspace/TTabLeiste.h"

namespace {

// Estimates the memory a list of placed sections holds, for the steps' Bytes(): the vector's
// reserved slots plus each text's reserved characters.
std::size_t BytesOf(const std::vector<TPanelUndo::TPlaced>& items) {
  std::size_t bytes = items.capacity() * sizeof(TPanelUndo::TPlaced);
  for (const TPanelUndo::TPlaced& item : items) bytes += item.Text.capacity();
  return bytes;
}

// Counts the sheet section's capacity, the element vector's reserved string slots and each element
// text's capacity.
std::size_t BytesOf(const TPanelUndo::TSheetContent& content) {
  std::size_t bytes = content.Sheet.capacity() + content.Elements.capacity() * sizeof(std::string);
  for (const std::string& text : content.Elements) bytes += text.capacity();
  return bytes;
}

// Two lists match only with the same count of items and, pair by pair, the same place and text.
// The four-iterator std::equal returns false on differing lengths, so an empty list never matches
// a non-empty one.
bool SameItems(const std::vector<TPanelUndo::TPlaced>& a, const std::vector<TPanelUndo::TPlaced>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const TPanelUndo::TPlaced& x, const TPanelUndo::TPlaced& y) {
                      return x.Index == y.Index && x.Text == y.Text;
                    });
}

// Instruments of one sheet replaced by others: a delete has no after, an
// addition no before, a move or a property change the same places in both,
// restacking the same section at another place.
class TElementsStep : public TUndoStep {
 public:
  // Both captures are kept by value. Only FBefore's sheet index is used on replay; RecordElements
  // has already checked that it equals FAfter's.
  TElementsStep(TPanelUndo& panel, const QString& text, TPanelUndo::TCapture before, TPanelUndo::TCapture after,
                TPanelUndo::TMerge merge)
      : TUndoStep(text), FPanel(panel), FBefore(std::move(before)), FAfter(std::move(after)), FMerge(merge) {}

  // Undo takes out the after instruments and recreates the before ones; Redo does the reverse.
  // Example: a delete has before {(2, text)} and after empty, so Undo removes nothing and
  // recreates the instrument at place 2.
  void Undo() override { FPanel.ReplaceElements(FBefore.Sheet, FAfter.Items, FBefore.Items); }
  void Redo() override { FPanel.ReplaceElements(FBefore.Sheet, FBefore.Items, FAfter.Items); }
  std::size_t Bytes() const override { return sizeof(*this) + BytesOf(FBefore.Items) + BytesOf(FAfter.Items); }

  // Nudges of the same instruments in a row are one step.
  bool MergeWith(const TUndoStep& next) override {
    // Only a Nudge step absorbs another Nudge step, and only on the same sheet when the next
    // step's before equals this step's after. Example: two arrow presses on place 4 give steps A→B
    // and B→C. The merge keeps before A and takes after C, so one undo restores A.
    const auto* step = dynamic_cast<const TElementsStep*>(&next);
    if (step == nullptr || FMerge != TPanelUndo::TMerge::Nudge || step->FMerge != FMerge ||
        step->FBefore.Sheet != FBefore.Sheet || !SameItems(FAfter.Items, step->FBefore.Items))
      return false;
    FAfter = step->FAfter;
    return true;
  }

 private:
  // The recorder whose replay methods the step calls; the step does not own it.
  TPanelUndo& FPanel;
  TPanelUndo::TCapture FBefore;
  TPanelUndo::TCapture FAfter;
  TPanelUndo::TMerge FMerge;
};

// A sheet added (Redo puts it in) or deleted (Redo takes it out).
class TSheetStep : public TUndoStep {
 public:
  // added says which way Redo goes. index is the sheet's tab place, and content is its full
  // captured text, used only when the sheet is put back in.
  TSheetStep(TPanelUndo& panel, const QString& text, bool added, int index, TPanelUndo::TSheetContent content)
      : TUndoStep(text), FPanel(panel), FAdded(added), FIndex(index), FContent(std::move(content)) {}

  void Undo() override { Put(!FAdded); }
  void Redo() override { Put(FAdded); }
  std::size_t Bytes() const override { return sizeof(*this) + BytesOf(FContent); }

 private:
  // Putting in rebuilds the sheet at FIndex from FContent; taking out deletes the tab at FIndex
  // through the tab strip.
  void Put(bool in) {
    if (in)
      FPanel.InsertSheet(FIndex, FContent);
    else
      FPanel.RemoveSheet(FIndex);
  }

  TPanelUndo& FPanel;
  bool FAdded;
  int FIndex;
  TPanelUndo::TSheetContent FContent;
};

// Two adjacent sheets exchanged: the same exchange undoes it.
class TSheetMoveStep : public TUndoStep {
 public:
  TSheetMoveStep(TPanelUndo& panel, const QString& text, int a, int b) : TUndoStep(text), FPanel(panel), FA(a), FB(b) {}
  void Undo() override { FPanel.ExchangeSheets(FA, FB); }
  void Redo() override { FPanel.ExchangeSheets(FA, FB); }
  // Holds no texts, so its size is just the object.
  std::size_t Bytes() const override { return sizeof(*this); }

 private:
  TPanelUndo& FPanel;
  int FA;
  int FB;
};

// A sheet's own settings (its name, its background): the section before and
// after.
class TSheetSettingStep : public TUndoStep {
 public:
  // before and after are whole sheet sections as SheetText gives them; replay applies one of them
  // through ApplySheet.
  TSheetSettingStep(TPanelUndo& panel, const QString& text, int index, std::string before, std::string after)
      : TUndoStep(text), FPanel(panel), FIndex(index), FBefore(std::move(before)), FAfter(std::move(after)) {}
  void Undo() override { FPanel.ApplySheet(FIndex, FBefore); }
  void Redo() override { FPanel.ApplySheet(FIndex, FAfter); }
  std::size_t Bytes() const override { return sizeof(*this) + FBefore.capacity() + FAfter.capacity(); }

 private:
  TPanelUndo& FPanel;
  int FIndex;
  std::string FBefore;
  std::string FAfter;
};

// A tab rename, kept as the old and the new caption of the tab at index.
class TSheetRenameStep : public TUndoStep {
 public:
  TSheetRenameStep(TPanelUndo& panel, const QString& text, int index, QString before, QString after)
      : TUndoStep(text), FPanel(panel), FIndex(index), FBefore(std::move(before)), FAfter(std::move(after)) {}
  void Undo() override { FPanel.RenameSheet(FIndex, FBefore); }
  void Redo() override { FPanel.RenameSheet(FIndex, FAfter); }
  // QString capacity counts UTF-16 units, so it is multiplied by sizeof(QChar) to get bytes.
  std::size_t Bytes() const override {
    return sizeof(*this) + static_cast<std::size_t>(FBefore.capacity() + FAfter.capacity()) * sizeof(QChar);
  }

 private:
  TPanelUndo& FPanel;
  int FIndex;
  QString FBefore;
  QString FAfter;
};

}  // namespace

// Parented to the run sheet as a QObject, so it is destroyed together with it.
TPanelUndo::TPanelUndo(TRunSheet& runSheet, TFileLoad& engine, std::function<bool(const TFLSet&)> isInstrumentSet,
                       TUndoHistory& history)
    : QObject(&runSheet),
      FRunSheet(runSheet),
      FEngine(engine),
      FIsInstrumentSet(std::move(isInstrumentSet)),
      FHistory(history) {
  // After the run sheet's own handlers: an added sheet exists, a deleted one
  // is gone.
  TTabLeiste* strip = runSheet.TabStrip();
  // Only the user's new sheets: loading a project adds sheets too, while the
  // engine is reading the file.
  connect(strip, &TTabLeiste::TabAddChosen, this, &TPanelUndo::TabAdded);
  // TabDeleting comes before the tab goes and TabDelete after it. The sheet's content is captured
  // while it still exists and recorded only once the deletion has happened.
  connect(strip, &TTabLeiste::TabDeleting, this, &TPanelUndo::TabDeleting);
  connect(strip, &TTabLeiste::TabDelete, this, &TPanelUndo::TabDeleted);
  connect(strip, &TTabLeiste::TabMove, this, &TPanelUndo::TabMoved);
  connect(strip, &TTabLeiste::TabRenamed, this, &TPanelUndo::TabRenamed);
}

TPanelUndo::~TPanelUndo() = default;

void TPanelUndo::Push(std::unique_ptr<TUndoStep> step) { FHistory.Push(std::move(step)); }

// Hiding the editor first lets a field still being typed into commit before the undo runs.
// Clearing the marks and passing nullptr to OnShowProperties drops the selection, since the replay
// may delete the selected instruments.
void TPanelUndo::Undo() {
  if (FHistory.Replaying()) return;
  FRunSheet.Editor().Hide();  // a field being typed into commits first
  FRunSheet.EditModule()->ClearMarks();
  if (FRunSheet.EditModule()->OnShowProperties) FRunSheet.EditModule()->OnShowProperties(nullptr);
  FHistory.Undo();
}

// Same preparation as Undo, then one step forward.
void TPanelUndo::Redo() {
  if (FHistory.Replaying()) return;
  FRunSheet.Editor().Hide();
  FRunSheet.EditModule()->ClearMarks();
  if (FRunSheet.EditModule()->OnShowProperties) FRunSheet.EditModule()->OnShowProperties(nullptr);
  FHistory.Redo();
}

// --- recording ---

std::vector<TOVElement*> TPanelUndo::Stored(const TSheet& sheet) const {
  // Stored instruments are the sheet's ElementList without sub-elements, in list order; a place
  // index counts positions in this list.
  std::vector<TOVElement*> stored;
  stored.reserve(sheet.ElementList().size());
  for (TOVElement* element : sheet.ElementList())
    if (!element->IsSubElement()) stored.push_back(element);
  return stored;
}

// An instrument with no file set gives an empty section text.
std::string TPanelUndo::ElementText(const TOVElement& element) const {
  return element.FileSet() != nullptr ? FEngine.SaveSetText(*element.FileSet(), element) : std::string();
}

// Places are numbered by walking ElementList and counting only non-sub-elements, the same
// numbering Stored uses. Elements not found there are skipped, and the items are sorted by place
// for ReplaceElements. Example: the list [A, A.sub, B, C] gives A=0, B=1, C=2, and capturing {C,
// A} yields (0,A) then (2,C).
TPanelUndo::TCapture TPanelUndo::Capture(const TSheet& sheet, const std::vector<TOVElement*>& elements) const {
  TCapture capture;
  capture.Sheet = FRunSheet.IndexOf(&sheet);
  std::unordered_map<const TOVElement*, int> places;
  int index = 0;
  for (const TOVElement* element : sheet.ElementList())
    if (!element->IsSubElement()) places.emplace(element, index++);
  capture.Items.reserve(elements.size());
  for (const TOVElement* element : elements) {
    const auto it = places.find(element);
    if (it != places.end()) capture.Items.push_back({it->second, ElementText(*element)});
  }
  std::sort(capture.Items.begin(), capture.Items.end(),
            [](const TPlaced& a, const TPlaced& b) { return a.Index < b.Index; });
  return capture;
}

// Drops the change while replaying, when the sheet was not found, when before and after lie on
// different sheets, or when both hold the same places and texts.
void TPanelUndo::RecordElements(const QString& text, TCapture before, TCapture after, TMerge merge) {
  if (FHistory.Replaying() || before.Sheet < 0 || before.Sheet != after.Sheet) return;
  if (SameItems(before.Items, after.Items)) return;
  Push(std::make_unique<TElementsStep>(*this, text, std::move(before), std::move(after), merge));
}

// The before capture is empty on the instrument's sheet, so Undo removes the new instrument and
// Redo recreates it at its place.
void TPanelUndo::RecordAdded(TOVElement* element, const QString& text) {
  if (element == nullptr || FHistory.Replaying()) return;
  const int index = SheetIndexOf(element);
  if (index < 0) return;
  const TSheet& sheet = *FRunSheet.SheetList()[static_cast<std::size_t>(index)];
  RecordElements(text, TCapture{index, {}}, Capture(sheet, {element}));
}

// Finds the sheet by comparing each sheet's canvas with the instrument's parent widget. Null, or
// an instrument on no sheet's canvas, gives -1.
int TPanelUndo::SheetIndexOf(const TOVElement* element) const {
  if (element == nullptr) return -1;
  const std::vector<TSheet*>& sheets = FRunSheet.SheetList();
  for (std::size_t i = 0; i < sheets.size(); ++i)
    if (sheets[i]->Canvas() == element->parentWidget()) return static_cast<int>(i);
  return -1;
}

// Clears any earlier pending commit first, so an EndCommit for a stale item does nothing. An
// instrument keeps its section and place, a sheet its section text. Sub-elements and items on no
// sheet are not tracked.
void TPanelUndo::BeginCommit(TFLObject& item) {
  FCommitItem = nullptr;
  if (FHistory.Replaying()) return;
  if (auto* element = dynamic_cast<TOVElement*>(&item)) {
    const int index = SheetIndexOf(element);
    if (index < 0 || element->IsSubElement()) return;
    FCommitBefore = Capture(*FRunSheet.SheetList()[static_cast<std::size_t>(index)], {element});
    FCommitItem = &item;
  } else if (auto* sheet = dynamic_cast<TSheet*>(&item)) {
    FCommitSheet = FRunSheet.IndexOf(sheet);
    if (FCommitSheet < 0) return;
    FCommitSheetText = SheetText(FCommitSheet);
    FCommitItem = &item;
  }
}

// Acts only on the item BeginCommit stored. An instrument whose sheet index changed in between is
// dropped; otherwise RecordElements gets the before capture and a fresh after capture. A sheet
// records a setting step only if its index is unchanged and its text differs.
void TPanelUndo::EndCommit(TFLObject& item) {
  if (FCommitItem != &item || FHistory.Replaying()) return;
  FCommitItem = nullptr;
  if (auto* element = dynamic_cast<TOVElement*>(&item)) {
    const int index = SheetIndexOf(element);
    if (index != FCommitBefore.Sheet) return;
    RecordElements(tr("Eigenschaft ändern"), std::move(FCommitBefore),
                   Capture(*FRunSheet.SheetList()[static_cast<std::size_t>(index)], {element}));
  } else if (auto* sheet = dynamic_cast<TSheet*>(&item)) {
    if (FRunSheet.IndexOf(sheet) != FCommitSheet) return;
    std::string after = SheetText(FCommitSheet);
    if (after == FCommitSheetText) return;
    Push(std::make_unique<TSheetSettingStep>(*this, tr("Hintergrund ändern"), FCommitSheet, std::move(FCommitSheetText),
                                             std::move(after)));
  }
}

// Takes the last sheet as the added one and stores its content, so Undo can delete it and Redo
// rebuild it.
void TPanelUndo::TabAdded() {
  if (FHistory.Replaying()) return;
  const int index = static_cast<int>(FRunSheet.SheetList().size()) - 1;
  Push(std::make_unique<TSheetStep>(*this, tr("Blatt hinzufügen"), true, index, CaptureSheet(index)));
}

// Resets the pending index first, so a delete begun while replaying never matches in TabDeleted.
void TPanelUndo::TabDeleting(int index) {
  FDeletingIndex = -1;
  if (FHistory.Replaying()) return;
  FDeleting = CaptureSheet(index);
  FDeletingIndex = index;
}

// Records only when TabDeleting captured this same index; the captured content moves into the
// step.
void TPanelUndo::TabDeleted(int index) {
  if (FHistory.Replaying() || index != FDeletingIndex) return;
  FDeletingIndex = -1;
  Push(std::make_unique<TSheetStep>(*this, tr("Blatt löschen"), false, index, std::move(FDeleting)));
}

void TPanelUndo::TabMoved(int a, int b) {
  if (FHistory.Replaying()) return;
  Push(std::make_unique<TSheetMoveStep>(*this, tr("Blatt verschieben"), a, b));
}

// The new caption is read from the strip after the rename has happened.
void TPanelUndo::TabRenamed(int index, const QString& oldCaption) {
  if (FHistory.Replaying()) return;
  Push(std::make_unique<TSheetRenameStep>(*this, tr("Blatt umbenennen"), index, oldCaption,
                                          FRunSheet.TabStrip()->GetCaption(index)));
}

// --- what the steps do ---

TSheet* TPanelUndo::ShowSheet(int index) {
  // An out-of-range index gives nullptr and changes nothing. The tab is selected only while the
  // run sheet is visible.
  const std::vector<TSheet*>& sheets = FRunSheet.SheetList();
  if (index < 0 || index >= static_cast<int>(sheets.size())) return nullptr;
  if (FRunSheet.isVisible()) FRunSheet.TabStrip()->SelectTab(index);
  return sheets[static_cast<std::size_t>(index)];
}

// Passes the section text and FIsInstrumentSet to the engine, with a creator that builds the
// instrument on this sheet through the run sheet. The result is cast to TOVElement and is nullptr
// if it is none.
TOVElement* TPanelUndo::CreateOn(TSheet& sheet, const std::string& text) {
  return dynamic_cast<TOVElement*>(FEngine.LoadSetText(
      text, FIsInstrumentSet, [this, &sheet](const TFLSet& set) { return FRunSheet.CreateFromSection(set, sheet); }));
}

void TPanelUndo::ReplaceElements(int sheetIndex, const std::vector<TPlaced>& from, const std::vector<TPlaced>& to) {
  TSheet* sheet = ShowSheet(sheetIndex);
  if (sheet == nullptr) return;
  TEditMode* edit = FRunSheet.EditModule();
  edit->ClearMarks();
  // The places in from are turned into pointers before anything is deleted, because each deletion
  // shifts the places of the instruments behind it. Places out of range are skipped.
  const std::vector<TOVElement*> stored = Stored(*sheet);
  std::vector<TOVElement*> doomed;
  doomed.reserve(from.size());
  for (const TPlaced& item : from)
    if (item.Index >= 0 && item.Index < static_cast<int>(stored.size()))
      doomed.push_back(stored[static_cast<std::size_t>(item.Index)]);
  for (TOVElement* element : doomed) TOVElement::DeleteElement(element);
  // In ascending place: every place below is final when an instrument goes
  // into its own.
  std::vector<TOVElement*> created;
  created.reserve(to.size());
  // A section that creates nothing is skipped. Example: on [A,B,C] with from {(1,B)} and to
  // {(1,B')}, B is deleted leaving [A,C], and B' is created and moved to place 1, giving [A,B',C].
  for (const TPlaced& item : to) {
    TOVElement* element = CreateOn(*sheet, item.Text);
    if (element == nullptr) continue;
    sheet->MoveElement(element, item.Index);
    created.push_back(element);
  }
  // The user sees what came back (marks live on the visible sheet only).
  if (FRunSheet.EditMode() && sheet == FRunSheet.CurrentSheet())
    for (TOVElement* element : created) edit->AddMarkFor(element);
}

// Empty text when the index is out of range or the sheet set has not been declared.
std::string TPanelUndo::SheetText(int index) const {
  const std::vector<TSheet*>& sheets = FRunSheet.SheetList();
  if (index < 0 || index >= static_cast<int>(sheets.size()) || FRunSheet.SheetSet() == nullptr) return {};
  return FEngine.SaveSetText(*FRunSheet.SheetSet(), *sheets[static_cast<std::size_t>(index)]);
}

// An out-of-range index gives empty content. Otherwise the sheet's section comes first, and each
// stored instrument's section follows in list order.
TPanelUndo::TSheetContent TPanelUndo::CaptureSheet(int index) const {
  TSheetContent content;
  const std::vector<TSheet*>& sheets = FRunSheet.SheetList();
  if (index < 0 || index >= static_cast<int>(sheets.size())) return content;
  content.Sheet = SheetText(index);
  for (const TOVElement* element : Stored(*sheets[static_cast<std::size_t>(index)]))
    content.Elements.push_back(ElementText(*element));
  return content;
}

// Appends a tab, then moves it left one place at a time until it sits at index. Example: with 3
// tabs and index 1, the new tab moves from 3 to 2 and then to 1. Then the sheet's section is
// applied, its instruments are created in stored order, and the strip is recoloured.
void TPanelUndo::InsertSheet(int index, const TSheetContent& content) {
  TTabLeiste* strip = FRunSheet.TabStrip();
  const int count = strip->TabCount();
  if (index < 0 || index > count) return;
  strip->AddTab();  // appends the sheet through TabAdd
  for (int i = count; i > index; --i) strip->MoveTab(i, -1);
  TSheet* sheet = ShowSheet(index);
  if (sheet == nullptr) return;
  FEngine.ApplySetText(content.Sheet, *sheet);
  for (const std::string& text : content.Elements) CreateOn(*sheet, text);
  FRunSheet.ColourStrip();
}

void TPanelUndo::RemoveSheet(int index) { FRunSheet.TabStrip()->DeleteTab(index); }

// Only a pair with b one above a is handled, by moving tab a one place right; any other pair does
// nothing.
void TPanelUndo::ExchangeSheets(int a, int b) {
  if (b == a + 1) FRunSheet.TabStrip()->MoveTab(a, 1);
}

void TPanelUndo::RenameSheet(int index, const QString& name) {
  ShowSheet(index);
  FRunSheet.TabStrip()->SetCaption(index, name);
}

// After the section is applied, BackgroundChanged and ColourStrip make the sheet and the strip
// show the restored settings.
void TPanelUndo::ApplySheet(int index, const std::string& text) {
  TSheet* sheet = ShowSheet(index);
  if (sheet == nullptr) return;
  FEngine.ApplySetText(text, *sheet);
  sheet->BackgroundChanged();
  FRunSheet.ColourStrip();
}
