#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

#include "core/TTerminal.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;
class TChannelTable;
class TCopyPaste;
class TFileHandling;
class TFileLoad;
class TCons;
class TConsoleSheet;
class TFormAbout;
class TInterfaceSheet;
class TIconButton;
class TOVElement;
class TOVPort;
class TRecalculation;
class TRunSheet;
class TStatusShape;
class TTabBar;
class TTerm;
class TTerminalSheet;
class TUndoControl;

// The main window: tool row, mode bar and the five mode pages above the
// content area, in which the run sheet (with the sheets) or one of the other
// mode sheets is shown. It owns the program's single objects: the channel
// store, the project-file engine, the recalculation and the display cycle.
//
// Connecting runs all ports or none; while connected a 10 ms timer does the
// rounds of the wait loop (it checks for a vanished port), and the 400 ms
// display cycle redraws changed instruments.
class TMainForm : public QWidget {
  Q_OBJECT

 public:
  enum Mode { kRun = 0, kEdit = 1, kConsole = 2, kTerminal = 3, kInterface = 4 };

  static constexpr int kRefreshInterval = 400;
  static constexpr int kWaitLoopInterval = 10;
  static constexpr std::uint32_t kConnectingColor = 0x00FFFF;
  static constexpr std::uint32_t kConnectedColor = 0x00FF00;
  static constexpr std::uint32_t kDisconnectedColor = 0xC0C0C0;

  TMainForm();
  ~TMainForm() override;

  // --- the mode switch and the connection ---
  void ModeChange(int index);
  int Mode() const { return FMode; }
  void TerminalConnect();
  void TerminalDisconnect();
  bool Connected() const { return FTerminal.IsConnected(); }

  // --- commands of the run page ---
  void SimulateReceive();
  void SimulateSend();
  void ValReset();
  void ShowCompileState();
  void ClearCompileState();
  bool CompileStateShown() const { return FCompileStateShown; }
  void SetRunVisibility(bool visible);

  // --- the display cycle ---
  void RefreshChanged();
  bool AliveToggle() const { return FAliveToggle; }

  // Creates an instrument of the given kind on the current sheet.
  TOVElement* AddInstrument(int kindCode);
  // Opens the property editor for an instrument; nullptr closes it.
  void ShowProperties(TOVElement* element);
  QWidget* PanelProperties() const { return FPanelProperties; }

  TTerminal& Terminal() { return FTerminal; }
  TRecalculation& Recalculation() { return *FRecalc; }
  TFileLoad& FileLoad() { return *FFileLoad; }
  TFileHandling& FileHandling() { return *FFileHandling; }
  // Undo and redo of the panel's changes.
  TUndoControl& UndoControl() { return *FUndoControl; }
  TIconButton* IconButton(int index) const { return FIconButtons[index]; }
  QWidget* Panel1() const { return FPanel1; }
  TRunSheet* RunSheet() const { return FRunSheet; }
  TTabBar* ModeBar() const { return FModeBar; }
  QStackedWidget* Notebook() const { return FNotebook; }
  QLabel* StatusLabel() const { return FStatusLabel; }
  TStatusShape* ConnectStatus() const { return FConnectStatus; }
  TStatusShape* Alive() const { return FAlive; }
  QLineEdit* EditSimulateRecv() const { return FEditSimulateRecv; }
  QLineEdit* EditSimulateSend() const { return FEditSimulateSend; }
  QWidget* PanelRecvSimu() const { return FPanelRecvSimu; }
  QWidget* PanelSendSimu() const { return FPanelSendSimu; }
  QCheckBox* CheckBoxCompileState() const { return FCheckBoxCompileState; }
  QTimer* RefreshTimer() const { return FRefreshTimer; }
  TFormAbout* FormAbout() const { return FFormAbout; }
  TInterfaceSheet* InterfaceSheet() const { return FInterfaceSheet; }
  TTerminalSheet* TerminalSheet() const { return FTerminalSheet; }
  TConsoleSheet* ConsoleSheet() const { return FConsoleSheet; }
  TTerm& Term() { return *FTerm; }
  TCons& Cons() { return *FCons; }
  // The one non-modal box that shows port messages ("LastError:", why a
  // port could not be opened); null while none is open.
  QMessageBox* PortMessage() const;

