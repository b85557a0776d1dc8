// Renders the main window as the user sees it, for the README: edit mode
// right after start-up, and run mode after a simulated frame.
//
//   orvana_screenshots <directory>
//   orvana_screenshots <directory> --tour WIDTHxHEIGHT
//   orvana_screenshots <directory> --demo PROJECT WIDTHxHEIGHT
//
// The tour sizes the window, then shows every mode page, the channel table
// and the property listing of the sheet background and of every instrument
// kind (top and bottom), and has `import -window root` take each one from the
// X server (run it under xvfb-run).
//
// The demo opens a project (examples/demo.orvn) and takes it in edit mode
// with one instrument selected, then connected in run mode (start the
// simulator the README names first, so that values arrive), with the first
// time chart zoomed in, disconnected with each picture of channel 5 typed
// into "Eingang", and the second sheet in run and edit mode.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include "app/TFileHandling.h"
#include "app/TMainForm.h"
#include "instruments/TChartWidget.h"
#include "instruments/TOVNumericDisp.h"
#include "propedit/TEEListing.h"
#include "propedit/TPropertyEditor.h"
#include "workspace/TEditMode.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"
#include "workspace/TTabBar.h"
#include "workspace/TTabLeiste.h"

namespace {

void Settle(int ms) {
  QTest::qWait(ms);
  QApplication::processEvents();
}

bool Save(QWidget& window, const QString& path) { return window.grab().save(path); }

// The whole screen as the X server shows it.
bool Shoot(const QString& path) {
  Settle(250);
  return QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path}) == 0;
}

// Shows the editor's current listing scrolled to its top and to its bottom.
bool ShootListing(const TPropertyEditor& editor, const QString& path) {
  bool ok = Shoot(path + "-oben.png");
  if (TEEListing* listing = editor.CurrentListing()) {
    listing->Panel()->verticalScrollBar()->setValue(listing->Panel()->verticalScrollBar()->maximum());
    ok = Shoot(path + "-unten.png") && ok;
  }
  return ok;
}

int Tour(const QString& directory, const QString& size) {
  const QStringList wh = size.split(QLatin1Char('x'));
  TMainForm window;
  window.show();
  window.resize(wh.value(0).toInt(), wh.value(1).toInt());
  window.move(0, 0);
  Settle(300);
  const QString prefix = directory + "/" + size + "-";
  const char* modes[] = {"ausfuehren", "bearbeiten", "konsole", "terminal", "schnittstelle"};
  bool ok = true;
  for (int mode = TMainForm::kRun; mode <= TMainForm::kInterface; ++mode) {
    window.ModeBar()->SetTabIndex(mode);
    ok = Shoot(prefix + "seite-" + modes[mode] + ".png") && ok;
  }
  window.ModeBar()->SetTabIndex(TMainForm::kEdit);
  if (auto* channels = window.findChild<QStackedWidget*>(QStringLiteral("Notebook1"))
                           ->currentWidget()
                           ->findChild<QPushButton*>(QStringLiteral("Button6"))) {
    channels->click();
    ok = Shoot(prefix + "kanalliste.png") && ok;
  }
  if (auto* background = window.findChild<QStackedWidget*>(QStringLiteral("Notebook1"))
                             ->currentWidget()
                             ->findChild<QPushButton*>(QStringLiteral("Button7"))) {
    background->click();
    ok = ShootListing(window.PropertyEditor(), prefix + "liste-hintergrund") && ok;
  }
  for (int kind = 1; kind <= 11; ++kind) {
    TOVElement* element = window.AddInstrument(kind);
    if (element == nullptr) continue;
    element->move(20 * kind, 10 * kind);
    window.ShowProperties(element);
    ok = ShootListing(window.PropertyEditor(), prefix + "liste-art" + QString::number(kind)) && ok;
  }
  return ok ? 0 : 1;
}

