// Renders the main window as the user sees it, for the README: edit mode
// right after start-up, and run mode after a simulated frame.
//
//   orvana_screenshots <directory>
//   orvana_screenshots <directory> --tour WIDTHxHEIGHT
//
// The tour sizes the window, then shows every mode page, the channel table
// and the property listing of the sheet background and of every instrument
// kind (top and bottom), and has `import -window root` take each one from the
// X server (run it under xvfb-run).
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include "app/TMainForm.h"
#include "instruments/TOVNumericDisp.h"
#include "propedit/TEEListing.h"
#include "propedit/TPropertyEditor.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"
#include "workspace/TTabBar.h"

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

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QString directory = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(directory);
  if (argc > 3 && QString::fromLocal8Bit(argv[2]) == QLatin1String("--tour"))
    return Tour(directory, QString::fromLocal8Bit(argv[3]));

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
