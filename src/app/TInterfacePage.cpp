/*
 * Builds the interface page's controls: a remove button, one add button per port kind, and a help
 * field. Each add button asks the sheet for a new port and passes it on through PortAdded. The
 * help text is saved once, so ShowNotice can replace it with a notice and restore it when given an
 * empty string.
 */
#include "app/TInterfacePage.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include "portwidgets/PortRegistry.h"
#include "portwidgets/TInterfaceSheet.h"
#include "portwidgets/TPortKind.h"

TInterfacePage::TInterfacePage(TInterfaceSheet& sheet) : TModePage("PageInterface") {
  auto* editRow = new QHBoxLayout;
  auto* remove = NewButton(tr("Entfernen"), "BitBtnEntf");
  // The sheet is captured by reference, so it must outlive this page's buttons.
  connect(remove, &QPushButton::clicked, this, [&sheet] { sheet.DeleteSelected(); });
  editRow->addWidget(remove);
  AddGroup(tr("Bearbeiten"), editRow);
  AddSeparator();
  auto* addRow = new QHBoxLayout;
  for (const TPortKind* kind : PortKinds()) {
    auto* add = NewButton(AddButtonText(*kind), kind->AddButtonName);
    // The port list owns the new port.
    connect(add, &QPushButton::clicked, this, [this, kind, &sheet] { emit PortAdded(&sheet.AddNewPort(*kind)); });
    addRow->addWidget(add);
  }
  AddGroup(tr("Schnittstelle Hinzufügen"), addRow);
  AddSeparator();
  // What "Verbinden" does with the ports of the list.
  FHelp = AddHelpGroup({tr("Beim Verbinden werden alle Schnittstellen geöffnet. Lässt sich eine serielle oder "
                           "UDP-Schnittstelle nicht öffnen, wird keine der Verbindungen aufgebaut. Eine "
                           "MQTT-Verbindung wartet auf ihren Broker, die übrigen arbeiten derweil.")},
                       "Memo2");
  // The text is read back from the field, so it holds exactly what the field showed first.
  FHelpText = FHelp->toPlainText();
  EndRow();
}

void TInterfacePage::ShowNotice(const QString& text) {
  // An empty text is stored as well, so Notice() is empty exactly when the help is shown.
  FNotice = text;
  FHelp->setPlainText(text.isEmpty() ? FHelpText : text);
}
