#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

class QMessageBox;
class QTimer;
class QWidget;
class TCons;
class TDisplayCycle;
class TInterfaceSheet;
class TPortList;
class TRecalculation;
class TRunSheet;
class TStatusDisplay;
class TTerm;
class TTerminal;
class TTerminalSheet;
class TTargetWriter;
class TWriteConsent;

// Connecting and disconnecting the ports, the wait loop that runs while they
// are connected, and the display cycle. Everything here runs on the GUI
// thread.
//
// Before anything connects, every part that writes a file the project names
// learns whether it may (TWriteConsent, which may ask the user); one that may
// not runs without writing, and the status display says so while connected.
//
// Connecting runs all ports or none. While connected the wait loop does its
// rounds (it brings the terminal and console views up to date, checks for a
// vanished port and shows ports that wait for their device or fell silent):
// on a timer of its own every kWaitLoopInterval while the terminal, console or
// interface sheet is on screen, which show what arrives as it arrives;
// otherwise on the display cycle ("Anzeigetakt", 16 to 400 ms), at most every
// kQuietWaitLoopInterval. The panel then shows its port states as often as
// its instruments, and an idle panel wakes the CPU only for the cycle that
// its indicators (the "Alive" blink, the charts) need anyway. The display
// cycle redraws changed instruments. Any disconnect stops both, waits for the
// receive threads and shows the last values once.
//
// Port messages ("LastError:", why a port could not be opened) appear in one
// non-modal box, so that neither a receive thread nor a disconnect ever waits
// for the user; a later message replaces the text.
class TConnection : public QObject {
  Q_OBJECT

 public:
  static constexpr int kWaitLoopInterval = 10;
  static constexpr int kQuietWaitLoopInterval = 100;

  // What a connection drives besides the ports.
  struct TParts {
    TTerminal& terminal;
    TPortList& ports;
    TRecalculation& recalc;
    TRunSheet& runSheet;  // its sheets' instruments start and stop
    TStatusDisplay& status;
    TTerm& term;
    TCons& cons;
    TTerminalSheet& terminalSheet;
    TInterfaceSheet& interfaceSheet;  // its port boxes show the port states
    TDisplayCycle& cycle;
    TWriteConsent& consent;          // which files the panel's writers may write
    const std::string& projectFile;  // the project file, empty while there is none
  };
  // window parents the timers and the message box.
  TConnection(QWidget* window, const TParts& parts);

  void Connect();
  void Disconnect();
  bool IsConnected() const;

  // One display cycle: redraws the changed instruments, Alive blinks.
  void RefreshChanged();
  // The terminal and console status frames after the connection changed.
  void UpdateStatusFrames();
  // The terminal's status line: datagrams dropped, while a UDP port exists.
  void UpdateDroppedCount();
  void ShowPortMessage(const QString& text);

  // The panel's parts that write files the project names: the instruments
  // of every sheet, then the ports, that are a TTargetWriter.
  std::vector<TTargetWriter*> Writers() const;

  // Runs when a connect starts (the compile state goes).
  std::function<void()> OnConnecting;

 private:
  void WaitLoopRound();
  // Whether a view that shows what arrives is on screen: the wait loop then
  // runs on its quick timer.
  bool ViewShown() const;
  // Runs the quick timer while a view is shown; stops it otherwise, and the
  // display cycle does the rounds.
  void PaceWaitLoop();
  void FlushViews();
  void StartInstruments();
  void StopInstruments();
  void ShowPortStates();
  // Shows the charts' gap and the instruments' stale look while every port
  // is silent, and ends them.
  void ShowSilenceGap(bool allSilent);

  QWidget* FWindow;
  TParts FParts;
  QTimer* FWaitLoop;
  // Steady-clock milliseconds of the last round of the wait loop.
  qint64 FLastRound = 0;
  QPointer<QMessageBox> FPortMessage;
  bool FAllSilent = false;  // the charts show the silence as a gap
};