  // --- the terminal and console pages ---
  void CheckBox1Change(bool checked);
  void CheckBox2Change(bool checked);
  TChannelTable* ChannelTable() const { return FChannelTable.get(); }
  TCopyPaste* CopyPaste() const { return FCopyPaste.get(); }
  QWidget* PanelChannelArea() const { return FPanelChannelArea; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayoutContent();
  void BuildToolRow();
  void BuildPages();
  QWidget* BuildRunPage();
  QWidget* BuildEditPage();
  struct TViewPageNames {
    const char* page;
    const char* frame;
    const char* check;
    const char* checkCaption;
    const char* clear;
    const char* memo;
  };
  QWidget* BuildViewPage(const TViewPageNames& names, const QStringList& help);
  QWidget* BuildConsolePage();
  QWidget* BuildTerminalPage();
  QWidget* BuildInterfacePage();
  QWidget* BuildConnectGroup(QWidget* page);
  void BuildContent();
  void RunStartup();
  void StartInstruments();
  void StopInstruments();
  void SetStatus(std::uint32_t color, const QString& caption, bool alive);
  void WaitLoopRound();
  void FlushViews();
  void UpdateStatusFrames();
  void ShowPortMessage(const QString& text);
  void ShowAbout();
  void RecordPortAdded(const TOVPort* port);
  void SecondInit();
  void ForEachInstrument(const std::function<void(TOVElement&)>& action) const;
  static void UnregisterElement(TOVElement* element);

  TTerminal FTerminal;
  std::unique_ptr<TRecalculation> FRecalc;
  std::unique_ptr<TFileLoad> FFileLoad;
  std::unique_ptr<TCopyPaste> FCopyPaste;
  std::unique_ptr<TChannelTable> FChannelTable;

  int FMode = kRun;
  bool FCompileStateShown = false;
  bool FAliveToggle = false;

  TIconButton* FIconButtons[5] = {};
  TStatusShape* FConnectStatus = nullptr;
  QLabel* FStatusLabel = nullptr;
  TStatusShape* FAlive = nullptr;
  TTabBar* FModeBar = nullptr;
  QStackedWidget* FNotebook = nullptr;
  QWidget* FPanel1 = nullptr;
  QWidget* FPanelProperties = nullptr;
  TRunSheet* FRunSheet = nullptr;
  TInterfaceSheet* FInterfaceSheet = nullptr;
  TTerminalSheet* FTerminalSheet = nullptr;
  TConsoleSheet* FConsoleSheet = nullptr;
  std::unique_ptr<TTerm> FTerm;
  std::unique_ptr<TCons> FCons;
  QPointer<QMessageBox> FPortMessage;
  QWidget* FPanelChannelArea = nullptr;
  QLineEdit* FEditSimulateRecv = nullptr;
  QLineEdit* FEditSimulateSend = nullptr;
  QWidget* FPanelRecvSimu = nullptr;
  QWidget* FPanelSendSimu = nullptr;
  QToolButton* FBitBtnRecvSimu = nullptr;
  QToolButton* FBitBtnSendSimu = nullptr;
  QCheckBox* FCheckBoxCompileState = nullptr;
  QTimer* FRefreshTimer = nullptr;
  QTimer* FWaitLoop = nullptr;
  TFormAbout* FFormAbout = nullptr;
  TFileHandling* FFileHandling = nullptr;
  TUndoControl* FUndoControl = nullptr;
  QPushButton* FButtonUndo = nullptr;
  QPushButton* FButtonRedo = nullptr;
};
