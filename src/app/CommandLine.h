#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

#include "app/Language.h"

// The program's command line: orvana [--lang de|en] [FILE], --help and
// --version. Reading it needs no window system, so the answers to --help,
// --version and a wrong argument come without a display.
struct TCommandLine {
  Q_DECLARE_TR_FUNCTIONS(TCommandLine)

 public:
  // What main() does with it.
  enum Action { kRun, kHelp, kVersion, kError };
  // The exit code of a wrong command line.
  static constexpr int kUsageError = 2;

  Action Todo = kRun;
  // The help text, the version line or the error message (kRun: empty).
  QString Text;
  // The project file to open at start-up; empty for none.
  QString File;
  // The language --lang asked for.
  std::optional<TUiLanguage> Language;

  // The arguments as the program received them, the program's name first.
  // The texts are in the language of the translations installed now.
  static TCommandLine Parse(const QStringList& arguments);
};
