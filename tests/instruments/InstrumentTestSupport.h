#pragma once

#include <QImage>
#include <QWidget>

#include "Conversions.h"
#include "UInterpreter.h"

// Sets the locale's decimal separator for one test and restores it.
class SeparatorScope {
 public:
  explicit SeparatorScope(char separator) : FSaved(DecimalSeparator()) { SetDecimalSeparator(separator); }
  ~SeparatorScope() { SetDecimalSeparator(FSaved); }

 private:
  char FSaved;
};

inline void InitFormulaLanguage() {
  TInterpreter::InitOperators();
  TInterpreter::InitFunctions();
  TInterpreter::CreateStack();
}

// The leftmost and rightmost x of a pixel run of the given colour in one row.
inline std::pair<int, int> ColourRun(const QImage& image, int y, QRgb colour) {
  int first = -1, last = -1;
  for (int x = 0; x < image.width(); ++x) {
    if (image.pixel(x, y) == colour) {
      if (first < 0) first = x;
      last = x;
    }
  }
  return {first, last};
}
