#pragma once

#include "project/TFLEValue.h"

// A boolean, written "true" or "false"; read from a value beginning with either.
class TFLEBool : public TFLEValue<bool> {
 public:
  using TFLEValue::TFLEValue;
  std::string ToText(const bool& value) const override;
  bool FromText(std::string_view text, bool& value) const override;
};
