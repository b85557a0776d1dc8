/*
 * Name trimming and key-line matching shared by every entry kind.
 */
#include "project/TFLEintrag.h"

std::string FLNameText(std::string_view name) {
  // Cutting comes before trimming, so blanks exposed by the cut are removed too.
  name = name.substr(0, TFLEintrag::kMaxNameLength);
  while (!name.empty() && static_cast<unsigned char>(name.back()) <= ' ') name.remove_suffix(1);
  return std::string(name);
}

TFLEintrag::TFLEintrag(std::string_view name) : FName(FLNameText(name)) {}

bool TFLEintrag::Matches(std::string_view line) const noexcept {
  // Key "x" matches "x 5" but not "x" or "xy 5".
  return line.size() > FName.size() && line.starts_with(FName) && line[FName.size()] == ' ';
}

std::string_view TFLEintrag::ValueText(std::string_view line) const noexcept {
  const std::size_t start = FName.size() + 1;
  return start < line.size() ? line.substr(start) : std::string_view();
}
