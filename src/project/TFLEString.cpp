#include "project/TFLEString.h"

std::string TFLEString::ToText(const std::string& value) const {
  std::string_view text = value;
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  out += text;
  out += '"';
  return out;
}

bool TFLEString::FromText(std::string_view text, std::string& value) const {
  if (text.empty() || text.front() != '"' || text.back() != '"') return false;
  // A lone quote is both the first and the last character: the empty text.
  value.assign(text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string_view());
  return true;
}
