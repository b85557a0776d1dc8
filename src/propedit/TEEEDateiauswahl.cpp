/*
 * A path row made of a text field and an arrow button that opens the editor's file dialog. Either
 * way, the name is kept in FStoredName and written to the item.
 */
#include "propedit/TEEEDateiauswahl.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QToolButton>

TEEEDateiauswahl::TEEEDateiauswahl(TEEListing& listing, std::string_view caption, TFLAccessor<std::string> file)
    : TEEEintrag(listing),
      FFile(std::move(file)),
      FEdit(NewEdit(140, 7, 187, 20, kPathCapacity)),
      FButton(NewArrowButton(332, 7)) {
  MakeCaption(caption);
  // editingFinished fires on Return or when focus leaves the field, not on each key.
  connect(FEdit, &QLineEdit::editingFinished, this, &TEEEDateiauswahl::CommitText);
  connect(FButton, &QToolButton::clicked, this, &TEEEDateiauswahl::RunDialog);
}

void TEEEDateiauswahl::LoadFrom(const TFLObject& item) {
  std::string file;
  if (!FFile.Read(item, Index, file)) return;
  FStoredName = file;
  FEdit->setText(RowQString(file));
}

void TEEEDateiauswahl::CommitText() {
  FStoredName = RowText(FEdit->text());
  if (TFLObject* item = Item()) WriteItem(FFile, *item, Index, FStoredName);
}

// Subclasses override this; RunDialog replaces Directory with the project folder when there is
// one.
TPropertyEditor::TFileRequest TEEEDateiauswahl::Request() const {
  TPropertyEditor::TFileRequest request;
  request.Title = QCoreApplication::translate("TEEEintrag", "Dateiname");
  request.Directory = QDir::currentPath();
  return request;
}

void TEEEDateiauswahl::RunDialog() {
  TPropertyEditor::TFileRequest request = Request();
  const TPropertyEditor::TPaths& paths = Editor().Paths();
  const std::string projectDir = paths.ProjectDir ? paths.ProjectDir() : std::string();
  if (!projectDir.empty()) request.Directory = RowQString(projectDir);
  std::string chosen;
  const auto& pick = Editor().Dialogs().PickFile;
  // A missing dialog hook or a cancelled dialog changes nothing.
  if (!pick || !pick(this, request, chosen)) return;
  // The name is stored relative to the project when the editor offers that, otherwise as picked.
  FStoredName = paths.MakeRelative ? paths.MakeRelative(chosen) : chosen;
  FEdit->setText(RowQString(FStoredName));
  if (TFLObject* item = Item()) WriteItem(FFile, *item, Index, FStoredName);
}
