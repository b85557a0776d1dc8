#pragma once

#include <cstdint>

#include "project/TFLEValue.h"

// A 32-bit integer, written in decimal ("-5" for negatives) and read back with
// its sign.
class TFLEInteger : public TFLEValue<std::int32_t> {
 public:
  using TFLEValue::TFLEValue;
  std::string ToText(const std::int32_t& value) const override;
  bool FromText(std::string_view text, std::int32_t& value) const override;
};
