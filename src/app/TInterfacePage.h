#pragma once

#include "app/TModePage.h"

class TInterfaceSheet;
class TOVPort;

// The interface page ("Schnittstelle"): "Entfernen" deletes the port selected
// on the interface sheet; one add button per port kind ("Serielle",
// "UDP-Verbindung", ...) adds a port of the kind with default settings to the
// sheet's port list, which owns it.
class TInterfacePage : public TModePage {
  Q_OBJECT

 public:
  explicit TInterfacePage(TInterfaceSheet& sheet);

 signals:
  // A port was added by one of the add buttons.
  void PortAdded(const TOVPort* port);
};
