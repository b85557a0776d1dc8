#pragma once

#include <QImage>
#include <QWidget>

#include "../support/SeparatorScope.h"
#include "core/Conversions.h"
#include "formula/UInterpreter.h"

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
