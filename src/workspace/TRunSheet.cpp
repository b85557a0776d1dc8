/*
 * Holds the sheets of the panel, one widget per tab, and keeps FSheetList in step with the tab
 * strip below them: the strip's signals add, select, delete and move sheets. Switching hides the
 * previous sheet and shows the new current one. The class switches every sheet between edit and
 * run mode and colours the strip from the current sheet's background. For project loading it
 * declares the OVSHEET section, whose creator reuses the first sheet once and otherwise appends a
 * tab; BeginReading and EndReading keep the current sheet hidden during the read. SelectSheet
 * reads only atomic copies of the sheet count and target index, which PublishSelection refreshes,
 * and queues the tab selection onto the widget's thread.
 */
#include "workspace/TRunSheet.h"

#include <QMetaObject>

#include <algorithm>

#include "core/HandOver.h"
#include "instruments/InstrumentRegistry.h"
#include "instruments/TInstrumentKind.h"
#include "instruments/TOVElement.h"
#include "project/TFLEColor.h"
#include "project/TFLEEnum.h"
#include "project/TFLEInteger.h"
#include "project/TFLEString.h"
#include "project/TFileLoad.h"
#include "propedit/TEEEAuswahlbox.h"
#include "propedit/TEEEBeschreibung.h"
#include "propedit/TEEEBildDatei.h"
#include "propedit/TEEEFarbe.h"
#include "propedit/TEEELinie.h"
#include "propedit/TEEEPaarFeld.h"
#include "propedit/TEEETitel.h"
#include "propedit/TEEListing.h"
#include "propedit/TPropertyEditor.h"
#include "services/ToolkitConversions.h"
#include "workspace/TEditMode.h"
#include "workspace/TEditPanel.h"
#include "workspace/TSheet.h"
#include "workspace/TTabLeiste.h"

// The edit module is built before any sheet because NewSheet attaches each sheet to it.
// FReuseFirstSheet lets a project load fill this first sheet instead of adding a tab.
TRunSheet::TRunSheet(QWidget* parent, TPropertyEditor& editor, TInstrumentHost& host)
    : QWidget(parent), FEditor(editor), FHost(host), FEditModule(new TEditMode(this)) {
  setAutoFillBackground(true);
  SetPaletteColor(this, QPalette::Window, ToQColor(kEditColor));

  FTabStrip = new TTabLeiste(this);
  connect(FTabStrip, &TTabLeiste::TabAdd, this, &TRunSheet::AddSheet);
  connect(FTabStrip, &TTabLeiste::TabChange, this, &TRunSheet::SheetChange);
  connect(FTabStrip, &TTabLeiste::TabDelete, this, &TRunSheet::DeleteSheet);
  connect(FTabStrip, &TTabLeiste::TabMove, this, &TRunSheet::MoveSheet);

  // The first sheet: visible and current.
  FCurrentSheet = NewSheet();
  FCurrentSheet->show();
  FReuseFirstSheet = true;
  PublishSelection();
}

TRunSheet::~TRunSheet() {
  // Sheets go first, while the strip still exists for their names.
  for (auto it = FSheetList.rbegin(); it != FSheetList.rend(); ++it) {
    FEditor.Forget(*it);
    delete *it;
  }
  FSheetList.clear();
}

// A new sheet takes the current mode and the canvas size and goes to the end of the list; it is
// not shown here.
TSheet* TRunSheet::NewSheet() {
  auto* sheet = new TSheet(this);
  FEditModule->AttachSheet(sheet);
  sheet->SetEditMode(FEditMode);
  FSheetList.push_back(sheet);
  LayoutSheet(sheet);
  return sheet;
}

void TRunSheet::LayoutSheet(TSheet* sheet) {
  // Sheets fill the width and the height above the strip, less a one-pixel gap. A height below
  // kStripHeight + 1 gives 0 rather than a negative height.
  sheet->setGeometry(0, 0, width(), std::max(height() - kStripHeight - 1, 0));
}

// Every sheet is laid out, hidden ones too, so a later switch finds it at the right size. The
// strip takes the bottom kStripHeight pixels.
void TRunSheet::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (TSheet* sheet : FSheetList) LayoutSheet(sheet);
  FTabStrip->setGeometry(0, height() - kStripHeight, width(), kStripHeight);
}

int TRunSheet::IndexOf(const TSheet* sheet) const {
  const auto it = std::find(FSheetList.begin(), FSheetList.end(), sheet);
  return it == FSheetList.end() ? -1 : static_cast<int>(it - FSheetList.begin());
}

