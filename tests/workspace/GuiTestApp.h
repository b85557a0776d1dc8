#pragma once

#include <QApplication>

// GoogleTest owns main(); the widget tests share one application object,
// created on first use.
inline void EnsureApplication() {
  static int argc = 1;
  static char name[] = "test_workspace";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
}
