#pragma once

#include <QDialog>

class QComboBox;

// "Über Orvana": the program's version, the notices of the libraries it uses
// and the choice "Sprache" of the interface's language (Systemsprache,
// Deutsch, English), which is stored in the user's settings and takes effect
// at the next start. Shown non-modal; "Schließen" closes it.
class TFormAbout : public QDialog {
  Q_OBJECT

 public:
  // The project's version, given by the build.
  static constexpr const char* kVersion = "V" ORVANA_VERSION;

  explicit TFormAbout(QWidget* parent);

  QComboBox* LanguageBox() const { return FLanguage; }

 private:
  QComboBox* FLanguage = nullptr;
};
