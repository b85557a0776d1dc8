#pragma once

#include <cstdint>

// The outline of the terminal's and the console's status frame: yellow while
// the view is active but the ports are not connected, lime while active and
// connected, grey while the view is not active.
inline constexpr std::uint32_t StatusFrameColor(bool active, bool connected) noexcept {
  return !active ? 0x828282 : connected ? 0x00FF00 : 0x00FFFF;
}
