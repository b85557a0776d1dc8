#pragma once

#include "app/TModePage.h"

class TComPort;
class TInterfaceSheet;
class TOVPort;

// The interface page ("Schnittstelle"): "Entfernen" deletes the port selected
// on the interface sheet; "Serielle", "UDP-Verbindung" and "MQTT-Verbindung"
// add a port with default settings to the port list, which owns it. A new
// serial port is named after the first serial device present
// (NewSerialPortName).
class TInterfacePage : public TModePage {
  Q_OBJECT

 public:
  explicit TInterfacePage(TInterfaceSheet& sheet);

  // A new serial port in the port list, named after the devices the sheet
  // lists.
  static TComPort* NewSerialPort(const TInterfaceSheet& sheet);

 signals:
  // A port was added by one of the add buttons.
  void PortAdded(const TOVPort* port);
};
