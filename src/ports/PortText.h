#pragma once

#include <QCoreApplication>
#include <QString>

#include <string>
#include <string_view>

// The ports hand their texts for the user (messages, states, the reasons of
// a wait) on as UTF-8. Each is a German source text translated where it is
// written, with QCoreApplication::translate (thread-safe: worker threads
// translate too). PortText fills its %1, %2, ... with UTF-8 arguments in one
// pass, so that a % in a device's or a file's name stays as it is.
template <class... Args>
std::string PortText(const QString& text, const Args&... args) {
  if constexpr (sizeof...(Args) == 0)
    return text.toStdString();
  else
    return text.arg(QString::fromStdString(std::string(std::string_view(args)))...).toStdString();
}
