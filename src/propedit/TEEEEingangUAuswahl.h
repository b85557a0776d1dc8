#pragma once

#include "propedit/TEEEZeichenUAuswahl.h"

// The formula row: "Eingang" = formula text, with "Zeigen". When the kind
// gives an error accessor, the field's tooltip shows why the formula did not
// compile the last time (empty after a good compile), and the field's colour
// tells compiled, empty or faulty apart.
class TEEEEingangUAuswahl : public TEEEZeichenUAuswahl {
  Q_OBJECT

 public:
  TEEEEingangUAuswahl(TEEListing& listing, TFLAccessor<std::string> formula, TFLAccessor<bool> show,
                      TFLAccessor<std::string> compileError = {});
  void LoadFrom(const TFLObject& item) override;

 private:
  TFLAccessor<std::string> FCompileError;
};
