#include "app/TMainForm.h"

#include <QCloseEvent>
#include <QCursor>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

#include "app/StartPanel.h"
#include "app/TChannelTable.h"
#include "app/TConnection.h"
#include "app/TConsolePage.h"
#include "app/TConsoleSheet.h"
#include "app/TEditPage.h"
#include "app/TFileHandling.h"
#include "app/TFormAbout.h"
#include "app/TIconButton.h"
#include "app/TInterfacePage.h"
#include "app/TRecentPanel.h"
#include "app/TRunPage.h"
#include "app/TStatusDisplay.h"
#include "app/TTerminalPage.h"
#include "app/TTerminalSheet.h"
#include "app/TToolRow.h"
#include "app/TUndoControl.h"
#include "app/TWriteConsent.h"
#include "core/Conversions.h"
#include "formula/UInterpreter.h"
#include "instruments/InstrumentRegistry.h"
#include "instruments/TOVElement.h"
#include "ports/TPortList.h"
#include "portwidgets/PortRegistry.h"
#include "portwidgets/TInterfaceSheet.h"
#include "portwidgets/TPortUndo.h"
#include "project/TFileLoad.h"
#include "propedit/TPropertyEditor.h"
#include "services/TUndoHistory.h"
#include "services/ToolkitConversions.h"
#include "workspace/Recalculation.h"
#include "workspace/TCopyPaste.h"
#include "workspace/TEditMode.h"
#include "workspace/TEditPanel.h"
#include "workspace/TPanelUndo.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"
#include "workspace/TTabBar.h"
#include "workspace/TTabElement.h"

namespace {

constexpr int kWindowWidth = 954;
constexpr int kWindowHeight = 463;
constexpr int kToolRowHeight = 30;
constexpr int kNotebookHeight = 90;
constexpr int kMinSheetHeight = 200;
constexpr int kModeBarLeft = 120;
constexpr int kModeBarRightSpace = 255 - kModeBarLeft;
constexpr int kSideAreaWidth = 400;
constexpr std::uint32_t kWindowColor = 0xC0C0C0;
constexpr std::uint32_t kPageColor = 0xF4F4F4;

void SetBackground(QWidget* widget, std::uint32_t color) {
  widget->setAutoFillBackground(true);
  SetPaletteColor(widget, QPalette::Window, ToQColor(color));
}

}  // namespace

TMainForm::TMainForm(const QString& recoveryFolder, const QString& recentStorage) : FFileLoad(std::make_unique<TFileLoad>()) {
  setWindowTitle(QStringLiteral("Orvana"));
  resize(kWindowWidth, kWindowHeight);
  SetBackground(this, kWindowColor);
  RunStartup(recoveryFolder, recentStorage);
  FFormAbout = new TFormAbout(this);
  FFormAbout->setObjectName(QStringLiteral("FormAbout"));
  // Narrower, the widest mode page would squeeze its controls over each
  // other; lower, the sheet area would vanish.
  setMinimumSize(std::max(FNotebook->minimumSizeHint().width(), kModeBarLeft + 5 * 100 + kModeBarRightSpace),
                 kToolRowHeight + kNotebookHeight + kMinSheetHeight);
}

// Every part of the window goes before the panel context (TPanelWindow).
TMainForm::~TMainForm() {
  TerminalDisconnect();
  Context().Terminal().SetConsole(nullptr);
  Context().OnPortMessage = nullptr;
}

