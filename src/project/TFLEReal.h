#pragma once

#include "project/TFLEValue.h"

// A double, written in general format with up to 15 significant digits and the
// locale's decimal separator; read with either "." or ",".
class TFLEReal : public TFLEValue<double> {
 public:
  using TFLEValue::TFLEValue;
  std::string ToText(const double& value) const override;
  bool FromText(std::string_view text, double& value) const override;
};
