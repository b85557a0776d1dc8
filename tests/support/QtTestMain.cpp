// main() of the GUI test programs: one QApplication for all tests, on the
// platform the environment names (ctest sets offscreen). The standard folders
// are the toolkit's test folders, so no test touches the user's own data
// (the recovery files of unsaved panels, say).
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
