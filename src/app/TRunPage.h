#pragma once

#include "app/TModePage.h"

class QCheckBox;
class QLineEdit;
class QPixmap;
class QToolButton;
class QVBoxLayout;
class TTerminal;

// The run page ("Ausführen"): the connect group; "Werte löschen"; the manual
// commands, a receive and a send field each with its button and, above them,
// the thin panel on which the activity indicator slides; and the
// "Kompilierstatus" check box.
//
// The page carries out the manual commands itself. A simulated receive
// decodes the field's text (cut to one frame's length) under the decoder lock
// and then reports Received, after which the main window redraws; it works
// connected or not. A simulated send hands the text unchanged to the terminal
// while connected.
class TRunPage : public TModePage {
  Q_OBJECT

 public:
  static constexpr int kIndicatorHeight = 6;

  explicit TRunPage(TTerminal& terminal);

  void SimulateReceive();
  void SimulateSend();
  bool CompileStateChecked() const;

 signals:
  void ValResetClicked();
  void CompileStateToggled(bool checked);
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

  TTerminal& FTerminal;
  TSimulateRow FReceive;
  TSimulateRow FSend;
  QCheckBox* FCheckBoxCompileState = nullptr;
};