// The program's parts, in order; each later step may rely on the earlier
// ones, and every part is made with what it needs of the panel context.
void TMainForm::RunStartup(const QString& recoveryFolder, const QString& recentStorage) {
  SetDecimalSeparator(QLocale::system().decimalPoint() == QLatin1Char('.') ? '.' : ',');
  FToolRow = std::make_unique<TToolRow>(this, ToQColor(kWindowColor));
  connect(FToolRow->IconButton(TToolRow::kAbout), &TIconButton::clicked, this, &TMainForm::ShowAbout);
  BuildContent();  // the run sheet with the first sheet and the tab strip
  BuildPages();    // mode bar on tab 0 without the mode switch, then attached

  // The listings of the sheet background and of the instrument kinds.
  FPanelProperties->installEventFilter(this);
  FPanelChannelArea->installEventFilter(this);
  FRunSheet->DeclareListing();
  DeclareInstrumentListings(*FEditor);

  // Project-file sections: the sheet, the ports, then the instrument kinds.
  FRunSheet->DeclareSection(*FFileLoad);
  DeclarePortSections(*FFileLoad, Ports());
  FDisplayCycle.DeclareSection(FFileLoad->SetList);
  const std::size_t firstInstrumentSet = FFileLoad->SetList.Count();
  // A project's instruments go onto the sheet whose section they follow.
  DeclareInstrumentSections(*FFileLoad, [this](int kind) -> TFLObject* {
    return FRunSheet->CreateInstrument(kind, *FRunSheet->SheetBeingRead());
  });
  const std::size_t endInstrumentSets = FFileLoad->SetList.Count();

  // Edit mode, the clipboard, the undo history and the channel table.
  const auto isInstrumentSet = [this, firstInstrumentSet, endInstrumentSets](const TFLSet& set) {
    for (std::size_t i = firstInstrumentSet; i < endInstrumentSets; ++i)
      if (&FFileLoad->SetList[i] == &set) return true;
    return false;
  };
  FCopyPaste = std::make_unique<TCopyPaste>(*FFileLoad, isInstrumentSet, *FRunSheet);
  FUndoControl = new TUndoControl(*this, *FRunSheet, *FFileLoad, isInstrumentSet);
  // While connected a step on the interface page would re-create ports and
  // instruments under the running receive threads (a re-created recorder
  // would stop recording): the page refuses it and says why.
  FUndoControl->MayAct = [this] {
    if (FMode == kInterface && Connected()) {
      FInterfacePage->ShowNotice(tr("Rückgängig und Wiederholen erst nach dem Trennen."));
      return false;
    }
    return FMode == kEdit || FMode == kInterface;
  };
  FUndoControl->AttachButtons(FEditPage->UndoButton(), FEditPage->RedoButton());
  FUndoControl->AttachPorts(*FInterfaceSheet);
  connect(FInterfacePage, &TInterfacePage::PortAdded, this, [this](const TOVPort* port) {
    if (FUndoControl != nullptr && FUndoControl->Ports() != nullptr) FUndoControl->Ports()->RecordAdded(port);
  });
  FChannelTable = new TChannelTable(FPanelChannelArea, *FRunSheet, Context().Recalculation(), Context().Terminal());
  TEditMode* edit = FRunSheet->EditModule();
  edit->SetCopyPaste(FCopyPaste.get());
  edit->OnShowProperties = [this](TOVElement* element) { ShowProperties(element); };
  edit->OnHideChannelTable = [this] { FChannelTable->HideTable(); };

  FTerminalPage->Term().Clear();
  FConsolePage->Cons().Clear();
  Ports().SetTerminalSink(&FTerminalPage->Term());
  Context().Terminal().SetConsole(&FConsolePage->Cons());
  // Never modal: the receive thread goes on and a disconnect is never held up.
  Context().OnPortMessage = [this](const std::string& text) {
    FConnection->ShowPortMessage(QString::fromStdString(text));
  };
  CreateStartPorts(*FInterfaceSheet);

  TInterpreter::InitOperators();
  TInterpreter::InitFunctions();
  TInterpreter::CreateStack();

  CreateStartPanel([this](std::int32_t kind) { return AddInstrument(kind); });

  FModeBar->SetTabIndex(kEdit);  // the program starts in edit mode

  // The project commands, once every section is declared; the start panel
  // counts as unmodified.
  FFileHandling = new TFileHandling(*this, FPanel1, recoveryFolder, recentStorage);
  FFileHandling->OnClosePropertyEditor = [this] { FEditor->Hide(); };
  FFileHandling->OnClearSelection = [this] { FRunSheet->EditModule()->ClearMarks(); };
  FFileHandling->OnProjectReplaced = [this] {
    FUndoControl->History().Clear();
    FStartPanel = false;
    ShowRecentPanel();
  };
  FFileHandling->OnSaved = [this] {
    FUndoControl->History().SetClean();
    // A file the user chose in this panel needs no question once it is open
    // again.
    TWriteConsent::RememberChosen(FConnection->Writers(), FFileLoad->FileName);
  };
  connect(FToolRow->IconButton(TToolRow::kNew), &TIconButton::clicked, FFileHandling, &TFileHandling::NewProject);
  connect(FToolRow->IconButton(TToolRow::kOpen), &TIconButton::clicked, FFileHandling, &TFileHandling::OpenProject);
  connect(FToolRow->IconButton(TToolRow::kSaveAs), &TIconButton::clicked, FFileHandling, &TFileHandling::SaveProjectAs);
  connect(FToolRow->IconButton(TToolRow::kSave), &TIconButton::clicked, FFileHandling, &TFileHandling::SaveProject);
  for (TToolRow::Button button : {TToolRow::kNew, TToolRow::kOpen, TToolRow::kSaveAs, TToolRow::kSave})
    FToolRow->NameShortcut(button, FFileHandling->Shortcut(button));
  // The recent projects: under the open button's arrow, and on the start
  // sheet until the panel is replaced or changed.
  FToolRow->IconButton(TToolRow::kOpen)->SetMenu(FFileHandling->RecentMenu());
  FRecentPanel = new TRecentPanel(FRunSheet);
  FRunSheet->installEventFilter(this);  // the panel keeps to the sheet's right edge
  connect(FRecentPanel, &TRecentPanel::Picked, FFileHandling, &TFileHandling::OpenRecent);
  connect(FFileHandling, &TFileHandling::RecentChanged, this, &TMainForm::ShowRecentPanel);
  connect(FFileHandling, &TFileHandling::ModifiedChanged, this, [this](bool modified) {
    if (modified) FStartPanel = false;
    ShowRecentPanel();
  });
  ShowRecentPanel();
  FFileHandling->UpdateCaption(false);
  FFileHandling->MarkUnmodified();
  QTimer::singleShot(0, this, &TMainForm::SecondInit);
}

