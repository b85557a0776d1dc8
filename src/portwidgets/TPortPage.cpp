/*
 * Builds the rows every kind's settings page shares (reconnect, capture file, silence) and moves
 * them between a port and the controls. Show sets the port, then fills the kind's controls through
 * Load and the shared ones with FLoading set, so the controls' own signals raise no Edited. Store
 * runs the other way, Save first. NoteEdited turns each finished edit into one Edited, which the
 * owner answers with Store.
 */
#include "portwidgets/TPortPage.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "ports/TOVPort.h"
#include "project/ProjectPaths.h"
#include "services/ToolkitConversions.h"

TPortPage::TPortPage(const char* objectName) {
  setObjectName(QString::fromLatin1(objectName));
  FSharedRows = new QWidget(this);
  auto* rows = new QVBoxLayout(FSharedRows);
  rows->setContentsMargins(0, 0, 0, 0);
  // The setting "reconnect" of a port: keep the connection when the device
  // goes away and take it up again when it returns.
  FReconnect = new QCheckBox(tr("Automatisch wiederverbinden"), FSharedRows);
  FReconnect->setObjectName(QStringLiteral("CheckBoxReconnect"));
  FReconnect->setToolTip(
      tr("Verschwindet das Gerät, wartet die Verbindung auf seine Rückkehr, "
         "statt alle Schnittstellen zu trennen."));
  rows->addWidget(FReconnect);
  // toggled also fires on setChecked, so while Show fills the box it is filtered out by FLoading
  // in NoteEdited.
  connect(FReconnect, &QCheckBox::toggled, this, &TPortPage::NoteEdited);
  // The setting "capture" of a port: the file every received block is
  // written to while connected; empty is off.
  rows->addWidget(new QLabel(tr("Mitschnitt in Datei"), FSharedRows));
  auto* captureRow = new QHBoxLayout;
  FCapture = new QLineEdit(FSharedRows);
  FCapture->setObjectName(QStringLiteral("EditCapture"));
  FCapture->setPlaceholderText(tr("aus"));
  FCapture->setToolTip(
      tr("Schreibt alles, was die Schnittstelle empfängt, mit seinen Zeiten in diese Datei; "
         "eine Wiedergabe spielt sie später ab. Leer: kein Mitschnitt."));
  FCaptureButton = new QToolButton(FSharedRows);
  FCaptureButton->setObjectName(QStringLiteral("ButtonCapture"));
  FCaptureButton->setText(QStringLiteral("…"));
  captureRow->addWidget(FCapture, 1);
  captureRow->addWidget(FCaptureButton);
  rows->addLayout(captureRow);
  // editingFinished rather than textChanged: one edit when focus leaves or Enter is pressed, not
  // one per keystroke.
  connect(FCapture, &QLineEdit::editingFinished, this, &TPortPage::NoteEdited);
  connect(FCaptureButton, &QToolButton::clicked, this, &TPortPage::PickCaptureFile);
  // The setting "silence": after so many seconds without data the port box
  // and the status display say so.
  auto* silenceRow = new QHBoxLayout;
  auto* silenceLabel = new QLabel(tr("Keine Daten nach"), FSharedRows);
  FSilence = new QSpinBox(FSharedRows);
  FSilence->setObjectName(QStringLiteral("SpinSilence"));
  // The lowest value, 0, shows as the special text "aus" instead of "0 s".
  FSilence->setRange(0, TOVPort::kMaxSilence);
  FSilence->setSuffix(QStringLiteral(" s"));
  FSilence->setSpecialValueText(tr("aus"));
  // Typed digits do not change the value until editing finishes.
  FSilence->setKeyboardTracking(false);
  silenceLabel->setBuddy(FSilence);
  const QString silenceTip =
      tr("Kommen so viele Sekunden lang keine Daten, werden das Feld der Schnittstelle und die Statusanzeige gelb "
         "(„Keine Daten seit N s“). 0 = aus.");
  silenceLabel->setToolTip(silenceTip);
  FSilence->setToolTip(silenceTip);
  silenceRow->addWidget(silenceLabel);
  silenceRow->addWidget(FSilence);
  silenceRow->addStretch(1);
  rows->addLayout(silenceRow);
  // One edit when the field is left or Enter pressed, not one per arrow step.
  connect(FSilence, &QSpinBox::editingFinished, this, &TPortPage::NoteEdited);
}

void TPortPage::PickCaptureFile() {
  // The dialog starts at the current name made absolute, or at the project folder when that gives
  // an empty string.
  const QString start = QString::fromStdString(MakeAbsolute(FCapture->text().toStdString()));
  const QString file = QFileDialog::getSaveFileName(
      this, tr("Mitschnitt in Datei"), start.isEmpty() ? QString::fromStdString(ProjectDir()) : start,
      tr("Mitschnitte (*.cap);;Alle Dateien (*)"), nullptr, QFileDialog::DontConfirmOverwrite);
  if (file.isEmpty()) return;
  // Kept relative to the project where MakeRelative can, and reported as an edit here because
  // setText emits no editingFinished.
  FCapture->setText(QString::fromStdString(MakeRelative(file.toStdString())));
  NoteEdited();
}

TPortPage::~TPortPage() = default;

void TPortPage::Show(TOVPort* port) {
  // The port is kept even when null, so Store and NoteEdited then do nothing.
  FPort = port;
  if (port == nullptr) return;
  FLoading = true;
  Load(*port);
  FReconnect->setChecked(port->Reconnect());
  FCapture->setText(QString::fromStdString(port->CaptureFile()));
  FSilence->setValue(port->Silence());
  FLoading = false;
}

void TPortPage::Store() {
  if (FPort == nullptr) return;
  Save(*FPort);
  FPort->SetReconnect(FReconnect->isChecked());
  // A name the user typed or picked here may lie outside the project folder.
  const std::string capture = FCapture->text().trimmed().toStdString();
  // Only a changed name goes through ChooseCaptureFile, so storing unchanged controls does not
  // choose the same file again.
  if (capture != FPort->CaptureFile()) FPort->ChooseCaptureFile(capture);
  // Takes a number still being typed, which without keyboard tracking would not yet be the spin
  // box's value.
  FSilence->interpretText();
  FPort->SetSilence(FSilence->value());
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
  // body is an out-parameter the caller fills; the trailing stretch keeps its rows at the top of
  // the panel.
  body = new QVBoxLayout;
  layout->addLayout(body);
  layout->addStretch(1);
  return panel;
}
