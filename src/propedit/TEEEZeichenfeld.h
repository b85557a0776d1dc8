#pragma once

#include "project/TFLAccessor.h"
#include "propedit/TEEEintrag.h"

// A caption and one text field; the text is written when editing ends.
class TEEEZeichenfeld : public TEEEintrag {
  Q_OBJECT

 public:
  TEEEZeichenfeld(TEEListing& listing, std::string_view caption, TFLAccessor<std::string> text);
  void LoadFrom(const TFLObject& item) override;
  QLineEdit* Edit() const { return FEdit; }

 private:
  void Commit();

  TFLAccessor<std::string> FText;
  QLineEdit* FEdit;
};
