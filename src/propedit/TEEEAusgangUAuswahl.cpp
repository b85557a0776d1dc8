/*
 * Builds the output row on TEEEZeichenUAuswahl with the captions Signalausgang and Zeigen, an
 * arrow label and the input row colour.
 */
#include "propedit/TEEEAusgangUAuswahl.h"

TEEEAusgangUAuswahl::TEEEAusgangUAuswahl(TEEListing& listing, TFLAccessor<std::string> output, TFLAccessor<bool> show)
    : TEEEZeichenUAuswahl(listing, QT_TRANSLATE_NOOP("TEEEintrag", "Signalausgang"),
                          QT_TRANSLATE_NOOP("TEEEintrag", "Zeigen"), std::move(output), std::move(show)) {
  NewLabel("=>", 118, 10, 12, 20, kMaxCaption);
  SetRowColor(kInputRowColor);
}