// The first idle moment: the window has its final size only now.
void TMainForm::SecondInit() {
  if (TSheet* sheet = FRunSheet->CurrentSheet()) {
    sheet->EditPanel()->LayoutPanel();
    sheet->update();
  }
}

// --- building the window ---

void TMainForm::BuildContent() {
  // The property editor's panel on the right; the content area gives way
  // while it is open. The editor lives in it, made before every part that
  // shows something in it, so it goes after them.
  FPanelProperties = new QWidget(this);
  FPanelProperties->setObjectName(QStringLiteral("PanelProperties"));
  FEditor = new TPropertyEditor(FPanelProperties);
  FPanel1 = new QWidget(this);
  FPanel1->setObjectName(QStringLiteral("Panel1"));
  auto* layout = new QVBoxLayout(FPanel1);
  layout->setContentsMargins(0, 0, 0, 0);
  FRunSheet = new TRunSheet(FPanel1, *FEditor, Context());
  Context().AttachSheets(*FRunSheet);
  layout->addWidget(FRunSheet);
  // The interface, terminal and console sheets fill the same place in their
  // modes.
  FInterfaceSheet = new TInterfaceSheet(FPanel1, Ports());
  FInterfaceSheet->SetDisconnectHandler([this] { TerminalDisconnect(); });
  FTerminalSheet = new TTerminalSheet(FPanel1);
  FConsoleSheet = new TConsoleSheet(FPanel1);
  for (QWidget* sheet : std::initializer_list<QWidget*>{FInterfaceSheet, FTerminalSheet, FConsoleSheet}) {
    layout->addWidget(sheet);
    sheet->hide();
  }
  // The channel table's place on the right-hand side, beside the sheets and
  // the property panel; the content area gives way while it is open.
  FPanelChannelArea = new QWidget(this);
  FPanelChannelArea->setObjectName(QStringLiteral("PanelChannelArea"));
  FPanelChannelArea->hide();
}

