// What the program sets up before its window opens: no display name that the
// toolkit would append to every title, and the toolkit's own texts in German.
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

}  // namespace

TEST(ApplicationSetup, LeavesTheDisplayNameUnset) {
  SetUpApplication();
  EXPECT_EQ(QCoreApplication::applicationName(), "Orvana");
  // An unset display name follows the application name.
  QCoreApplication::setApplicationName(QStringLiteral("probe"));
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), "probe");
  QCoreApplication::setApplicationName(QStringLiteral("Orvana"));
}

// Whatever the system's language, our texts are German, and so are the
// standard dialogs and context menus: an English system gets the German
// catalogue too.
TEST(ApplicationSetup, StandardDialogsAndMenusSpeakGerman) {
  for (const QLocale& system : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German)}) {
    SCOPED_TRACE(system.name().toStdString());
    ASSERT_TRUE(InstallToolkitTranslations(system));

    QFileDialog files(nullptr, QStringLiteral("Öffnen"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    auto* lookIn = files.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->text(), "Suchen in:");
    EXPECT_TRUE(ButtonTexts(files).contains(QStringLiteral("Abbrechen"))) << ButtonTexts(files).join('|').toStdString();

    QColorDialog colors;
    colors.setOption(QColorDialog::DontUseNativeDialog);
    EXPECT_TRUE(ButtonTexts(colors).contains(QStringLiteral("Abbrechen")))
        << ButtonTexts(colors).join('|').toStdString();

    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    EXPECT_TRUE(ActionTexts(*menu).join('|').contains(QStringLiteral("Kopieren")))
        << ActionTexts(*menu).join('|').toStdString();
  }
}
