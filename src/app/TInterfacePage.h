#pragma once

#include "app/TModePage.h"

class QLabel;
class TInterfaceSheet;
class TOVPort;

// The interface page ("Schnittstelle"): "Entfernen" deletes the port selected
// on the interface sheet; one add button per port kind ("Serielle",
// "UDP-Verbindung", ...) adds a port of the kind with default settings to the
// sheet's port list, which owns it (a new serial port is named after the
// first serial device present). Its status line says why a command did
// nothing.
class TInterfacePage : public TModePage {
  Q_OBJECT

 public:
  explicit TInterfacePage(TInterfaceSheet& sheet);

  // Shows text in the status line; empty clears it.
  void ShowNotice(const QString& text);
  QLabel* NoticeLabel() const noexcept { return FNotice; }

 signals:
  // A port was added by one of the add buttons.
  void PortAdded(const TOVPort* port);

 private:
  QLabel* FNotice;
};
