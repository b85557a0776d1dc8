#include "app/TInterfacePage.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ports/TPortList.h"
#include "portwidgets/PortRegistry.h"
#include "portwidgets/TInterfaceSheet.h"
#include "portwidgets/TPortKind.h"

TInterfacePage::TInterfacePage(TInterfaceSheet& sheet) : TModePage("PageInterface") {
  auto* editRow = new QHBoxLayout;
  auto* remove = NewButton(QStringLiteral("Entfernen"), "BitBtnEntf");
  connect(remove, &QPushButton::clicked, this, [&sheet] { sheet.DeleteSelected(); });
  editRow->addWidget(remove);
  AddGroup(QStringLiteral("Bearbeiten"), editRow);
  AddSeparator();
  auto* addRow = new QHBoxLayout;
  for (const TPortKind* kind : PortKinds()) {
    auto* add = NewButton(QString::fromUtf8(kind->AddCaption), kind->AddButtonName);
    // The port list owns the new port.
    connect(add, &QPushButton::clicked, this,
            [this, kind, &sheet] { emit PortAdded(&sheet.Ports().Add(kind->Create())); });
    addRow->addWidget(add);
  }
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
