#include <QApplication>
#include <QSettings>

#include <cstdio>

#include "app/ApplicationSetup.h"
#include "app/CommandLine.h"
#include "app/HelpTopics.h"
#include "app/Language.h"
#include "app/TFileHandling.h"
#include "app/THelpWindow.h"
#include "app/TMainForm.h"
#include "app/TRecentFiles.h"

namespace {

QStringList ArgumentsOf(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

// The language of this start: --lang, else the About box's stored choice,
// else the system's language.
TUiLanguage StartLanguage(const TCommandLine& commandLine) {
  return ResolveLanguage(commandLine.Language, StoredLanguageChoice(*OpenUserSettings()), QLocale::system());
}

// --help, --version and a wrong command line are answered without a window
// system, in the language the program would run in.
int Answer(int argc, char* argv[], const TCommandLine& firstReading) {
  QCoreApplication app(argc, argv);
  SetUpApplicationNames();
  InstallTranslations(StartLanguage(firstReading));
  const TCommandLine commandLine = TCommandLine::Parse(QCoreApplication::arguments());
  const QByteArray text = commandLine.Text.toLocal8Bit();
  std::FILE* stream = commandLine.Todo == TCommandLine::kError ? stderr : stdout;
  std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stream);
  return commandLine.Todo == TCommandLine::kError ? TCommandLine::kUsageError : 0;
}

}  // namespace

// orvana [--lang de|en] [FILE]: at start-up the unsaved work a killed program
// left is offered first ("Ungespeicherte Änderungen"); then FILE is opened as
// if it had been picked in the open dialog.
int main(int argc, char* argv[]) {
  // The first reading only decides what to do; its texts are not shown.
  const TCommandLine commandLine = TCommandLine::Parse(ArgumentsOf(argc, argv));
  if (commandLine.Todo != TCommandLine::kRun) return Answer(argc, argv, commandLine);

  QApplication app(argc, argv);
  const TUiLanguage language = StartLanguage(commandLine);
  SetUpApplication(language);
  TMainForm window(TRecovery::DefaultFolder(), TRecentFiles::DefaultStorage());
  // The manual in the program's language, behind F1; it goes with the window.
  InstallHelpKey(window, *new THelpWindow(language, &window));
  window.show();
  // Unsaved work a killed program left is offered first, then FILE opens.
  QStringList arguments{QCoreApplication::applicationFilePath()};
  if (!commandLine.File.isEmpty()) arguments << commandLine.File;
  window.FileHandling().OpenArguments(arguments);
  return app.exec();
}
