#pragma once

#include "project/TFLEValue.h"

// A single-line text between two double quotes. Trailing blanks and control
// characters are not written; there is no escaping: the reader takes everything
// between the first and the last character, so quotes inside the text survive.
class TFLEString : public TFLEValue<std::string> {
 public:
  using TFLEValue::TFLEValue;
  std::string ToText(const std::string& value) const override;
  bool FromText(std::string_view text, std::string& value) const override;
};
