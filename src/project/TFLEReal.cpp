/*
 * Text conversion for TFLEReal doubles through shared number helpers.
 */
#include "project/TFLEReal.h"

#include "core/Conversions.h"

std::string TFLEReal::ToText(const double& value) const { return NumberText(value); }

bool TFLEReal::FromText(std::string_view text, double& value) const {
  bool ok = false;
  // Value is assigned even when ok is false.
  value = StrToFloatAny(text, ok);
  return ok;
}
