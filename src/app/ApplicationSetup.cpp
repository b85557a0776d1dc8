#include "app/ApplicationSetup.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <vector>

#include "core/UiText.h"

namespace {

// The toolkit's base module holds every text of its dialogs and widgets.
const QString kToolkitCatalogue = QStringLiteral("qtbase");
// The program's English catalogue, compiled from translations/orvana_en.ts
// into the program's resources.
const QString kEnglishCatalogue = QStringLiteral(":/i18n/orvana_en.qm");

// The catalogues installed now; a change of language removes them first.
std::vector<std::unique_ptr<QTranslator>>& Installed() {
  static std::vector<std::unique_ptr<QTranslator>> installed;
  return installed;
}

void RemoveInstalled() {
  for (const auto& translator : Installed()) QCoreApplication::removeTranslator(translator.get());
  Installed().clear();
}

bool Install(std::unique_ptr<QTranslator> translator, bool loaded) {
  if (!loaded || !QCoreApplication::installTranslator(translator.get())) return false;
  Installed().push_back(std::move(translator));
  return true;
}

bool InstallToolkitCatalogue(const QLocale& locale) {
  auto translator = std::make_unique<QTranslator>();
  const bool loaded = translator->load(locale, kToolkitCatalogue, QStringLiteral("_"),
                                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  return Install(std::move(translator), loaded);
}

bool InstallOwnCatalogue(const QString& file) {
  auto translator = std::make_unique<QTranslator>();
  const bool loaded = translator->load(file);
  return Install(std::move(translator), loaded);
}

// The lower layers' texts go through the same catalogues (thread-safe).
std::string TranslateLowerLayer(const char* scope, const char* source) {
  return QCoreApplication::translate(scope, source).toStdString();
}

}  // namespace

bool InstallTranslations(TUiLanguage language) {
  RemoveInstalled();
  UiText::SetTranslator(TranslateLowerLayer);
  switch (language) {
    case TUiLanguage::German:
      return InstallToolkitCatalogue(QLocale(QLocale::German, QLocale::Germany));
    case TUiLanguage::English:
      return InstallOwnCatalogue(kEnglishCatalogue);
  }
  return false;
}

void SetUpApplicationNames() {
  QCoreApplication::setApplicationName(QStringLiteral("Orvana"));
  QCoreApplication::setApplicationVersion(QStringLiteral(ORVANA_VERSION));
}

void SetUpApplication(TUiLanguage language) {
  SetUpApplicationNames();
  // Ties the window to the installed desktop entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("orvana"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("orvana")));
  InstallTranslations(language);
}
