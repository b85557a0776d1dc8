/*
 * Builds the settings page of a replay port: a file field with a picker button, a speed field and
 * a loop check box. Load and Save move their values to and from a TReplayPort. Finishing an edit,
 * toggling the box or picking a file calls NoteEdited. Load shows the speed with a German decimal
 * comma and ParseSpeed accepts a comma or a point, so a speed that Load shows reads back in Save.
 * kKind ties the replay kind code and section key to the makers of the port, its box and this
 * page.
 */
#include "portwidgets/TReplayPage.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

#include <cmath>

#include "ports/PortSections.h"
#include "ports/TReplayPort.h"
#include "portwidgets/TPBReplay.h"
#include "project/ProjectPaths.h"

TReplayPage::TReplayPage() : TPortPage("PageReplayPort") {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout* body = nullptr;
  QFrame* settings = Panel(this, tr("Wiedergabe"), body);
  auto* grid = new QGridLayout;
  FEditFile = new QLineEdit(settings);
  FEditFile->setObjectName(QStringLiteral("EditReplayFile"));
  FEditFile->setMinimumWidth(240);
  FButtonFile = new QToolButton(settings);
  FButtonFile->setObjectName(QStringLiteral("ButtonReplayFile"));
  FButtonFile->setText(QStringLiteral("…"));
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(FEditFile, 1);
  fileRow->addWidget(FButtonFile);
  FEditSpeed = new QLineEdit(settings);
  FEditSpeed->setObjectName(QStringLiteral("EditReplaySpeed"));
  FEditSpeed->setToolTip(tr("1 = wie aufgenommen, 2 = doppelt so schnell, 0 = so schnell wie möglich"));
  FCheckLoop = new QCheckBox(tr("Am Ende von vorn beginnen"), settings);
  FCheckLoop->setObjectName(QStringLiteral("CheckReplayLoop"));
  grid->addWidget(new QLabel(tr("Mitschnitt"), settings), 0, 0);
  grid->addLayout(fileRow, 0, 1);
  grid->addWidget(new QLabel(tr("Geschwindigkeit"), settings), 1, 0);
  grid->addWidget(FEditSpeed, 1, 1);
  grid->addWidget(FCheckLoop, 2, 1);
  // The shared rows sit in the value column, under the loop box.
  grid->addWidget(SharedRows(), 3, 1);
  body->addLayout(grid);
  row->addWidget(settings, 3);
  // The panel gets three fifths of the spare width and the empty stretch gets two fifths.
  row->addStretch(2);
  connect(FEditFile, &QLineEdit::editingFinished, this, &TReplayPage::NoteEdited);
  connect(FEditSpeed, &QLineEdit::editingFinished, this, &TReplayPage::NoteEdited);
  connect(FCheckLoop, &QCheckBox::toggled, this, &TReplayPage::NoteEdited);
  connect(FButtonFile, &QToolButton::clicked, this, &TReplayPage::PickFile);
}

void TReplayPage::PickFile() {
  // An empty field gives an empty start, so the dialog then opens in the project folder.
  const QString start = QString::fromStdString(MakeAbsolute(FEditFile->text().toStdString()));
  const QString file = QFileDialog::getOpenFileName(this, tr("Mitschnitt wiedergeben"),
                                                    start.isEmpty() ? QString::fromStdString(ProjectDir()) : start,
                                                    tr("Mitschnitte (*.cap);;Alle Dateien (*)"));
  // A cancelled dialog returns an empty name, which leaves both the field and the port unchanged.
  if (file.isEmpty()) return;
  // The folder part is dropped only when the file lies directly in the project folder. A file in a
  // subfolder keeps its full path.
  FEditFile->setText(QString::fromStdString(MakeRelative(file.toStdString())));
  // setText does not emit editingFinished, so the edit is reported here.
  NoteEdited();
}

bool TReplayPage::ParseSpeed(const QString& text, double& speed) {
  QString plain = text.trimmed();
  // Commas become points because the C locale reads only a point. "0,5" becomes "0.5", and "1,000"
  // reads as 1.
  plain.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double value = QLocale::c().toDouble(plain, &ok);
  // This rejects NaN and infinity as well as negative numbers. On failure speed is left as the
  // caller passed it.
  if (!ok || !std::isfinite(value) || value < 0) return false;
  speed = value;
  return true;
}

void TReplayPage::Load(const TOVPort& port) {
  // The cast does no check and relies on being handed a TReplayPort.
  const auto& replay = static_cast<const TReplayPort&>(port);
  FEditFile->setText(QString::fromStdString(replay.File()));
  // Uses up to six significant digits: 0.5 shows as "0,5" and 2 as "2".
  FEditSpeed->setText(QLocale(QLocale::German).toString(replay.Speed(), 'g', 6));
  FCheckLoop->setChecked(replay.Loop());
}

void TReplayPage::Save(TOVPort& port) {
  auto& replay = static_cast<TReplayPort&>(port);
  replay.SetFile(FEditFile->text().trimmed().toStdString());
  double speed = 0;
  // A speed that does not parse keeps the port's previous speed. The file and loop settings are
  // still stored.
  if (ParseSpeed(FEditSpeed->text(), speed)) replay.SetSpeed(speed);
  replay.SetLoop(FCheckLoop->isChecked());
}

const TPortKind TReplayPage::kKind = {
    .KindCode = TReplayPort::kKindCode,
    .SectionKey = "OVREPLAYPORT",
    .AddCaption = QT_TRANSLATE_NOOP("TPortKind", "Wiedergabe"),
    .AddButtonName = "BitBtnReplay",
    .Create = &NewPort<TReplayPort>,
    .DeclareSection = &TReplayPort::DeclareSection,
    .MakeBox = [](TOVPort& port, QWidget* area) -> TPortBox* {
      // The box receives the same port, cast to its replay type.
      return new TPBReplay(area, static_cast<TReplayPort&>(port));
    },
    .MakePage = [](TPortList&, QWidget*) -> TPortPage* { return new TReplayPage; },
};
