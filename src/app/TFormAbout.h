#pragma once

#include <QDialog>

// "Über Orvana": the program's version and the notices of the libraries it
// uses. Shown non-modal; "Schließen" closes it.
class TFormAbout : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* kVersion = "V0.40";

  explicit TFormAbout(QWidget* parent);
};
