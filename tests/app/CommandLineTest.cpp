// The program's command line: read in-process for what it asks, and answered
// by the real program without a window system.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "app/CommandLine.h"

TEST(CommandLine, ReadsLanguageAndFileBesideTheToolkitsOptions) {
  struct Case {
    QStringList arguments;
    std::optional<TUiLanguage> language;
    const char* file;
  };
  // Toolkit options such as -platform, -style and -reverse are skipped together with their values,
  // so x.orvn is still taken as the file; --lang works both as a separate word and in the = form,
  // and leaving out --lang leaves Language empty.
  const Case cases[] = {
      {{"orvana"}, std::nullopt, ""},
      {{"orvana", "panel.orvn"}, std::nullopt, "panel.orvn"},
      {{"orvana", "--lang", "en", "/tmp/a b.orvn"}, TUiLanguage::English, "/tmp/a b.orvn"},
      {{"orvana", "--lang=de"}, TUiLanguage::German, ""},
      {{"orvana", "-platform", "offscreen", "-style", "fusion", "-reverse", "x.orvn"}, std::nullopt, "x.orvn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const TCommandLine line = TCommandLine::Parse(c.arguments);
    // Each of these command lines asks to run the program; Text is printed if a case fails.
    EXPECT_EQ(line.Todo, TCommandLine::kRun) << line.Text.toStdString();
    EXPECT_EQ(line.Language, c.language);
    EXPECT_EQ(line.File, c.file);
  }
}

namespace {

struct TProgramRun {
  // -1 stands for a run that timed out or did not exit normally.
  int exitCode = -1;
  QString out;
  QString err;
};

// The program as a user starts it from a shell: no display, a language from
// LANG, settings in a folder of the test's own.
TProgramRun RunProgram(const QStringList& arguments, const QString& lang, const QString& configHome) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Without the display variables the program has no window system; without LC_ALL, LC_MESSAGES
  // and LANGUAGE, which take precedence over LANG in locale lookup, LANG alone picks the language.
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
    env.remove(name);
  env.insert("LANG", lang);
  // Settings are read from the test's own folder, not from the user's.
  env.insert("XDG_CONFIG_HOME", configHome);
  process.setProcessEnvironment(env);
  process.start(ORVANA_PROGRAM, arguments);
  TProgramRun run;
  // A run still going after 20 s is killed and reported with exit code -1 and empty output.
  if (!process.waitForFinished(20000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
  run.err = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

}  // namespace

TEST(CommandLine, ProgramAnswersWithoutWindowSystem) {
  QTemporaryDir config;
  struct Case {
    QStringList arguments;
    const char* lang;
    int exitCode;
    const char* out;  // contained in standard output
    const char* err;  // contained in standard error
  };
  // Exit code 2 marks a refused command line, with its message on standard error; for fr_FR only
  // the option syntax is checked; when --lang and -h are given together, --lang decides the
  // language whichever comes first.
  const Case cases[] = {
      {{"--version"}, "C", 0, "orvana " ORVANA_VERSION "\n", ""},
      {{"-v"}, "de_DE.UTF-8", 0, "orvana " ORVANA_VERSION "\n", ""},
      {{"--help"}, "de_DE.UTF-8", 0, "Zeigt diese Hilfe und beendet das Programm.", ""},
      {{"--help"}, "en_GB.UTF-8", 0, "Shows this help and exits.", ""},
      {{"--help"}, "fr_FR.UTF-8", 0, "--lang <de|en>", ""},
      {{"--lang", "en", "-h"}, "de_DE.UTF-8", 0, "Project file (.orvn) to open at start-up.", ""},
      {{"-h", "--lang", "de"}, "en_US.UTF-8", 0, "Projektdatei (.orvn), die beim Start geöffnet wird.", ""},
      {{"--bogus"}, "en_US.UTF-8", 2, "", "Unknown option 'bogus'."},
      {{"--bogus"}, "de_DE.UTF-8", 2, "", "Unbekannte Option 'bogus'."},
      {{"--lang", "fr"}, "en_US.UTF-8", 2, "", "Unknown language \"fr\": use de or en."},
      {{"--lang"}, "en_US.UTF-8", 2, "", "Missing value after '--lang'."},
      {{"a.orvn", "b.orvn"}, "de_DE.UTF-8", 2, "", "Nur eine Projektdatei kann geöffnet werden."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.arguments.join(' ') + " LANG=" + c.lang).toStdString());
    const TProgramRun run = RunProgram(c.arguments, c.lang, config.path());
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.out))) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.err))) << run.err.toStdString();
    // A refused command line writes nothing to standard output.
    if (c.exitCode == 2) EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
  }
}

// The About box's stored choice decides where no --lang is given.
TEST(CommandLine, StoredChoiceOutranksTheSystemsLanguage) {
  QTemporaryDir config;
  // Stores English as the language choice in the settings file under the config folder.
  ASSERT_TRUE(QDir(config.path()).mkpath("Orvana"));
  QFile file(config.filePath("Orvana/Orvana.conf"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[General]\nlanguage=en\n");
  file.close();
  EXPECT_TRUE(RunProgram({"--help"}, "de_DE.UTF-8", config.path()).out.contains("Shows this help"));
  // An explicit --lang still outranks the stored choice.
  EXPECT_TRUE(RunProgram({"--help", "--lang", "de"}, "de_DE.UTF-8", config.path()).out.contains("Zeigt diese Hilfe"));
}
