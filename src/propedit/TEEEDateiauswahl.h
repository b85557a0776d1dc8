#pragma once

#include "project/TFLAccessor.h"
#include "propedit/TEEEintrag.h"
#include "propedit/TPropertyEditor.h"

// A file name: a text field and a button for a save dialog titled
// "Dateiname". A chosen file inside the project folder is stored by its name
// alone, any other with its full path.
class TEEEDateiauswahl : public TEEEintrag {
  Q_OBJECT

 public:
  static constexpr int kPathCapacity = 1024;

  TEEEDateiauswahl(TEEListing& listing, std::string_view caption, TFLAccessor<std::string> file);
  void LoadFrom(const TFLObject& item) override;

  QLineEdit* Edit() const { return FEdit; }
  QToolButton* Button() const { return FButton; }
  const std::string& StoredName() const { return FStoredName; }

 protected:
  // The dialog this row runs (the picture row opens instead of saving).
  virtual TPropertyEditor::TFileRequest Request() const;

 private:
  void CommitText();
  void RunDialog();

  TFLAccessor<std::string> FFile;
  std::string FStoredName;
  QLineEdit* FEdit;
  QToolButton* FButton;
};
