#pragma once

#include <QWidget>

#include <atomic>
#include <functional>
#include <vector>

#include "formula/TSheetSelector.h"
#include "project/TFLObject.h"

class TFileLoad;
class TFLSet;
class TInstrumentHost;
class TOVElement;
class TPropertyEditor;
class TSheet;
class TEditMode;
class TTabLeiste;

// Hosts the sheets and the sheet tab strip along its bottom edge. The sheet
// list follows the tabs at all times: sheet index = tab index. Exactly one
// sheet, the current one, is visible.
//
// It also carries out the formula function sheet(n): the evaluating thread
// gets its answer from two atomics at once and the selection itself reaches
// the GUI thread through a queued call.
class TRunSheet : public QWidget, public TSheetSelector {
  Q_OBJECT

 public:
  static constexpr std::uint32_t kRunColor = 0xE9DCD1;
  static constexpr std::uint32_t kEditColor = 0xD2EAEC;
  static constexpr int kStripHeight = 20;

  // editor is the panel's property editor, which the run sheet closes before
  // the visible sheet changes and which shows the sheets' backgrounds; host is
  // the panel the instruments on the sheets belong to.
  TRunSheet(QWidget* parent, TPropertyEditor& editor, TInstrumentHost& host);
  ~TRunSheet() override;

  TPropertyEditor& Editor() const noexcept { return FEditor; }

  TTabLeiste* TabStrip() const { return FTabStrip; }
  // The edit-mode selection, its menus and its key handling.
  TEditMode* EditModule() const { return FEditModule; }
  const std::vector<TSheet*>& SheetList() const { return FSheetList; }
  TSheet* CurrentSheet() const { return FCurrentSheet; }
  int CurrentIndex() const;
  // Index of a sheet in SheetList, or -1.
  int IndexOf(const TSheet* sheet) const;
  QString SheetName(int index) const;

  void SetSheetsRunMode();
  void SetSheetsEditMode();
  bool EditMode() const { return FEditMode; }

  // Back to one empty sheet "Blatt 1" with a reset background; the next
  // "OVSHEET" section read reuses it.
  void ResetSheets();
  bool ReuseFirstSheet() const { return FReuseFirstSheet; }
  // While a project is read the sheets stay hidden, the current one too, so
  // that an instrument joins a sheet at a fixed cost however many came before
  // it (a shown sheet makes the window's layout requests pile up behind each
  // other). The current sheet shows when the reading ends.
  void BeginReading();
  void EndReading();

  // The "OVSHEET" section; reading it reuses the first sheet once after a
  // reset and adds a sheet for every later one.
  void DeclareSection(TFileLoad& engine);
  const TFLSet* SheetSet() const { return FSheetSet; }
  // The property listing of the sheet background, declared once at start-up;
  // ShowBackground opens the editor for the current sheet's background.
  void DeclareListing();
  void ShowBackground();

  // A new instrument of a kind on the given sheet, in its element list and
  // shown; null for a code no kind has.
  TOVElement* CreateInstrument(std::int32_t kindCode, TSheet& sheet);
  // The same for the kind whose section set is; null for a set of no kind.
  TOVElement* CreateFromSection(const TFLSet& set, TSheet& sheet);
  // The sheet whose "OVSHEET" section was read last while a project is read
  // (its instruments follow it in the file); the current sheet otherwise.
  TSheet* SheetBeingRead() const { return FReadSheet != nullptr ? FReadSheet : FCurrentSheet; }

  int SelectSheet(int n) noexcept override;
  // The strip takes the current sheet's run or edit colour.
  void ColourStrip();

  // Called before the visible sheet changes (the property editor and the edit
  // marks let go of the old sheet's instruments).
  std::function<void()> OnBeforeSheetChange;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Lays out and shows the current sheet; not while a project is read.
  void ShowCurrentSheet();
  TSheet* NewSheet();
  TFLObject* CreateSheetForSection();
  void AddSheet();
  void SheetChange();
  void DeleteSheet(int index);
  void MoveSheet(int from, int to);
  void LayoutSheet(TSheet* sheet);
  void PublishSelection();

  TPropertyEditor& FEditor;
  TInstrumentHost& FHost;
  TTabLeiste* FTabStrip;
  TEditMode* FEditModule;
  std::vector<TSheet*> FSheetList;
  TSheet* FCurrentSheet = nullptr;
  TSheet* FReadSheet = nullptr;  // while a project is read
  bool FReuseFirstSheet = true;
  bool FEditMode = false;
  bool FReading = false;
  const TFLSet* FSheetSet = nullptr;
  // What sheet(n) answers from any thread: the index that will be visible once
  // every queued selection ran, and the number of sheets.
  std::atomic<int> FTargetIndex{0};
  std::atomic<int> FSheetCount{1};
};
