#pragma once

#include <QColor>

#include <cstdint>

// Colours of the two tab controls. Colours are kept as $00BBGGRR values (blue
// in the high byte, red in the low byte), the program's colour format, and
// turned into QColor only where they are painted.
namespace TabPalette {

constexpr std::uint32_t kStripBackground = 0xE4E4E4;    // strip, arrows, shading under a slant
constexpr std::uint32_t kOutline = 0x808080;            // outer tab outline, strip top line
constexpr std::uint32_t kInnerOutline = 0xA0A0A0;       // inner tab outline
constexpr std::uint32_t kSilver = 0xC0C0C0;             // inactive tab fill
constexpr std::uint32_t kDefaultStripColor = 0xD2EAEC;  // active tab fill at start
constexpr std::uint32_t kBarFrame = 0x8F8F8F;           // mode bar frames and bottom line
constexpr std::uint32_t kArrowActive = 0x404040;        // arrow glyph, enabled
constexpr std::uint32_t kArrowInactive = 0xA8A8A8;      // arrow glyph, greyed

inline QColor ColorFromBgr(std::uint32_t bgr) {
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

}  // namespace TabPalette
