#pragma once

#include <QFont>
#include <QFontDatabase>

// The fixed-pitch font of the terminal and console views, 17 pixels high.
inline QFont ViewFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(17);
  return font;
}
