#include "project/FLNumbers.h"

#include <limits>

std::int32_t StrToIntSigned(std::string_view text, bool& ok) noexcept {
  ok = false;
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return 0;
  // The magnitude of the most negative value is one above the largest positive.
  const std::int64_t limit = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + (negative ? 1 : 0);
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    if (value > limit) return 0;
  }
  ok = true;
  return static_cast<std::int32_t>(negative ? -value : value);
}
