#pragma once

#include <cstdint>

#include "project/TFLAccessor.h"
#include "project/TFLEintrag.h"

// Two integers X and Y with an accessor pair each, written "x=40 y=24". Reading
// expects "x", one character, the X digits, exactly one separator character,
// "y", one character and the Y digits; each number may carry a leading "-".
// The X setter runs before the Y setter.
class TFLEIntXY : public TFLEintrag {
 public:
  TFLEIntXY(std::string_view name, TFLAccessor<std::int32_t> x, TFLAccessor<std::int32_t> y);

  bool Save(const TFLObject& item, std::string& text) const override;
  bool Load(std::string_view line, TFLObject& item) const override;
  bool ValueCopy(TFLObject& dest, const TFLObject& source) const override;

  static std::string ToText(std::int32_t x, std::int32_t y);
  static bool FromText(std::string_view text, std::int32_t& x, std::int32_t& y) noexcept;

 private:
  TFLAccessor<std::int32_t> FX;
  TFLAccessor<std::int32_t> FY;
};
