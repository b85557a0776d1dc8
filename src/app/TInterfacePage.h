#pragma once

#include "app/TModePage.h"

class TInterfaceSheet;
class TOVPort;

// The interface page ("Schnittstelle"): "Entfernen" deletes the port selected
// on the interface sheet; "Serielle" and "UDP-Verbindung" add a port with
// default settings to the port list, which owns it.
class TInterfacePage : public TModePage {
  Q_OBJECT

 public:
  explicit TInterfacePage(TInterfaceSheet& sheet);

 signals:
  // A port was added by one of the add buttons.
  void PortAdded(const TOVPort* port);
};