// The mode bar, the pages and their wiring; the connection with the
// terminal and console views that its status frames show.
void TMainForm::BuildPages() {
  FModeBar = new TTabBar(this, 5);
  FModeBar->setObjectName(QStringLiteral("ModeBar"));
  FModeBar->SetColor(ToQColor(kWindowColor));
  const QString captions[5] = {tr("Ausführen"), tr("Bearbeiten"), tr("Konsole"), tr("Terminal"), tr("Schnittstelle")};
  for (int i = 0; i < 5; ++i) {
    FModeBar->SetElementWidth(i, 100);
    FModeBar->SetElementCaption(i, captions[i]);
  }
  FModeBar->LayoutBar();

  FNotebook = new QStackedWidget(this);
  FNotebook->setObjectName(QStringLiteral("Notebook1"));
  SetBackground(FNotebook, kPageColor);
  // Compact controls: the pages have 90 pixels of height for two rows.
  FNotebook->setStyleSheet(QStringLiteral("QPushButton { padding: 2px 4px; min-height: 19px; font-size: 8pt; }"));
  FRunPage = new TRunPage(Context().Terminal(), *FRunSheet, FDisplayCycle);
  auto* editPage = FEditPage = new TEditPage(*FRunSheet);
  FConsolePage = new TConsolePage(*FConsoleSheet, Context().Terminal());
  FTerminalPage = new TTerminalPage(*FTerminalSheet, Ports());
  for (QWidget* page : std::initializer_list<QWidget*>{FRunPage, editPage, FConsolePage, FTerminalPage})
    FNotebook->addWidget(page);
  FInterfacePage = new TInterfacePage(*FInterfaceSheet);
  FNotebook->addWidget(FInterfacePage);
  FNotebook->setCurrentIndex(kRun);
  connect(FModeBar, &TTabBar::Change, this, &TMainForm::ModeChange);

  // The cycle's timer is found among the window's parts; it is destroyed
  // with FDisplayCycle, before the window's children.
  FDisplayCycle.Timer()->setParent(this);
  FWriteConsent = std::make_unique<TWriteConsent>(this);
  FConnection = new TConnection(this, {Context().Terminal(), Ports(), Context().Recalculation(), *FRunSheet,
                                       FToolRow->Status(), FTerminalPage->Term(), FConsolePage->Cons(),
                                       *FTerminalSheet, *FInterfaceSheet, FDisplayCycle, *FWriteConsent,
                                       FFileLoad->FileName});
  FConnection->OnConnecting = [this] { FRunPage->ClearCompileState(); };
  for (TModePage* page : std::initializer_list<TModePage*>{FRunPage, FConsolePage, FTerminalPage}) {
    connect(page, &TModePage::ConnectClicked, this, &TMainForm::TerminalConnect);
    connect(page, &TModePage::DisconnectClicked, this, &TMainForm::TerminalDisconnect);
  }
  connect(editPage, &TEditPage::AddClicked, this, [this](int kind, bool atPointer) {
    if (TOVElement* element = AddInstrument(kind)) {
      // In sight and on top of nothing: the first free spot of the visible
      // area, or where the pointer stands when the key was used.
      TSheet* sheet = FRunSheet->CurrentSheet();
      QPoint spot;
      if (!atPointer || !sheet->PointerSpot(QCursor::pos(), spot)) spot = sheet->FreeSpotFor(element);
      element->SetX(spot.x());
      element->SetY(spot.y());
      element->show();
      FUndoControl->Panel().RecordAdded(element, tr("Instrument hinzufügen"));
    }
  });
  connect(editPage, &TEditPage::ChannelListClicked, this, [this] { FChannelTable->ShowTable(); });
  connect(FRunPage, &TRunPage::Received, this, [this] {
    RefreshChanged();
    FConsolePage->Cons().Flush();
  });
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int w = width();
  // The status keeps its right edge and may grow left over the mode bar's
  // free end, up to its last tab.
  const int lastTab = FModeBar->TabCount() - 1;
  const int tabsEnd = kModeBarLeft + FModeBar->ElementLeft(lastTab) + FModeBar->Element(lastTab)->width();
  FToolRow->Place(w, tabsEnd + 8, w - kModeBarRightSpace + 8 + TStatusDisplay::kWidth);
  FModeBar->setGeometry(kModeBarLeft, 0, std::max(w - kModeBarLeft - kModeBarRightSpace, 0), kToolRowHeight);
  FNotebook->setGeometry(0, kToolRowHeight, w, kNotebookHeight);
  LayoutContent();
}

