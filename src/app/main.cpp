#include <QApplication>

#include "TMainForm.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Orvana"));
  QApplication::setApplicationDisplayName(QStringLiteral("Orvana"));
  TMainForm window;
  window.show();
  return app.exec();
}
