#include "project/TFLEIntXY.h"

#include <utility>

#include "project/FLNumbers.h"

namespace {

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// The end of the number starting at start: an optional "-" and a run of digits.
// Returns start when there is no digit.
std::size_t NumberEnd(std::string_view text, std::size_t start) noexcept {
  std::size_t i = start;
  if (i < text.size() && text[i] == '-') ++i;
  const std::size_t digits = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i == digits ? start : i;
}

}  // namespace

TFLEIntXY::TFLEIntXY(std::string_view name, TFLAccessor<std::int32_t> x, TFLAccessor<std::int32_t> y)
    : TFLEintrag(name), FX(std::move(x)), FY(std::move(y)) {}

std::string TFLEIntXY::ToText(std::int32_t x, std::int32_t y) {
  return "x=" + std::to_string(x) + " y=" + std::to_string(y);
}

bool TFLEIntXY::FromText(std::string_view text, std::int32_t& x, std::int32_t& y) noexcept {
  // "x", any one character, then the X number from index 2.
  if (text.empty() || text.front() != 'x') return false;
  constexpr std::size_t kXStart = 2;
  const std::size_t xEnd = NumberEnd(text, kXStart);
  // No X digits, or the value ends right after them: no Y can follow.
  if (xEnd == kXStart || xEnd >= text.size()) return false;
  bool ok = false;
  x = StrToIntSigned(text.substr(kXStart, xEnd - kXStart), ok);
  // Exactly one separator character, then "y" and any one character.
  if (!ok || xEnd + 1 >= text.size() || text[xEnd + 1] != 'y') return false;
  const std::size_t yStart = xEnd + 3;
  if (yStart >= text.size()) return false;
  const std::size_t yEnd = NumberEnd(text, yStart);
  if (yEnd == yStart) return false;
  y = StrToIntSigned(text.substr(yStart, yEnd - yStart), ok);
  return ok;
}

bool TFLEIntXY::Save(const TFLObject& item, std::string& text) const {
  std::int32_t x = 0;
  std::int32_t y = 0;
  if (!FX.Read(item, Index, x) || !FY.Read(item, Index, y)) return false;
  text = ToText(x, y);
  return true;
}

bool TFLEIntXY::Load(std::string_view line, TFLObject& item) const {
  std::int32_t x = 0;
  std::int32_t y = 0;
  if (!FromText(ValueText(line), x, y)) return false;
  return FX.Write(item, Index, x) && FY.Write(item, Index, y);
}

bool TFLEIntXY::ValueCopy(TFLObject& dest, const TFLObject& source) const {
  std::int32_t x = 0;
  std::int32_t y = 0;
  if (!FX.Read(source, Index, x) || !FY.Read(source, Index, y)) return false;
  return FX.Write(dest, Index, x) && FY.Write(dest, Index, y);
}
