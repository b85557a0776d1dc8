#pragma once

#include "core/TFontDesc.h"
#include "project/TFLEValue.h"

// A font: name="Segoe UI" size=10 color=$00000000 style=bold,italic
// The style words for underline and strike-out are crossed in both directions
// (underline is written and read as "strikeout", strike-out as "underline"), so
// every font and every file written so far keeps its styles. Reading starts
// from a default TFontDesc; each part that is found and valid overrides one
// field, and the setter always receives the result.
class TFLEFont : public TFLEValue<TFontDesc> {
 public:
  using TFLEValue::TFLEValue;
  std::string ToText(const TFontDesc& value) const override;
  bool FromText(std::string_view text, TFontDesc& value) const override;
};
