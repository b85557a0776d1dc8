#include "propedit/TEEEEingangUAuswahl.h"

#include <QLineEdit>

TEEEEingangUAuswahl::TEEEEingangUAuswahl(TEEListing& listing, TFLAccessor<std::string> formula, TFLAccessor<bool> show,
                                         TFLAccessor<std::string> compileError)
    : TEEEZeichenUAuswahl(listing, "Eingang", "Zeigen", std::move(formula), std::move(show)),
      FCompileError(std::move(compileError)) {
  NewLabel("=", 128, 10, 8, 20, kMaxCaption);
  SetRowColor(kInputRowColor);
}

void TEEEEingangUAuswahl::LoadFrom(const TFLObject& item) {
  TEEEZeichenUAuswahl::LoadFrom(item);
  std::string error;
  FCompileError.Read(item, 0, error);
  FEdit->setToolTip(RowQString(error));
}
