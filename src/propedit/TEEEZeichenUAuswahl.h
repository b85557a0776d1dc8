#pragma once

#include "project/TFLAccessor.h"
#include "propedit/TEEEintrag.h"

// A caption, a text field and a check box beside it ("Name" with "Zeigen").
// Each control writes its own property when editing ends or the box is
// toggled.
class TEEEZeichenUAuswahl : public TEEEintrag {
  Q_OBJECT

 public:
  TEEEZeichenUAuswahl(TEEListing& listing, std::string_view caption, std::string_view checkCaption,
                      TFLAccessor<std::string> text, TFLAccessor<bool> checked);
  void LoadFrom(const TFLObject& item) override;
  QLineEdit* Edit() const { return FEdit; }
  QCheckBox* Check() const { return FCheck; }

 protected:
  void CommitText();
  void CommitCheck();

  TFLAccessor<std::string> FText;
  TFLAccessor<bool> FChecked;
  QLineEdit* FEdit;
  QCheckBox* FCheck;
};
