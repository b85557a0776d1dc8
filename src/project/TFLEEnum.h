#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "project/TFLEValue.h"

// An index into the entry's own list of names, written as the name at the index
// (nothing when the index lies outside the list) and read by looking the whole
// value up in the list, ignoring letter case.
class TFLEEnum : public TFLEValue<std::int32_t> {
 public:
  TFLEEnum(std::string_view name, std::vector<std::string> names, TFLAccessor<std::int32_t> accessor);

  const std::vector<std::string>& Names() const noexcept { return FNames; }

  std::string ToText(const std::int32_t& value) const override;
  bool FromText(std::string_view text, std::int32_t& value) const override;

 private:
  std::vector<std::string> FNames;
};
