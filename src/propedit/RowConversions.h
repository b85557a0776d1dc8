#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// How the editor rows show numbers and read them back. Integers are plain
// decimal and read as unsigned digit strings only (no sign, so no negative
// number can be typed); doubles use the locale's separator and accept "." or
// ","; colours are "$" and eight hex digits and read with the run-time
// library's integer syntax. A false return means: do not write.
struct TRowInt {
  using Value = std::int32_t;
  static std::string ToText(Value value);
  static bool FromText(std::string_view text, Value& value);
};

struct TRowReal {
  using Value = double;
  static std::string ToText(Value value);
  static bool FromText(std::string_view text, Value& value);
};

struct TRowColor {
  using Value = std::uint32_t;
  static std::string ToText(Value value);
  static bool FromText(std::string_view text, Value& value);
};
