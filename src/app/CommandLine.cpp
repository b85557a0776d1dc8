/*
 * Turns the program's arguments into one TCommandLine: what main() should do, the text to print,
 * an optional language and an optional project file. Parse registers help, version, --lang and one
 * positional file, plus the toolkit's own options, so the parser accepts them instead of failing
 * on unknown options. The checks run in a fixed order (parse errors, language, help, version, file
 * count), and the first that decides returns. Texts go through tr, so they appear in whatever
 * catalogue is installed when Parse runs.
 */
#include "app/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace {

const QString kLanguageOption = QStringLiteral("lang");

// The toolkit's own options (-platform offscreen, -style fusion, ...), which
// the application object takes out of the arguments when it is made. The
// command line is read before that, so they are known here, hidden from the
// help, and left to the toolkit.
void AddToolkitOptions(QCommandLineParser& parser) {
  // These options take a value, so in -platform offscreen the word offscreen is consumed here
  // rather than becoming a positional file argument.
  static const char* const kWithValue[] = {
      "platform", "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry", "qwindowtitle", "qwindowicon",
      "style",    "stylesheet",         "session",       "display", "geometry",        "title"};
  // These take no value, so the argument after them still counts as a positional file.
  static const char* const kFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
  for (const char* name : kWithValue) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : kFlags) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

}  // namespace

TCommandLine TCommandLine::Parse(const QStringList& arguments) {
  QCommandLineParser parser;
  // -platform is one option, not -p -l -a ...
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(
      tr("Orvana – Instrumententafel für Geräte an serieller Schnittstelle, UDP und MQTT."));
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                tr("Zeigt diese Hilfe und beendet das Programm."));
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                   tr("Zeigt die Version und beendet das Programm."));
  const QCommandLineOption language(kLanguageOption,
                                    tr("Sprache der Oberfläche für diesen Start: de (Deutsch) oder en (Englisch)."),
                                    QStringLiteral("de|en"));
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(language);
  AddToolkitOptions(parser);
  parser.addPositionalArgument(tr("DATEI"), tr("Projektdatei (.orvn), die beim Start geöffnet wird."), tr("[DATEI]"));

  TCommandLine result;
  // Each failure sets kError and appends a usage line, with the text ending in a newline so it
  // prints as is; returning the result lets each check write return fail(...).
  const auto fail = [&result](const QString& message) {
    result.Todo = kError;
    result.Text = message + QLatin1Char('\n') + tr("Aufruf: orvana [--lang de|en] [DATEI]; orvana --help zeigt mehr.") +
                  QLatin1Char('\n');
    return result;
  };
  // Parsing fails on an unknown option or on a value option given without its value; errorText
  // names the problem.
  if (!parser.parse(arguments)) return fail(parser.errorText());
  // Read first: --help and --version answer in the language asked for.
  if (parser.isSet(language)) {
    const QString code = parser.value(language);
    // A code that is not recognised leaves Language empty and ends the parse with kError.
    result.Language = LanguageFromCode(code);
    if (!result.Language) return fail(tr("Unbekannte Sprache „%1“: erlaubt sind de und en.").arg(code));
  }
  if (parser.isSet(help)) {
    result.Todo = kHelp;
    result.Text = parser.helpText();
    return result;
  }
  if (parser.isSet(version)) {
    result.Todo = kVersion;
    // The number comes from the application version, so it must be set before Parse, as
    // SetUpApplicationNames does.
    result.Text = QStringLiteral("orvana %1\n").arg(QCoreApplication::applicationVersion());
    return result;
  }
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) return fail(tr("Nur eine Projektdatei kann geöffnet werden."));
  if (!files.isEmpty()) result.File = files.front();
  return result;
}
