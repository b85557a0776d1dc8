/*
 * Stores an enumeration as the name at its index. ToText gives empty text for an index outside the
 * list. FromText takes the first name equal to the whole text, ignoring case.
 */
#include "project/TFLEEnum.h"

#include <utility>

namespace {

// Only A to Z are folded, so letters outside ASCII must match exactly.
char AsciiLower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

}  // namespace

TFLEEnum::TFLEEnum(std::string_view name, std::vector<std::string> names, TFLAccessor<std::int32_t> accessor)
    : TFLEValue(name, std::move(accessor)), FNames(std::move(names)) {}

std::string TFLEEnum::ToText(const std::int32_t& value) const {
  if (value < 0 || static_cast<std::size_t>(value) >= FNames.size()) return {};
  return FNames[static_cast<std::size_t>(value)];
}

bool TFLEEnum::FromText(std::string_view text, std::int32_t& value) const {
  for (std::size_t i = 0; i < FNames.size(); ++i) {
    // With duplicate names only the first index is ever read back. value is left untouched when no
    // name matches.
    if (SameIgnoringCase(text, FNames[i])) {
      value = static_cast<std::int32_t>(i);
      return true;
    }
  }
  return false;
}
