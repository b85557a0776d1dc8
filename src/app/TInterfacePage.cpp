#include "app/TInterfacePage.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ports/TComPort.h"
#include "ports/TMQTTPort.h"
#include "ports/TUDPPort.h"
#include "portwidgets/TInterfaceSheet.h"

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
  connect(serial, &QPushButton::clicked, this, [this] { emit PortAdded(new TComPort()); });
  connect(udp, &QPushButton::clicked, this, [this] { emit PortAdded(new TUDPPort()); });
  auto* mqtt = NewButton(QStringLiteral("MQTT-Verbindung"), "BitBtnMQTT");
  connect(mqtt, &QPushButton::clicked, this, [this] { emit PortAdded(new TMQTTPort()); });
  addRow->addWidget(serial);
  addRow->addWidget(udp);
  addRow->addWidget(mqtt);
  AddGroup(QStringLiteral("Schnittstelle Hinzufügen"), addRow);
  AddSeparator();
  auto* help = new QHBoxLayout;
  help->addWidget(NewHelpMemo({QStringLiteral("Es können mehrere Schnittstellen eingerichtet werden. Diese müssen \n"),
                               QStringLiteral("allerdings auch verfügbar sein, sonst wird keine der Verbindungen \n"),
                               QStringLiteral("aufgebaut.")},
                              "Memo2"));
  AddGroup(QStringLiteral("Hilfe"), help);
  EndRow();
}
