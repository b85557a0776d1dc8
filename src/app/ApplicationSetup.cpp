#include "app/ApplicationSetup.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The toolkit's base module holds every text of its dialogs and widgets.
const QString kCatalogue = QStringLiteral("qtbase");

bool InstallCatalogue(const QLocale& locale) {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(locale, kCatalogue, QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      QCoreApplication::installTranslator(translator))
    return true;
  delete translator;
  return false;
}

}  // namespace

bool InstallToolkitTranslations(const QLocale& locale) {
  // English needs no catalogue; the texts are English in the toolkit itself.
  if (locale.language() != QLocale::English && locale.language() != QLocale::C && InstallCatalogue(locale)) return true;
  return InstallCatalogue(QLocale(QLocale::German, QLocale::Germany));
}

void SetUpApplication() {
  QApplication::setApplicationName(QStringLiteral("Orvana"));
  // Ties the window to the installed desktop entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("orvana"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("orvana")));
  InstallToolkitTranslations(QLocale::system());
}
