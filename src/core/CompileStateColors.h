#pragma once

#include <cstdint>

// The colours ($00BBGGRR) that tell whether a formula compiled: in the frames
// of the instruments while the compile state is shown, and behind the formula
// in the property editor.
namespace CompileStateColors {
inline constexpr std::uint32_t kCompiled = 0xAFD2AE;
inline constexpr std::uint32_t kEmpty = 0xC0C0C0;
inline constexpr std::uint32_t kError = 0xADADD3;
}  // namespace CompileStateColors
