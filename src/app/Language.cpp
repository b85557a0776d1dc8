/*
 * Decides the language of the program's texts and keeps the user's choice in the settings. The
 * codes "de" and "en" serve both the command line and the stored "language" value, and "system"
 * stores the choice to follow the system. ResolveLanguage ranks the command line over the stored
 * choice, and the stored choice over the system locale.
 */
#include "app/Language.h"

#include <QLocale>
#include <QSettings>

namespace {

const QString kLanguageKey = QStringLiteral("language");
const QString kSystemValue = QStringLiteral("system");
const QString kGermanCode = QStringLiteral("de");
const QString kEnglishCode = QStringLiteral("en");

}  // namespace

std::optional<TUiLanguage> LanguageFromCode(const QString& code) {
  if (code == kGermanCode) return TUiLanguage::German;
  if (code == kEnglishCode) return TUiLanguage::English;
  return std::nullopt;
}

TUiLanguage SystemLanguage(const QLocale& system) {
  // Only the language is compared, not the country, so German as used in Austria or Switzerland
  // also gives German.
  return system.language() == QLocale::German ? TUiLanguage::German : TUiLanguage::English;
}

TUiLanguage ResolveLanguage(std::optional<TUiLanguage> commandLine, TLanguageChoice stored, const QLocale& system) {
  if (commandLine) return *commandLine;
  switch (stored) {
    case TLanguageChoice::German:
      return TUiLanguage::German;
    case TLanguageChoice::English:
      return TUiLanguage::English;
    // System, and any value outside the enumerators, falls through to the system locale below.
    case TLanguageChoice::System:
      break;
  }
  return SystemLanguage(system);
}

std::unique_ptr<QSettings> OpenUserSettings() {
  // Named explicitly: the settings live in the same place whether or not an
  // application object with an organisation name exists yet.
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvana"),
                                     QStringLiteral("Orvana"));
}

TLanguageChoice StoredLanguageChoice(const QSettings& settings) {
  // A missing key reads as "system". Any other unknown text, such as "fr", also ends in System.
  const QString value = settings.value(kLanguageKey, kSystemValue).toString();
  if (value == kGermanCode) return TLanguageChoice::German;
  if (value == kEnglishCode) return TLanguageChoice::English;
  return TLanguageChoice::System;
}

void StoreLanguageChoice(QSettings& settings, TLanguageChoice choice) {
  switch (choice) {
    case TLanguageChoice::German:
      settings.setValue(kLanguageKey, kGermanCode);
      break;
    case TLanguageChoice::English:
      settings.setValue(kLanguageKey, kEnglishCode);
      break;
    case TLanguageChoice::System:
      settings.setValue(kLanguageKey, kSystemValue);
      break;
  }
  // sync writes at once, so a settings object opened afresh by OpenUserSettings sees the new
  // choice.
  settings.sync();
}
