/*
 * Decimal text conversion for TFLEInteger values.
 */
#include "project/TFLEInteger.h"

#include "project/FLNumbers.h"

std::string TFLEInteger::ToText(const std::int32_t& value) const { return std::to_string(value); }

bool TFLEInteger::FromText(std::string_view text, std::int32_t& value) const {
  bool ok = false;
  // Value is assigned even on failure, so callers must check the result.
  value = StrToIntSigned(text, ok);
  return ok;
}
