#pragma once

#include "project/TFLAccessor.h"
#include "propedit/TEEEintrag.h"

// A caption and a check box; toggling the box writes it.
class TEEEAuswahlFeld : public TEEEintrag {
  Q_OBJECT

 public:
  TEEEAuswahlFeld(TEEListing& listing, std::string_view caption, std::string_view checkCaption,
                  TFLAccessor<bool> checked);
  void LoadFrom(const TFLObject& item) override;
  QCheckBox* Check() const { return FCheck; }

 private:
  void Commit();

  TFLAccessor<bool> FChecked;
  QCheckBox* FCheck;
};
