/*
 * Converts through the shared conversions, and FromText returns the conversion's own success flag.
 */
#include "project/TFLEBool.h"

#include "core/Conversions.h"

std::string TFLEBool::ToText(const bool& value) const { return BoolToText(value); }

bool TFLEBool::FromText(std::string_view text, bool& value) const {
  bool ok = false;
  value = StrToBoolText(text, ok);
  return ok;
}
