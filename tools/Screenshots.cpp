// Renders the main window as the user sees it, for the README: edit mode
// right after start-up, and run mode after a simulated frame.
//
//   orvana_screenshots <directory>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "app/TMainForm.h"
#include "instruments/TOVNumericDisp.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"
#include "workspace/TTabBar.h"

namespace {

void Settle(int ms) {
  QTest::qWait(ms);
  QApplication::processEvents();
}

bool Save(QWidget& window, const QString& path) { return window.grab().save(path); }

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QString directory = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(directory);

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
