#pragma once

#include <QString>

#include "app/TModePage.h"

class TInterfaceSheet;
class TOVPort;

// The interface page ("Schnittstelle"): "Entfernen" deletes the port selected
// on the interface sheet; one add button per port kind ("Serielle",
// "UDP-Verbindung", ...) adds a port of the kind with default settings to the
// sheet's port list, which owns it (a new serial port is named after the
// first serial device present). The help field gives way to a notice that
// says why a command did nothing, until the notice is cleared.
class TInterfacePage : public TModePage {
  Q_OBJECT

 public:
  explicit TInterfacePage(TInterfaceSheet& sheet);

  // Shows text in the help field instead of the help; empty brings the help
  // back.
  void ShowNotice(const QString& text);
  const QString& Notice() const noexcept { return FNotice; }

 signals:
  // A port was added by one of the add buttons.
  void PortAdded(const TOVPort* port);

 private:
  QPlainTextEdit* FHelp;
  QString FHelpText;
  QString FNotice;
};
