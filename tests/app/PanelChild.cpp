// orvana_panel_child FOLDER EXPECTED [FILE]: a program with unsaved work, for
// the tests that kill it. Its window keeps recovery files in FOLDER; it opens
// FILE when given, adds an LED with the add button as a user would, waits
// until its recovery file holds that change, writes the text "Speichern"
// would write to EXPECTED, prints "ready" and runs until it is killed.
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

#include "app/TFileHandling.h"
#include "app/TMainForm.h"
#include "project/TFileLoad.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList arguments = QApplication::arguments();
  TMainForm form(arguments.at(1));
  form.show();
  TFileHandling& files = form.FileHandling();
  if (arguments.size() > 3) files.OpenFile(arguments.at(3));

  QPushButton* add = nullptr;
  for (QPushButton* button : form.findChildren<QPushButton*>())
    if (button->text() == QStringLiteral("+ LED")) add = button;
  if (add == nullptr) return 3;
  QTest::mouseClick(add, Qt::LeftButton);

  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const std::string text = form.FileLoad().SaveToText(files.Project());
    files.Recovery().Flush();
    QFile kept(files.Recovery().OwnPath());
    if (!kept.open(QIODevice::ReadOnly) ||
        kept.readAll().toStdString() != TRecovery::Compose(text, form.FileLoad().FileName))
      return;
    poll.stop();
    QFile expected(arguments.at(2));
    if (!expected.open(QIODevice::WriteOnly) || expected.write(text.data(), static_cast<qint64>(text.size())) < 0)
      QApplication::exit(4);
    expected.close();
    std::printf("ready\n");
    std::fflush(stdout);
  });
  poll.start(20);
  return QApplication::exec();
}
