#pragma once

#include <functional>

#include "app/TModePage.h"

class QCheckBox;
class QLineEdit;
class QPixmap;
class QToolButton;
class QVBoxLayout;
class QSpinBox;
class TDisplayCycle;
class TOVElement;
class TRunSheet;
class TTerminal;

// The run page ("Ausführen"): the connect group; "Werte löschen"; the manual
// commands, a receive and a send field each with its button and, above them,
// the thin panel on which the activity indicator slides; and the
// "Kompilierstatus" check box. Next to "Werte löschen" the box "Anzeigetakt"
// sets the panel's display cycle and follows a loaded file.
//
// The page carries out its commands itself. A simulated receive
// decodes the field's text (cut to one frame's length) under the decoder lock
// and then reports Received, after which the main window redraws; it works
// connected or not. A simulated send hands the text unchanged to the terminal
// while connected. "Werte löschen" resets every instrument of every sheet;
// the channel values stay.
//
// The compile state shows only while the box is checked, the ports are not
// connected, edit mode is off and it is not shown yet: then every instrument
// shows its compile-state frame, and the instruments hidden while running
// show too. The main window shows it on entering run mode and hides it on
// leaving it and on connecting.
class TRunPage : public TModePage {
  Q_OBJECT

 public:
  static constexpr int kIndicatorHeight = 6;

  // cycle is the panel's display cycle, set with the "Anzeigetakt" box.
  TRunPage(TTerminal& terminal, TRunSheet& runSheet, TDisplayCycle& cycle);

  void SimulateReceive();
  void SimulateSend();
  void ValReset();

  void ShowCompileState();
  void ClearCompileState();
  bool CompileStateShown() const { return FCompileStateShown; }
  // Shows or hides the instruments that are hidden while running.
  void SetRunVisibility(bool visible);

 signals:
  // A simulated frame was decoded.
  void Received();

 private:
  struct TSimulateRow {
    QLineEdit* edit = nullptr;
    QToolButton* button = nullptr;
    QWidget* panel = nullptr;  // the indicator slides on it
  };
  QVBoxLayout* NewSimulateRow(const QString& caption, TSimulateRow& row, const char* editName, const char* buttonName,
                              const char* panelName, const QString& text, const QPixmap& glyph);

  void ForEachInstrument(const std::function<void(TOVElement&)>& action) const;

  TTerminal& FTerminal;
  TRunSheet& FRunSheet;
  TSimulateRow FReceive;
  TSimulateRow FSend;
  QCheckBox* FCheckBoxCompileState = nullptr;
  bool FCompileStateShown = false;
};
