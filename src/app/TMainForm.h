#pragma once

#include <memory>

#include "app/TPanelWindow.h"
#include "app/TRecovery.h"
#include "workspace/TDisplayCycle.h"

class QStackedWidget;
class TChannelTable;
class TConnection;
class TConsoleSheet;
class TConsolePage;
class TEditPage;
class TCopyPaste;
class TFileHandling;
class TFileLoad;
class TFormAbout;
class TInterfacePage;
class TInterfaceSheet;
class TOVElement;
class TPropertyEditor;
class TRecentPanel;
class TRunPage;
class TRunSheet;
class TToolRow;
class TTabBar;
class TTerminalPage;
class TTerminalSheet;
class TUndoControl;
class TWriteConsent;

// The main window: the tool row (TToolRow) with the mode bar, the five mode
// pages (TRunPage, TEditPage, TConsolePage, TTerminalPage,
// TInterfacePage) and the content area, in which the run sheet (with the
// sheets) or one of the other mode sheets is shown. It owns the panel context
// (TPanelContext: the channel store, the recalculation, the port list; held by
// its base TPanelWindow, which outlives every part of the window), the
// project-file engine and the connection with its display cycle (TConnection),
// and makes every part with what it needs.
//
// Tests and tools reach the window's widgets by their object names
// (findChild): "PageRun", "EditSimulateRecv", "StatusLabel", "Notebook1", ...
class TMainForm : public TPanelWindow {
  Q_OBJECT

 public:
  enum Mode { kRun = 0, kEdit = 1, kConsole = 2, kTerminal = 3, kInterface = 4 };

  // recoveryFolder: where the unsaved work of the panel is kept against a
  // crash (TRecovery). recentStorage: where the list of recent projects is
  // kept between runs (TRecentFiles::DefaultStorage for the program); empty
  // keeps it for the run only.
  explicit TMainForm(const QString& recoveryFolder = TRecovery::DefaultFolder(), const QString& recentStorage = {});
  ~TMainForm() override;

  // --- the mode switch and the connection ---
  void ModeChange(int index);
  int Mode() const { return FMode; }
  void TerminalConnect();
  void TerminalDisconnect();
  bool Connected() const { return Context().Connected(); }

  // One round of the display cycle.
  void RefreshChanged();

  // Creates an instrument of the given kind on the current sheet.
  TOVElement* AddInstrument(int kindCode);
  // Opens the property editor for an instrument; nullptr closes it.
  void ShowProperties(TOVElement* element);

  TTerminal& Terminal() { return Context().Terminal(); }
  // The panel's ports.
  TPortList& Ports() { return Context().Ports(); }
  TFileLoad& FileLoad() { return *FFileLoad; }
  TFileHandling& FileHandling() { return *FFileHandling; }
  // Undo and redo of the panel's changes.
  TUndoControl& UndoControl() { return *FUndoControl; }
  TDisplayCycle& DisplayCycle() { return FDisplayCycle; }
  TRunSheet* RunSheet() const { return FRunSheet; }
  TPropertyEditor& PropertyEditor() const { return *FEditor; }
  TTabBar* ModeBar() const { return FModeBar; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RunStartup(const QString& recoveryFolder, const QString& recentStorage);
  // The recent projects on the start sheet, while the panel is the one the
  // program started with and unmodified.
  void ShowRecentPanel();
  void BuildContent();
  void BuildPages();
  void LayoutContent();
  void ShowAbout();
  void SecondInit();

  std::unique_ptr<TFileLoad> FFileLoad;
  // The panel's display cycle ("Anzeigetakt", section "OVPANEL").
  TDisplayCycle FDisplayCycle;
  std::unique_ptr<TCopyPaste> FCopyPaste;
  std::unique_ptr<TToolRow> FToolRow;
  // The user's consent to files the project writes outside its folder.
  std::unique_ptr<TWriteConsent> FWriteConsent;

  int FMode = kRun;

  TTabBar* FModeBar = nullptr;
  QStackedWidget* FNotebook = nullptr;
  TRunPage* FRunPage = nullptr;
  TConsolePage* FConsolePage = nullptr;
  TTerminalPage* FTerminalPage = nullptr;
  QWidget* FPanel1 = nullptr;
  QWidget* FPanelProperties = nullptr;
  TPropertyEditor* FEditor = nullptr;  // owned by FPanelProperties
  QWidget* FPanelChannelArea = nullptr;
  TRunSheet* FRunSheet = nullptr;
  TInterfaceSheet* FInterfaceSheet = nullptr;
  TTerminalSheet* FTerminalSheet = nullptr;
  TConsoleSheet* FConsoleSheet = nullptr;
  TChannelTable* FChannelTable = nullptr;
  TConnection* FConnection = nullptr;
  TFormAbout* FFormAbout = nullptr;
  TFileHandling* FFileHandling = nullptr;
  TUndoControl* FUndoControl = nullptr;
  TEditPage* FEditPage = nullptr;
  TInterfacePage* FInterfacePage = nullptr;
  TRecentPanel* FRecentPanel = nullptr;
  bool FStartPanel = true;  // the start panel, unmodified, is shown
};
