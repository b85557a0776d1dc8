#pragma once

#include <cstdint>
#include <string>

// A font as the project file and the instruments exchange it, without any
// toolkit type: name, size in points, colour ($00BBGGRR) and four style flags.
// The GUI layer converts it to and from its own font.
struct TFontDesc {
  std::string Name = "Sans Serif";
  std::int32_t Size = 10;
  std::uint32_t Color = 0x00000000;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;

  friend bool operator==(const TFontDesc&, const TFontDesc&) = default;
};
