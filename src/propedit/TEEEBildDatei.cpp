/*
 * Changes only the dialog settings of the file row: the title, a picture filter, and that the file
 * must exist.
 */
#include "propedit/TEEEBildDatei.h"

#include <QCoreApplication>
#include <QDir>

TPropertyEditor::TFileRequest TEEEBildDatei::Request() const {
  TPropertyEditor::TFileRequest request;
  request.Title = QCoreApplication::translate("TEEEintrag", "Bilddatei auswählen");
  request.Filter = QCoreApplication::translate("TEEEintrag", "Bildformate (*.png *.bmp *.jpg *.jpeg)");
  request.Directory = QDir::currentPath();
  request.MustExist = true;
  return request;
}
