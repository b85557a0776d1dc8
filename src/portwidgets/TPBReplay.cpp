/*
 * Shows a replay port's file, speed and loop flag as the box summary, its progress as the run
 * text, and a pause button right of the title. A click flips the port's pause flag and calls
 * UpdateState, which reaches UpdateRun to refresh the button.
 */
#include "portwidgets/TPBReplay.h"

#include <QLabel>
#include <QLocale>
#include <QToolButton>

#include "ports/TReplayPort.h"

TPBReplay::TPBReplay(QWidget* area, TReplayPort& port)
    : TPortBox(area, port, tr("Wiedergabe"), QStringLiteral("44x12_REPLAY")), FReplayPort(port) {
  FPause = new QToolButton(this);
  FPause->setObjectName(QStringLiteral("ReplayPause"));
  // The base constructor has already sized the title with adjustSize, so the button sits 8 px past
  // its right edge on the top row.
  FPause->setGeometry(TitleLabel()->geometry().right() + 8, 3, 24, 20);
  connect(FPause, &QToolButton::clicked, this, [this] {
    FReplayPort.SetPaused(!FReplayPort.Paused());
    UpdateState();
  });
  UpdateInfo();
  UpdateRun();
}

void TPBReplay::UpdateInfo() {
  const QString file = FReplayPort.File().empty() ? tr("(keine Datei)") : QString::fromStdString(FReplayPort.File());
  // A speed of 0 means no pacing; any other speed is written in German form with up to six
  // significant digits, e.g. 2.5 gives "2,5×".
  const QString speed = FReplayPort.Speed() == 0
                            ? tr("so schnell wie möglich")
                            : QLocale(QLocale::German).toString(FReplayPort.Speed(), 'g', 6) + QStringLiteral("×");
  InfoLabel()->setText(
      file + QStringLiteral(" | ") + speed +
      (FReplayPort.Loop() ? QStringLiteral(" | ") + tr("Schleife") + QStringLiteral(" |") : QStringLiteral(" |")));
  InfoLabel()->adjustSize();
}

QString TPBReplay::RunText() const { return QString::fromStdString(FReplayPort.ProgressText()); }

void TPBReplay::UpdateRun() {
  // Enabled only while connected and before the end, where holding has something to act on.
  FPause->setEnabled(FReplayPort.Connected() && !FReplayPort.Finished());
  const bool paused = FReplayPort.Paused();
  // Text and tooltip show the action a click takes: continue while paused, hold while running.
  FPause->setText(paused ? QStringLiteral("\u25B6") : QStringLiteral("\u275A\u275A"));
  FPause->setToolTip(paused ? tr("Fortsetzen") : tr("Anhalten"));
}
