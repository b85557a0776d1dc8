#pragma once

#include <cstdint>
#include <string_view>

// Integers of project files (integer entries, coordinates, font sizes): an
// optional leading "-" and then digits only, not empty, within the 32-bit
// range. Anything else (blanks, "+", hex, overflow) does not convert.
std::int32_t StrToIntSigned(std::string_view text, bool& ok) noexcept;
