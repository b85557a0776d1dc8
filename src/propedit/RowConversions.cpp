/*
 * Converts between editor row text and integer, double and colour values through the core
 * conversion functions.
 */
#include "propedit/RowConversions.h"

#include "core/Conversions.h"

std::string TRowInt::ToText(Value value) { return std::to_string(value); }

// Each FromText leaves value untouched when the text does not convert, and returns false.
bool TRowInt::FromText(std::string_view text, Value& value) {
  bool ok = false;
  const Value converted = StrToIntStrict(text, ok);
  if (ok) value = converted;
  return ok;
}

std::string TRowReal::ToText(Value value) { return NumberText(value); }

bool TRowReal::FromText(std::string_view text, Value& value) {
  bool ok = false;
  const Value converted = StrToFloatAny(text, ok);
  if (ok) value = converted;
  return ok;
}

std::string TRowColor::ToText(Value value) { return IntToHexText(value); }

bool TRowColor::FromText(std::string_view text, Value& value) {
  bool ok = false;
  const std::int32_t converted = StrToIntSafe(text, ok);
  // The signed result is stored bit for bit in the unsigned colour value.
  if (ok) value = static_cast<Value>(converted);
  return ok;
}