int Demo(const QString& directory, const QString& project, const QString& size) {
  const QStringList wh = size.split(QLatin1Char('x'));
  TMainForm window;
  window.show();
  window.resize(wh.value(0).toInt(), wh.value(1).toInt());
  window.move(0, 0);
  window.FileHandling().OpenFile(project);
  Settle(300);
  const QString prefix = directory + "/demo-" + size + "-";
  bool ok = true;
  // Edit mode with the first instrument selected: its mark and handles show.
  window.ModeBar()->SetTabIndex(TMainForm::kEdit);
  if (TSheet* sheet = window.RunSheet()->CurrentSheet(); sheet != nullptr && !sheet->ElementList().empty())
    window.RunSheet()->EditModule()->AddMarkFor(sheet->ElementList().front());
  ok = Shoot(prefix + "bearbeiten.png") && ok;
  window.ModeBar()->SetTabIndex(TMainForm::kRun);
  if (auto* connect = window.findChild<QStackedWidget*>(QStringLiteral("Notebook1"))
                          ->currentWidget()
                          ->findChild<QPushButton*>(QStringLiteral("ButtonConnect")))
    connect->click();
  Settle(7000);
  ok = Save(window, prefix + "ausfuehren.png") && ok;
  ok = Shoot(prefix + "ausfuehren-bildschirm.png") && ok;
  // The first time chart zoomed by a drag across part of its plot.
  if (auto* chart = window.findChild<TChartWidget*>()) {
    const QRect plot = chart->PlotRect();
    const QPoint from = plot.topLeft() + QPoint(plot.width() / 7, plot.height() / 9);
    const QPoint to = plot.topLeft() + QPoint(plot.width() * 3 / 7, plot.height() / 2);
    QTest::mousePress(chart, Qt::LeftButton, {}, from);
    QTest::mouseMove(chart, to);
    QTest::mouseRelease(chart, Qt::LeftButton, {}, to);
    ok = Shoot(prefix + "ausfuehren-zoom.png") && ok;
  }
  window.TerminalDisconnect();
  // Disconnected, frames typed into "Eingang": each picture of the picture
  // display in turn, then the second sheet.
  if (auto* receive = window.findChild<QLineEdit*>(QStringLiteral("EditSimulateRecv"))) {
    for (int picture = 1; picture <= 3; ++picture) {
      for (const QString& frame : {QStringLiteral("#5F%1;").arg(picture), QStringLiteral("#2F55;"),
                                   QStringLiteral("#3F7;"), QStringLiteral("#1F25;")}) {
        receive->setText(frame);
        QTest::keyClick(receive, Qt::Key_Return);
      }
      ok = Shoot(prefix + "ausfuehren-bild" + QString::number(picture) + ".png") && ok;
    }
  }
  window.RunSheet()->TabStrip()->SelectTab(1);
  ok = Shoot(prefix + "ausfuehren-bedienung.png") && ok;
  window.ModeBar()->SetTabIndex(TMainForm::kEdit);
  ok = Shoot(prefix + "bearbeiten-bedienung.png") && ok;
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QString directory = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(directory);
  if (argc > 3 && QString::fromLocal8Bit(argv[2]) == QLatin1String("--tour"))
    return Tour(directory, QString::fromLocal8Bit(argv[3]));
  if (argc > 4 && QString::fromLocal8Bit(argv[2]) == QLatin1String("--demo"))
    return Demo(directory, QFileInfo(QString::fromLocal8Bit(argv[3])).absoluteFilePath(),
                QString::fromLocal8Bit(argv[4]));

  TMainForm window;
  window.show();
  Settle(300);
  bool ok = Save(window, directory + "/orvana-edit.png");

  // A display with a caption and a unit beside the start panel.
  if (auto* display = static_cast<TOVNumericDisp*>(window.AddInstrument(TOVNumericDisp::kKindCode))) {
    display->setGeometry(270, 0, 260, 50);
    display->SetName("Temp");
    display->SetSource("#5+1");
    display->SetUnit("°C");
    display->SetShowName(true);
    display->SetShowUnit(true);
  }
  window.ModeBar()->SetTabIndex(TMainForm::kRun);
  auto* receive = window.findChild<QLineEdit*>(QStringLiteral("EditSimulateRecv"));
  receive->setText(QStringLiteral("#5F12,3;"));
  QTest::keyClick(receive, Qt::Key_Return);
  Settle(60);
  ok = Save(window, directory + "/orvana-run.png") && ok;
  return ok ? 0 : 1;
}
