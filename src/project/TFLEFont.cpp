#include "project/TFLEFont.h"

#include <algorithm>

#include "core/Conversions.h"
#include "project/FLNumbers.h"

namespace {

// The text after the first occurrence of tag up to the next blank or the end;
// npos-free: an absent tag gives found = false.
std::string_view PartAfter(std::string_view text, std::string_view tag, bool& found) noexcept {
  const std::size_t start = text.find(tag);
  found = start != std::string_view::npos;
  if (!found) return {};
  std::string_view rest = text.substr(start + tag.size());
  return rest.substr(0, rest.find(' '));
}

}  // namespace

std::string TFLEFont::ToText(const TFontDesc& value) const {
  std::string out = "name=\"";
  out += value.Name;
  out += "\" size=";
  out += std::to_string(value.Size);
  out += " color=";
  out += IntToHexText(value.Color);
  const char* separator = " style=";
  auto addStyle = [&](bool set, const char* word) {
    if (!set) return;
    out += separator;
    out += word;
    separator = ",";
  };
  addStyle(value.Bold, "bold");
  addStyle(value.Italic, "italic");
  addStyle(value.Underline, "strikeout");
  addStyle(value.StrikeOut, "underline");
  return out;
}

namespace {

constexpr std::int32_t kMaxFontSize = 1000;

}  // namespace

bool TFLEFont::FromText(std::string_view text, TFontDesc& value) const {
  value = TFontDesc{};

  constexpr std::string_view kNameTag = "name=\"";
  if (const std::size_t start = text.find(kNameTag); start != std::string_view::npos) {
    std::string_view rest = text.substr(start + kNameTag.size());
    const std::size_t end = rest.find('"');
    if (end != std::string_view::npos && end > 0) value.Name.assign(rest.substr(0, end));
  }

  bool found = false;
  // A size at the very end of the value (no blank after it) is read as well.
  std::string_view part = PartAfter(text, "size=", found);
  if (found) {
    bool ok = false;
    const std::int32_t size = StrToIntSigned(part, ok);
    // A larger size is drawn at the largest one: no text layout is asked for
    // glyphs of millions of points.
    if (ok) value.Size = std::min(size, kMaxFontSize);
  }

  part = PartAfter(text, "color=", found);
  if (found) {
    bool ok = false;
    const std::int32_t color = StrToIntSafe(part, ok);
    if (ok) value.Color = static_cast<std::uint32_t>(color);
  }

  part = PartAfter(text, "style=", found);
  if (found) {
    auto has = [part](std::string_view word) { return part.find(word) != std::string_view::npos; };
    value.Bold = has("bold");
    value.Italic = has("italic");
    value.Underline = has("strikeout");
    value.StrikeOut = has("underline");
  }
  return true;
}
