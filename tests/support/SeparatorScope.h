#pragma once

#include "core/Conversions.h"

// Sets the locale's decimal separator for one test and restores it.
class SeparatorScope {
 public:
  explicit SeparatorScope(char separator) : FSaved(DecimalSeparator()) { SetDecimalSeparator(separator); }
  ~SeparatorScope() { SetDecimalSeparator(FSaved); }
  SeparatorScope(const SeparatorScope&) = delete;
  SeparatorScope& operator=(const SeparatorScope&) = delete;

 private:
  char FSaved;
};
