#include "portwidgets/TPortPage.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "ports/TOVPort.h"
#include "services/ToolkitConversions.h"

TPortPage::TPortPage(const char* objectName) {
  setObjectName(QString::fromLatin1(objectName));
  FSharedRows = new QWidget(this);
  auto* rows = new QVBoxLayout(FSharedRows);
  rows->setContentsMargins(0, 0, 0, 0);
  // The setting "reconnect" of a port: keep the connection when the device
  // goes away and take it up again when it returns.
  FReconnect = new QCheckBox(QStringLiteral("Automatisch wiederverbinden"), FSharedRows);
  FReconnect->setObjectName(QStringLiteral("CheckBoxReconnect"));
  FReconnect->setToolTip(
      QStringLiteral("Verschwindet das Gerät, wartet die Verbindung auf seine Rückkehr, "
                     "statt alle Schnittstellen zu trennen."));
  rows->addWidget(FReconnect);
  connect(FReconnect, &QCheckBox::toggled, this, &TPortPage::NoteEdited);
}

TPortPage::~TPortPage() = default;

void TPortPage::Show(TOVPort* port) {
  FPort = port;
  if (port == nullptr) return;
  FLoading = true;
  Load(*port);
  FReconnect->setChecked(port->Reconnect());
  FLoading = false;
}

void TPortPage::Store() {
  if (FPort == nullptr) return;
  Save(*FPort);
  FPort->SetReconnect(FReconnect->isChecked());
}

void TPortPage::NoteEdited() {
  if (!FLoading && FPort != nullptr) emit Edited();
}

QFrame* TPortPage::Panel(QWidget* parent, const QString& caption, QVBoxLayout*& body) {
  auto* panel = new QFrame(parent);
  panel->setFrameShape(QFrame::Box);
  panel->setLineWidth(1);
  SetPaletteColor(panel, QPalette::WindowText, ToQColor(0xA0A0A0));
  panel->setAutoFillBackground(true);
  SetPaletteColor(panel, QPalette::Window, ToQColor(kPanelColor));
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(8, 6, 8, 8);
  auto* title = new QLabel(caption, panel);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  layout->addWidget(title);
  body = new QVBoxLayout;
  layout->addLayout(body);
  layout->addStretch(1);
  return panel;
}
