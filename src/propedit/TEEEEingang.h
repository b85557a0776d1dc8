#pragma once

#include "project/TFLAccessor.h"
#include "propedit/TEEEintrag.h"

// "Signaleingang" = one text field (the input channel of instruments that
// take a text).
class TEEEEingang : public TEEEintrag {
  Q_OBJECT

 public:
  TEEEEingang(TEEListing& listing, TFLAccessor<std::string> text);
  void LoadFrom(const TFLObject& item) override;
  QLineEdit* Edit() const { return FEdit; }

 private:
  void Commit();

  TFLAccessor<std::string> FText;
  QLineEdit* FEdit;
};
