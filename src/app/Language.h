#pragma once

#include <QString>

#include <memory>
#include <optional>

class QLocale;
class QSettings;

// The language of the program's texts. The texts are written in German;
// English comes from the translation catalogue built with the program.
// Nothing that belongs to files or devices follows it: project files, frames
// and the numbers in them read and write the same in either language.
enum class TUiLanguage { German, English };

// The choice "Sprache" of the About box, kept in the user's settings: follow
// the system's language, or one language whatever the system says.
enum class TLanguageChoice { System, German, English };

// "de" and "en", the codes of the command line's --lang; nothing for any other
// text.
std::optional<TUiLanguage> LanguageFromCode(const QString& code);

// German when the system's language is German, English for every other.
TUiLanguage SystemLanguage(const QLocale& system);

// The language the program runs in: the command line's --lang first, then the
// stored choice, then the system's language.
TUiLanguage ResolveLanguage(std::optional<TUiLanguage> commandLine, TLanguageChoice stored, const QLocale& system);

// The program's user settings (on Linux ~/.config/Orvana/Orvana.conf), opened
// afresh for each use so that a changed settings path (QSettings::setPath)
// applies to the next.
std::unique_ptr<QSettings> OpenUserSettings();

// The stored choice; System when none is stored or the stored text is not
// one of ours.
TLanguageChoice StoredLanguageChoice(const QSettings& settings);
void StoreLanguageChoice(QSettings& settings, TLanguageChoice choice);