int TRunSheet::CurrentIndex() const { return IndexOf(FCurrentSheet); }

QString TRunSheet::SheetName(int index) const { return FTabStrip->GetCaption(index); }

// Stores the sheet count and the current index, 0 when the current sheet is not in the list, with
// release order. This pairs with the acquire loads in SelectSheet and is called after the list or
// the current sheet changes.
void TRunSheet::PublishSelection() {
  FSheetCount.store(static_cast<int>(FSheetList.size()), std::memory_order_release);
  FTargetIndex.store(std::max(CurrentIndex(), 0), std::memory_order_release);
}

void TRunSheet::AddSheet() {
  NewSheet();
  PublishSelection();
}

// Ignores an index the list does not have. The editor is hidden, the hook runs and the marks are
// cleared while the old sheet is still current; only then is the old sheet hidden and the new one
// shown.
void TRunSheet::SheetChange() {
  const int index = FTabStrip->TabIndex();
  if (index < 0 || index >= static_cast<int>(FSheetList.size())) return;
  FEditor.Hide();
  if (OnBeforeSheetChange) OnBeforeSheetChange();
  FEditModule->ClearMarks();
  if (FCurrentSheet != nullptr) FCurrentSheet->hide();
  FCurrentSheet = FSheetList[static_cast<std::size_t>(index)];
  ShowCurrentSheet();
  ColourStrip();
  PublishSelection();
}

// While a project is being read nothing is shown, and EndReading calls this again. In edit mode
// the pictures retake their instruments' bounds.
void TRunSheet::ShowCurrentSheet() {
  if (FReading) return;
  LayoutSheet(FCurrentSheet);
  FCurrentSheet->show();
  if (FEditMode) FCurrentSheet->EditPanel()->RefreshSnapshots();
}

void TRunSheet::BeginReading() {
  FReading = true;
  if (FCurrentSheet != nullptr) FCurrentSheet->hide();
}

void TRunSheet::EndReading() {
  FReading = false;
  FReadSheet = nullptr;
  if (FCurrentSheet != nullptr) ShowCurrentSheet();
}

// The sheet leaves the list before a new current sheet is chosen, and the clamp keeps the choice
// inside the shortened list. Example: three sheets, the last one current and deleted; if the strip
// still reports 2, the clamp gives 1.
void TRunSheet::DeleteSheet(int index) {
  if (index < 0 || index >= static_cast<int>(FSheetList.size())) return;
  TSheet* sheet = FSheetList[static_cast<std::size_t>(index)];
  FEditor.Forget(sheet);
  if (sheet == FReadSheet) FReadSheet = nullptr;
  FEditModule->ClearMarks();
  FSheetList.erase(FSheetList.begin() + index);
  if (sheet == FCurrentSheet) {
    // The strip selected another tab first; follow it.
    const int current = std::clamp(FTabStrip->TabIndex(), 0, static_cast<int>(FSheetList.size()) - 1);
    FCurrentSheet = FSheetList[static_cast<std::size_t>(current)];
    FCurrentSheet->show();
  }
  // Cleared and deleted only after it has left the list and is no longer current.
  sheet->ClearSheet();
  delete sheet;
  PublishSelection();
}

// Swaps the two entries only when both indexes lie in the list. FCurrentSheet is unchanged, so
// only its index moves.
void TRunSheet::MoveSheet(int from, int to) {
  const int count = static_cast<int>(FSheetList.size());
  if (from < 0 || to < 0 || from >= count || to >= count) return;
  std::swap(FSheetList[static_cast<std::size_t>(from)], FSheetList[static_cast<std::size_t>(to)]);
  PublishSelection();
}

// The strip takes the edit colour in edit mode and the run colour otherwise, both from the current
// sheet's background.
void TRunSheet::ColourStrip() {
  if (FCurrentSheet == nullptr) return;
  const TSheetBckgnd& background = FCurrentSheet->Background();
  FTabStrip->SetStripColor(ToQColor(FEditMode ? background.EditColor() : background.RunColor()));
}

void TRunSheet::SetSheetsRunMode() {
  // The flag is set before ColourStrip runs, so the strip reads the new mode.
  FEditMode = false;
  FEditModule->SetEditMode(false);
  for (TSheet* sheet : FSheetList) sheet->SetEditMode(false);
  SetPaletteColor(this, QPalette::Window, ToQColor(kRunColor));
  ColourStrip();
}

void TRunSheet::SetSheetsEditMode() {
  FEditMode = true;
  FEditModule->SetEditMode(true);
  for (TSheet* sheet : FSheetList) sheet->SetEditMode(true);
  if (FCurrentSheet != nullptr) FCurrentSheet->setFocus();
  SetPaletteColor(this, QPalette::Window, ToQColor(kEditColor));
  ColourStrip();
}

