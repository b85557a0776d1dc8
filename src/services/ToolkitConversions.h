#pragma once

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

#include <cstdint>
#include <iterator>

#include "core/TFontDesc.h"

// System colours ($80000000 plus an index, as Windows programs write them)
// name a colour of the desktop's scheme rather than RGB. The role of the
// toolkit's palette that plays the same part, for example the button face for
// index 15; unknown indices show as the window colour.
struct TSystemColorRole {
  QPalette::ColorGroup Group;
  QPalette::ColorRole Role;
};
inline TSystemColorRole SystemColorRole(std::uint32_t index) {
  using P = QPalette;
  // By the number of the system colour, 0 to 30.
  static constexpr TSystemColorRole kRoles[] = {
      {P::Active, P::Midlight},         // 0 scroll bar
      {P::Active, P::Window},           // 1 desktop
      {P::Active, P::Highlight},        // 2 active caption
      {P::Active, P::Mid},              // 3 inactive caption
      {P::Active, P::Window},           // 4 menu
      {P::Active, P::Base},             // 5 window
      {P::Active, P::Shadow},           // 6 window frame
      {P::Active, P::WindowText},       // 7 menu text
      {P::Active, P::Text},             // 8 window text
      {P::Active, P::HighlightedText},  // 9 caption text
      {P::Active, P::Window},           // 10 active border
      {P::Active, P::Window},           // 11 inactive border
      {P::Active, P::Mid},              // 12 application workspace
      {P::Active, P::Highlight},        // 13 highlight
      {P::Active, P::HighlightedText},  // 14 highlighted text
      {P::Active, P::Button},           // 15 button face
      {P::Active, P::Mid},              // 16 button shadow
      {P::Disabled, P::Text},           // 17 grey text
      {P::Active, P::ButtonText},       // 18 button text
      {P::Inactive, P::WindowText},     // 19 inactive caption text
      {P::Active, P::Light},            // 20 button highlight
      {P::Active, P::Shadow},           // 21 3D dark shadow
      {P::Active, P::Midlight},         // 22 3D light
      {P::Active, P::ToolTipText},      // 23 info text
      {P::Active, P::ToolTipBase},      // 24 info background
      {P::Active, P::Window},           // 25 (unused)
      {P::Active, P::Link},             // 26 hot-tracked item
      {P::Active, P::Highlight},        // 27 gradient of the active caption
      {P::Active, P::Mid},              // 28 gradient of the inactive caption
      {P::Active, P::Highlight},        // 29 highlighted menu item
      {P::Active, P::Window},           // 30 menu bar
  };
  return index < std::size(kRoles) ? kRoles[index] : TSystemColorRole{P::Active, P::Window};
}

inline constexpr std::uint32_t kSystemColorFlag = 0x80000000u;

// Colours are stored as $00BBGGRR (blue in the high byte, red in the low byte),
// as project files write them; the toolkit works with QColor. A system colour
// is drawn in its palette equivalent; whoever stores one keeps the value
// itself (see KeptColor), so that it is saved back unchanged.
inline QColor ToQColor(std::uint32_t color) {
  if ((color & kSystemColorFlag) != 0) {
    const TSystemColorRole role = SystemColorRole(color & 0xFFu);
    return QGuiApplication::palette().color(role.Group, role.Role);
  }
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

inline std::uint32_t FromQColor(const QColor& color) {
  return static_cast<std::uint32_t>(color.red()) | (static_cast<std::uint32_t>(color.green()) << 8) |
         (static_cast<std::uint32_t>(color.blue()) << 16);
}

// The stored value of a colour that a widget draws: kept while the widget
// still draws what kept stands for (a system colour survives), otherwise the
// drawn colour (the widget's own default before anything was set).
inline std::uint32_t KeptColor(std::uint32_t kept, const QColor& drawn) {
  return ToQColor(kept) == drawn ? kept : FromQColor(drawn);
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
