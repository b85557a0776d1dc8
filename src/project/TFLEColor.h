#pragma once

#include <cstdint>

#include "project/TFLEValue.h"

// A 32-bit colour $00BBGGRR, written as "$" and eight upper-case hex digits (so
// system colours such as $8000000F survive); read in any integer syntax of
// StrToIntSafe.
class TFLEColor : public TFLEValue<std::uint32_t> {
 public:
  using TFLEValue::TFLEValue;
  std::string ToText(const std::uint32_t& value) const override;
  bool FromText(std::string_view text, std::uint32_t& value) const override;
};
