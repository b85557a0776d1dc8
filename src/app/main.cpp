#include <QApplication>
#include <QIcon>

#include "app/TFileHandling.h"
#include "app/TMainForm.h"

// orvana [FILE]: FILE is opened at start-up as if it had been picked in the
// open dialog.
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Orvana"));
  QApplication::setApplicationDisplayName(QStringLiteral("Orvana"));
  // Ties the window to the installed desktop entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("orvana"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("orvana")));
  TMainForm window;
  window.show();
  window.FileHandling().OpenArguments(QApplication::arguments());
  return app.exec();
}
