#pragma once

#include "propedit/TEEEZeichenUAuswahl.h"

// The output row of output instruments: "Signalausgang" => channel text,
// with "Zeigen".
class TEEEAusgangUAuswahl : public TEEEZeichenUAuswahl {
  Q_OBJECT

 public:
  TEEEAusgangUAuswahl(TEEListing& listing, TFLAccessor<std::string> output, TFLAccessor<bool> show);
};