void TMainForm::ShowRecentPanel() {
  if (FRecentPanel == nullptr) return;
  const QStringList& files = FFileHandling->Recent().Files();
  if (files != FRecentPanel->Files()) FRecentPanel->SetFiles(files);
  FRecentPanel->setVisible(FStartPanel && !files.isEmpty());
  if (FRecentPanel->isHidden()) return;
  // At the top right of the sheet, clear of the tab strip.
  constexpr int kMargin = 10;
  FRecentPanel->move(std::max(FRunSheet->width() - FRecentPanel->width() - kMargin, 0), kMargin);
  FRecentPanel->raise();
}

void TMainForm::LayoutContent() {
  const int w = width();
  const int top = kToolRowHeight + kNotebookHeight;
  const int h = std::max(height() - top, 0);
  const int panelWidth = FPanelProperties->isHidden() ? 0 : std::min(TPropertyEditor::kPanelWidth, w);
  const int tableWidth = FPanelChannelArea->isHidden() ? 0 : std::min(kSideAreaWidth, w - panelWidth);
  FPanelProperties->setGeometry(w - panelWidth, top, panelWidth, h);
  FPanelChannelArea->setGeometry(w - panelWidth - tableWidth, top, tableWidth, h);
  FPanel1->setGeometry(0, top, w - panelWidth - tableWidth, h);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FRunSheet && event->type() == QEvent::Resize) ShowRecentPanel();
  if ((watched == FPanelProperties || watched == FPanelChannelArea) &&
      (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
    LayoutContent();
  return QWidget::eventFilter(watched, event);
}

void TMainForm::ShowProperties(TOVElement* element) {
  if (element == nullptr)
    FEditor->Hide();
  else
    FEditor->Show(element->GetListing(), element, &TOVElement::changed, &TOVElement::deleting);
}

// --- the mode switch ---

void TMainForm::ModeChange(int index) {
  if (index < kRun || index > kInterface) return;
  FEditor->Hide();
  if (FInterfacePage != nullptr) FInterfacePage->ShowNotice({});
  FNotebook->setCurrentIndex(index);
  FMode = index;
  if (index != kEdit) FChannelTable->HideTable();
  switch (index) {
    case kRun:
      FInterfaceSheet->hide();
      FTerminalSheet->hide();
      FConsoleSheet->hide();
      FRunSheet->show();
      FRunSheet->SetSheetsRunMode();
      FRunPage->SetRunVisibility(false);
      Context().Recalculation().BuildDependencies(FRunSheet->SheetList());
      FRunPage->ShowCompileState();
      break;
    case kEdit:
      TerminalDisconnect();
      FRunPage->ClearCompileState();
      FInterfaceSheet->hide();
      FTerminalSheet->hide();
      FConsoleSheet->hide();
      FRunSheet->show();
      FRunPage->SetRunVisibility(true);
      FRunSheet->SetSheetsEditMode();
      break;
    case kConsole:
      FInterfaceSheet->hide();
      FRunSheet->hide();
      FTerminalSheet->hide();
      FConsoleSheet->show();
      FConsolePage->Cons().Flush();
      FConsoleSheet->Memo()->moveCursor(QTextCursor::End);
      Context().Recalculation().BuildDependencies(FRunSheet->SheetList());
      break;
    case kTerminal:
      FInterfaceSheet->hide();
      FRunSheet->hide();
      FConsoleSheet->hide();
      FTerminalSheet->show();
      FTerminalPage->Term().Flush();
      FConnection->UpdateDroppedCount();
      Context().Recalculation().BuildDependencies(FRunSheet->SheetList());
      break;
    case kInterface:
      FRunSheet->hide();
      FTerminalSheet->hide();
      FConsoleSheet->hide();
      FInterfaceSheet->ShowSheet();
      break;
  }
}

// --- connection ---

void TMainForm::TerminalConnect() { FConnection->Connect(); }

void TMainForm::TerminalDisconnect() { FConnection->Disconnect(); }

void TMainForm::RefreshChanged() { FConnection->RefreshChanged(); }

TOVElement* TMainForm::AddInstrument(int kindCode) { return Context().CreateOnCurrentSheet(kindCode); }

void TMainForm::ShowAbout() {
  FFormAbout->show();
  FFormAbout->raise();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (FFileHandling != nullptr && !FFileHandling->MayDiscard()) {
    event->ignore();
    return;
  }
  TerminalDisconnect();
  event->accept();
}
