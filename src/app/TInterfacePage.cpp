#include "app/TInterfacePage.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ports/PortPolicy.h"
#include "ports/TComPort.h"
#include "ports/TMQTTPort.h"
#include "ports/TUDPPort.h"
#include "portwidgets/TInterfaceSheet.h"

TComPort* TInterfacePage::NewSerialPort(const TInterfaceSheet& sheet) {
  auto* port = new TComPort();
  port->SetPortName(NewSerialPortName(sheet.PresentPortNames()));
  return port;
}

TInterfacePage::TInterfacePage(TInterfaceSheet& sheet) : TModePage("PageInterface") {
  auto* editRow = new QHBoxLayout;
  auto* remove = NewButton(QStringLiteral("Entfernen"), "BitBtnEntf");
  connect(remove, &QPushButton::clicked, this, [&sheet] { sheet.DeleteSelected(); });
  editRow->addWidget(remove);
  AddGroup(QStringLiteral("Bearbeiten"), editRow);
  AddSeparator();
  auto* addRow = new QHBoxLayout;
  auto* serial = NewButton(QStringLiteral("Serielle"), "BitBtnCom");
  auto* udp = NewButton(QStringLiteral("UDP-Verbindung"), "BitBtnUDP");
  // The port list owns the new ports.
  connect(serial, &QPushButton::clicked, this, [this, &sheet] { emit PortAdded(NewSerialPort(sheet)); });
  connect(udp, &QPushButton::clicked, this, [this] { emit PortAdded(new TUDPPort()); });
  auto* mqtt = NewButton(QStringLiteral("MQTT-Verbindung"), "BitBtnMQTT");
  connect(mqtt, &QPushButton::clicked, this, [this] { emit PortAdded(new TMQTTPort()); });
  addRow->addWidget(serial);
  addRow->addWidget(udp);
  addRow->addWidget(mqtt);
  AddGroup(QStringLiteral("Schnittstelle Hinzufügen"), addRow);
  AddSeparator();
  // What "Verbinden" does with the ports of the list.
  AddHelpGroup({QStringLiteral("Beim Verbinden werden alle Schnittstellen geöffnet. Lässt sich eine serielle oder "
                               "UDP-Schnittstelle nicht öffnen, wird keine der Verbindungen aufgebaut. Eine "
                               "MQTT-Verbindung wartet auf ihren Broker, die übrigen arbeiten derweil.")},
               "Memo2");
  EndRow();
}