// Keeps the first sheet and deletes the others from the end. It then resets the strip and clears
// the first sheet's instruments and background. FReuseFirstSheet makes the next OVSHEET section
// read fill that sheet.
void TRunSheet::ResetSheets() {
  FEditor.Hide();
  FReadSheet = nullptr;
  FEditModule->ClearMarks();
  if (FCurrentSheet != nullptr) FCurrentSheet->hide();
  while (FSheetList.size() > 1) {
    TSheet* sheet = FSheetList.back();
    FEditor.Forget(sheet);
    FSheetList.pop_back();
    sheet->ClearSheet();
    delete sheet;
  }
  FTabStrip->ResetTabs();
  FCurrentSheet = FSheetList.front();
  FCurrentSheet->ClearSheet();
  FCurrentSheet->Background().ResetBackground();
  FCurrentSheet->show();
  ColourStrip();
  FReuseFirstSheet = true;
  PublishSelection();
}

// The first OVSHEET section of a read reuses the current sheet after clearing it. Each later
// section adds a tab, which appends a sheet through TabAdd, selects that tab and takes the
// appended sheet. FReadSheet is the sheet being read into.
TFLObject* TRunSheet::CreateSheetForSection() {
  if (FReuseFirstSheet) {
    FReuseFirstSheet = false;
    FCurrentSheet->ClearSheet();
    FReadSheet = FCurrentSheet;
    return FReadSheet;
  }
  FTabStrip->AddTab();  // appends the sheet through TabAdd
  FTabStrip->SelectTab(FTabStrip->TabCount() - 1);
  FReadSheet = FSheetList.back();
  return FReadSheet;
}

// Unknown kind codes give nullptr. The instrument is created on the sheet's canvas, and its
// sub-elements are added right after it; this is the order Stored relies on when it skips them.
TOVElement* TRunSheet::CreateInstrument(std::int32_t kindCode, TSheet& sheet) {
  const TInstrumentKind* kind = FindInstrumentKind(kindCode);
  if (kind == nullptr) return nullptr;
  TOVElement* element = kind->Create(sheet.Canvas(), FHost);
  sheet.AddElement(element);
  for (TOVElement* sub : element->SubElements()) sheet.AddElement(sub);
  element->show();
  return element;
}

// Looks up the kind by the section's name and creates an instrument of it; no section values are
// applied here.
TOVElement* TRunSheet::CreateFromSection(const TFLSet& set, TSheet& sheet) {
  const TInstrumentKind* kind = FindInstrumentKindOfSection(set.Name());
  return kind != nullptr ? CreateInstrument(kind->KindCode, sheet) : nullptr;
}

// Declares the fields of a sheet's project section, each with a reader and a writer on the sheet.
// The set is kept in FSheetSet, which the undo recorder's SheetText needs.
void TRunSheet::DeclareSection(TFileLoad& engine) {
  TFLSet& set = engine.SetList.Add("OVSHEET", [this] { return CreateSheetForSection(); });
  // The name is the caption of the tab with the sheet's index.
  set.Add<TFLEString, TSheet>(
      "name", [this](const TSheet& s) { return FTabStrip->GetCaption(IndexOf(&s)).toStdString(); },
      [this](TSheet& s, const std::string& name) { FTabStrip->SetCaption(IndexOf(&s), QString::fromStdString(name)); });
  set.Add<TFLEString, TSheet>(
      "picFile", [](const TSheet& s) { return s.Background().PicFile(); },
      [](TSheet& s, const std::string& file) { s.Background().SetPicFile(file); });
  set.Add<TFLEEnum, TSheet>(
      "picMode", {"stretch", "fixWidth", "fixHeight", "orig"},
      [](const TSheet& s) { return s.Background().PicModeOf(); },
      [](TSheet& s, const std::int32_t& mode) { s.Background().SetPicMode(mode); });
  set.Add<TFLEInteger, TSheet>(
      "picWidth", [](const TSheet& s) { return s.Background().PicWidth(); },
      [](TSheet& s, const std::int32_t& w) { s.Background().SetPicWidth(w); });
  set.Add<TFLEInteger, TSheet>(
      "picHeight", [](const TSheet& s) { return s.Background().PicHeight(); },
      [](TSheet& s, const std::int32_t& h) { s.Background().SetPicHeight(h); });
  set.Add<TFLEColor, TSheet>(
      "bckColor", [](const TSheet& s) { return s.Background().RunColor(); },
      [](TSheet& s, const std::uint32_t& c) { s.Background().SetRunColor(c); });
  set.Add<TFLEColor, TSheet>(
      "editColor", [](const TSheet& s) { return s.Background().EditColor(); },
      [](TSheet& s, const std::uint32_t& c) { s.Background().SetEditColor(c); });
  FSheetSet = &set;
}

