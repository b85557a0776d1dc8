#include <QApplication>

#include "app/ApplicationSetup.h"
#include "app/TFileHandling.h"
#include "app/TMainForm.h"
#include "app/TRecentFiles.h"

// orvana [FILE]: FILE is opened at start-up as if it had been picked in the
// open dialog.
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  SetUpApplication();
  TMainForm window(TRecentFiles::DefaultStorage());
  window.show();
  window.FileHandling().OpenArguments(QApplication::arguments());
  return app.exec();
}
