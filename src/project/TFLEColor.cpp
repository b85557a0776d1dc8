/*
 * Writes colours with IntToHexText and reads them with StrToIntSafe, whose signed result is stored
 * unsigned.
 */
#include "project/TFLEColor.h"

#include "core/Conversions.h"

std::string TFLEColor::ToText(const std::uint32_t& value) const { return IntToHexText(value); }

bool TFLEColor::FromText(std::string_view text, std::uint32_t& value) const {
  bool ok = false;
  value = static_cast<std::uint32_t>(StrToIntSafe(text, ok));
  return ok;
}
