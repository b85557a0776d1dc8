// The choice of the interface's language: the command line, the About box's
// stored choice and the system's language, in that order.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "app/Language.h"
#include "app/TFormAbout.h"

namespace {

using L = TUiLanguage;
using C = TLanguageChoice;

}  // namespace

TEST(Language, CommandLineBeforeStoredChoiceBeforeSystem) {
  const QLocale german(QLocale::German, QLocale::Austria);
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const QLocale french(QLocale::French, QLocale::France);
  struct Case {
    const char* name;
    std::optional<L> commandLine;
    C stored;
    QLocale system;
    L expected;
  };
  const Case cases[] = {
      {"german system", std::nullopt, C::System, german, L::German},
      {"english system", std::nullopt, C::System, english, L::English},
      {"any other system", std::nullopt, C::System, french, L::English},
      {"stored english on a german system", std::nullopt, C::English, german, L::English},
      {"stored german on a french system", std::nullopt, C::German, french, L::German},
      {"--lang de over stored english", L::German, C::English, english, L::German},
      {"--lang en over a german system", L::English, C::System, german, L::English},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ResolveLanguage(c.commandLine, c.stored, c.system), c.expected);
  }
  EXPECT_EQ(LanguageFromCode("de"), L::German);
  EXPECT_EQ(LanguageFromCode("en"), L::English);
  for (const char* other : {"", "DE", "fr", "english", "de "})
    EXPECT_EQ(LanguageFromCode(other), std::nullopt) << other;
}

TEST(Language, StoredChoiceRoundTripsThroughTheSettingsFile) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Orvana.conf");
  {
    QSettings settings(file, QSettings::IniFormat);
    EXPECT_EQ(StoredLanguageChoice(settings), C::System);  // nothing stored yet
  }
  for (C choice : {C::English, C::German, C::System}) {
    {
      QSettings settings(file, QSettings::IniFormat);
      StoreLanguageChoice(settings, choice);
    }
    QSettings reread(file, QSettings::IniFormat);
    EXPECT_EQ(StoredLanguageChoice(reread), choice);
  }
  // A value edited by hand into something unknown follows the system.
  {
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue("language", "klingon");
  }
  QSettings reread(file, QSettings::IniFormat);
  EXPECT_EQ(StoredLanguageChoice(reread), C::System);
}

// "Sprache" in the About box shows the stored choice and stores a new one in
// the user's settings, where the next start reads it.
TEST(Language, AboutBoxStoresTheChoiceForTheNextStart) {
  QTemporaryDir dir;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
  {
    TFormAbout about(nullptr);
    QComboBox* box = about.LanguageBox();
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(0), "Systemsprache");
    EXPECT_EQ(box->itemText(1), "Deutsch");
    EXPECT_EQ(box->itemText(2), "English");
    EXPECT_EQ(box->currentIndex(), 0);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);  // the user picks the last entry
    EXPECT_EQ(box->currentText(), "English");
  }
  EXPECT_EQ(StoredLanguageChoice(*OpenUserSettings()), C::English);
  QSettings file(dir.filePath("Orvana/Orvana.conf"), QSettings::IniFormat);
  EXPECT_EQ(file.value("language").toString(), "en");
  TFormAbout reopened(nullptr);
  EXPECT_EQ(reopened.LanguageBox()->currentText(), "English");
}
