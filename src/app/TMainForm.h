#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "app/TRegistrations.h"
#include "core/TTerminal.h"

class QStackedWidget;
class TChannelTable;
class TConnection;
class TConsoleSheet;
class TCons;
class TCopyPaste;
class TFileHandling;
class TFileLoad;
class TFormAbout;
class TIconButton;
class TInterfaceSheet;
class TOVElement;
class TRecalculation;
class TRunPage;
class TRunSheet;
class TStatusDisplay;
class TTabBar;
class TTerm;
class TTerminalSheet;

// The main window: tool row, mode bar and the five mode pages (TRunPage,
// the edit page, TViewPage for console and terminal, TInterfacePage) above
// the content area, in which the run sheet (with the sheets) or one of the
// other mode sheets is shown. It owns the program's single objects: the
// channel store, the project-file engine, the recalculation and the
// connection with its display cycle (TConnection), and it makes the
// program's registrations with the module-wide hooks, which its
// TRegistrations undoes when the window goes.
//
// Tests and tools reach the window's widgets by their object names
// (findChild): "PageRun", "EditSimulateRecv", "StatusLabel", "Notebook1", ...
class TMainForm : public QWidget {
  Q_OBJECT

 public:
  enum Mode { kRun = 0, kEdit = 1, kConsole = 2, kTerminal = 3, kInterface = 4 };

  TMainForm();
  ~TMainForm() override;

  // --- the mode switch and the connection ---
  void ModeChange(int index);
  int Mode() const { return FMode; }
  void TerminalConnect();
  void TerminalDisconnect();
  bool Connected() const { return FTerminal.IsConnected(); }

  // --- the instruments of all sheets ---
  void ValReset();
  void ShowCompileState();
  void ClearCompileState();
  bool CompileStateShown() const { return FCompileStateShown; }
  void SetRunVisibility(bool visible);

  // One round of the display cycle.
  void RefreshChanged();

  // Creates an instrument of the given kind on the current sheet.
  TOVElement* AddInstrument(int kindCode);
  // Opens the property editor for an instrument; nullptr closes it.
  void ShowProperties(TOVElement* element);

  TTerminal& Terminal() { return FTerminal; }
  TFileLoad& FileLoad() { return *FFileLoad; }
  TFileHandling& FileHandling() { return *FFileHandling; }
  TRunSheet* RunSheet() const { return FRunSheet; }
  TTabBar* ModeBar() const { return FModeBar; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RunStartup();
  void BuildToolRow();
  void BuildContent();
  void BuildPages();
  QWidget* BuildEditPage();
  void LayoutContent();
  void ShowAbout();
  void SecondInit();
  void ForEachInstrument(const std::function<void(TOVElement&)>& action) const;

  TTerminal FTerminal;
  std::unique_ptr<TRecalculation> FRecalc;
  std::unique_ptr<TFileLoad> FFileLoad;
  std::unique_ptr<TCopyPaste> FCopyPaste;
  std::unique_ptr<TStatusDisplay> FStatus;
  std::unique_ptr<TTerm> FTerm;
  std::unique_ptr<TCons> FCons;
  // Declared after the objects above: the registrations go first.
  TRegistrations FHooks;

  int FMode = kRun;
  bool FCompileStateShown = false;

  TIconButton* FIconButtons[5] = {};
  TTabBar* FModeBar = nullptr;
  QStackedWidget* FNotebook = nullptr;
  TRunPage* FRunPage = nullptr;
  QWidget* FPanel1 = nullptr;
  QWidget* FPanelProperties = nullptr;
  QWidget* FPanelChannelArea = nullptr;
  TRunSheet* FRunSheet = nullptr;
  TInterfaceSheet* FInterfaceSheet = nullptr;
  TTerminalSheet* FTerminalSheet = nullptr;
  TConsoleSheet* FConsoleSheet = nullptr;
  TChannelTable* FChannelTable = nullptr;
  TConnection* FConnection = nullptr;
  TFormAbout* FFormAbout = nullptr;
  TFileHandling* FFileHandling = nullptr;
};
