#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>

// The widget (or other object) of type T with the given object name anywhere
// under window, as the tests reach the parts of the main window; null, and a
// failed check, when there is none.
template <class T>
T* Part(const QObject& window, const QString& name) {
  T* part = window.findChild<T*>(name);
  EXPECT_NE(part, nullptr) << "no " << name.toStdString();
  return part;
}
