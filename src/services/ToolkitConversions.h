#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

#include <cstdint>

#include "core/TFontDesc.h"

// Colours are stored as $00BBGGRR (blue in the high byte, red in the low byte),
// as project files write them; the toolkit works with QColor. System colours
// ($80xxxxxx) carry an index rather than RGB and show as their low 24 bits.
inline QColor ToQColor(std::uint32_t color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

inline std::uint32_t FromQColor(const QColor& color) {
  return static_cast<std::uint32_t>(color.red()) | (static_cast<std::uint32_t>(color.green()) << 8) |
         (static_cast<std::uint32_t>(color.blue()) << 16);
}

// Sets one colour of a widget's palette (its background is the Window role,
// its text the WindowText role).
inline void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(role, color);
  widget->setPalette(palette);
}

// Point size and the four style flags travel unchanged; the colour is not part
// of QFont and is kept by the caller.
inline QFont ToQFont(const TFontDesc& desc) {
  QFont font(QString::fromStdString(desc.Name));
  if (desc.Size > 0) font.setPointSize(desc.Size);
  font.setBold(desc.Bold);
  font.setItalic(desc.Italic);
  font.setUnderline(desc.Underline);
  font.setStrikeOut(desc.StrikeOut);
  return font;
}

inline TFontDesc FromQFont(const QFont& font, std::uint32_t color) {
  TFontDesc desc;
  desc.Name = font.family().toStdString();
  desc.Size = font.pointSize() > 0 ? font.pointSize() : 10;
  desc.Color = color;
  desc.Bold = font.bold();
  desc.Italic = font.italic();
  desc.Underline = font.underline();
  desc.StrikeOut = font.strikeOut();
  return desc;
}
