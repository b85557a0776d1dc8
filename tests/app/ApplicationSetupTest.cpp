// What the program sets up before its window opens: no display name that the
// toolkit would append to every title, and the translations of the language
// it runs in, its own and the toolkit's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>

#include <memory>

#include "app/ApplicationSetup.h"
#include "app/TFormAbout.h"

namespace {

QStringList ButtonTexts(const QWidget& dialog) {
  QStringList texts;
  for (const QPushButton* button : dialog.findChildren<QPushButton*>()) texts << button->text();
  return texts;
}

QStringList ActionTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) texts << action->text();
  return texts;
}

// The rest of the suite reads the German texts.
struct GermanAfterwards {
  ~GermanAfterwards() { InstallTranslations(TUiLanguage::German); }
};

}  // namespace

TEST(ApplicationSetup, LeavesTheDisplayNameUnset) {
  SetUpApplication(TUiLanguage::German);
  EXPECT_EQ(QCoreApplication::applicationName(), "Orvana");
  EXPECT_EQ(QCoreApplication::applicationVersion(), ORVANA_VERSION);
  // An unset display name follows the application name.
  QCoreApplication::setApplicationName(QStringLiteral("probe"));
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), "probe");
  QCoreApplication::setApplicationName(QStringLiteral("Orvana"));
}

// The standard dialogs and context menus speak the program's language, in
// either order of installation (a later language replaces the earlier one).
TEST(ApplicationSetup, StandardDialogsAndMenusSpeakTheProgramsLanguage) {
  GermanAfterwards restore;
  struct Case {
    TUiLanguage language;
    const char* lookIn;
    const char* cancel;
    const char* copy;
  };
  const Case cases[] = {{TUiLanguage::German, "Suchen in:", "Abbrechen", "Kopieren"},
                        {TUiLanguage::English, "Look in:", "Cancel", "Copy"},
                        {TUiLanguage::German, "Suchen in:", "Abbrechen", "Kopieren"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lookIn);
    ASSERT_TRUE(InstallTranslations(c.language));

    QFileDialog files(nullptr, QStringLiteral("Öffnen"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    auto* lookIn = files.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->text(), c.lookIn);
    EXPECT_TRUE(ButtonTexts(files).contains(c.cancel)) << ButtonTexts(files).join('|').toStdString();

    QColorDialog colors;
    colors.setOption(QColorDialog::DontUseNativeDialog);
    EXPECT_TRUE(ButtonTexts(colors).contains(c.cancel)) << ButtonTexts(colors).join('|').toStdString();

    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    EXPECT_TRUE(ActionTexts(*menu).join('|').contains(c.copy)) << ActionTexts(*menu).join('|').toStdString();
  }
}

// Our own texts come from the English catalogue compiled into the program;
// German shows them as written.
TEST(ApplicationSetup, OwnTextsFollowTheLanguage) {
  GermanAfterwards restore;
  const std::pair<TUiLanguage, const char*> cases[] = {{TUiLanguage::English, "About Orvana"},
                                                       {TUiLanguage::German, "Über Orvana"}};
  for (const auto& [language, title] : cases) {
    ASSERT_TRUE(InstallTranslations(language));
    TFormAbout about(nullptr);
    EXPECT_EQ(about.windowTitle(), QString::fromUtf8(title));
  }
}