// Builds the property listing of the sheet background; if NewListing gives nullptr, nothing is
// added.
void TRunSheet::DeclareListing() {
  TEEListing* l = FEditor.NewListing(TSheetBckgnd::sListing);
  if (l == nullptr) return;
  using Color = std::uint32_t;
  // The listing is made once, in the language of the start.
  const auto text = [](const QString& shown) { return shown.toStdString(); };
  l->Add<TEEETitel>(text(tr("Blatthintergrund")));
  l->Add<TEEELinie>();
  l->Add<TEEEFarbe>(text(tr("Ausführen")),
                    Bind<Color, TSheet>([](const TSheet& s) { return s.Background().RunColor(); },
                                        [](TSheet& s, const Color& c) { s.Background().SetRunColor(c); }));
  // Changing the edit colour recolours the strip at once, because the strip shows that colour in
  // edit mode.
  l->Add<TEEEFarbe>(text(tr("Bearbeiten")),
                    Bind<Color, TSheet>([](const TSheet& s) { return s.Background().EditColor(); },
                                        [this](TSheet& s, const Color& c) {
                                          s.Background().SetEditColor(c);
                                          ColourStrip();
                                        }));
  l->Add<TEEELinie>();
  l->Add<TEEEAuswahlbox>(
      text(tr("Bildmodus")),
      std::vector<std::string>{text(tr("Strecken")), text(tr("Feste Breite")), text(tr("Feste Höhe")),
                               text(tr("Originalgröße"))},
      Bind<std::int32_t, TSheet>([](const TSheet& s) { return s.Background().PicModeOf(); },
                                 [](TSheet& s, const std::int32_t& mode) { s.Background().SetPicMode(mode); }));
  // The mode decides which sizes the user types and which it derives.
  auto& size = l->Add<TEEEIntPaar>(
      text(tr("Abmaße")), text(tr("Breite")), text(tr("Höhe")),
      Bind<std::int32_t, TSheet>([](const TSheet& s) { return s.Background().ShownWidth(); },
                                 [](TSheet& s, const std::int32_t& w) { s.Background().SetPicWidth(w); }),
      Bind<std::int32_t, TSheet>([](const TSheet& s) { return s.Background().ShownHeight(); },
                                 [](TSheet& s, const std::int32_t& h) { s.Background().SetPicHeight(h); }));
  // The size pair is editable only when the sheet's background reports SizeEditable, checked for
  // each item shown.
  size.SetEditableFor(
      [](const TFLObject& item) { return static_cast<const TSheet&>(item).Background().SizeEditable(); });
  l->Add<TEEEBildDatei>(
      text(tr("Bilddatei")),
      Bind<std::string, TSheet>([](const TSheet& s) { return s.Background().PicFile(); },
                                [](TSheet& s, const std::string& f) { s.Background().SetPicFile(f); }));
  l->Add<TEEELinie>();
  l->Add<TEEEBeschreibung>(80, text(tr("Hintergrundfarben und Hintergrundbild.\rDie Einstellungen beziehen sich nur "
                                       "auf das aktuelle Blatt. Weitere Blätter werden getrennt eingestellt.")));
  l->Add<TEEELinie>();
}

void TRunSheet::ShowBackground() {
  if (FCurrentSheet != nullptr) FEditor.Show(TSheetBckgnd::sListing, FCurrentSheet, &TSheet::backgroundChanged);
}

// n is 1-based. Out of range, or already the target, returns the current target plus one and
// changes nothing. Otherwise the new target is stored at once, so a second quick call sees it, and
// SelectTab runs later through a queued invokeMethod. Example: 3 sheets and target 0:
// SelectSheet(2) stores 1 and returns 2, while SelectSheet(5) returns 1.
int TRunSheet::SelectSheet(int n) noexcept {
  const int count = FSheetCount.load(std::memory_order_acquire);
  const int target = FTargetIndex.load(std::memory_order_acquire);
  if (n < 1 || n > count || n - 1 == target) return target + 1;
  FTargetIndex.store(n - 1, std::memory_order_release);
  HandOver([this, index = n - 1] { FTabStrip->SelectTab(index); },
           [this](auto call) { QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection); });
  return n;
}
