#include "propedit/TEEEBildDatei.h"

#include <QDir>

TPropertyEditor::TFileRequest TEEEBildDatei::Request() const {
  TPropertyEditor::TFileRequest request;
  request.Title = QStringLiteral("Bilddatei auswählen");
  request.Filter = QStringLiteral("Bildformate (*.png *.bmp *.jpg *.jpeg)");
  request.Directory = QDir::currentPath();
  request.MustExist = true;
  return request;
}
