/*
 * Reports formula errors to the debug trace and keeps the last compile error of each thread in a
 * fixed buffer, so reporting needs no allocation. ReportError traces every error but overwrites
 * the stored message only for compile errors, which LastCompileError and LastCompileErrorPosition
 * read until ClearCompileError empties them.
 */
#include "formula/UReportError.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/DebugLog.h"

namespace {

// Long enough for every message with its detail (symbols and names are at
// most 20 characters); a longer one is cut.
constexpr std::size_t kMaxErrorText = 160;

struct TCompileError {
  std::array<char, kMaxErrorText> Text{};
  std::size_t Length = 0;
  int Position = 0;
};

thread_local TCompileError tLastError;

void Append(TCompileError& error, std::string_view part) noexcept {
  // Copies only what still fits; Length marks the end, so no terminator is written.
  const std::size_t n = std::min(part.size(), kMaxErrorText - error.Length);
  std::copy_n(part.data(), n, error.Text.data() + error.Length);
  error.Length += n;
}

}  // namespace

void ReportError(std::string_view text, std::string_view message, int position, TErrorStage stage,
                 std::string_view detail) noexcept {
  // The position is clamped to at least 1 and the split to the text length: "1+x" at position 3
  // splits into "1+" and "x".
  const std::size_t split = std::min(text.size(), static_cast<std::size_t>(std::max(position, 1) - 1));
  DebugLog(message, detail);
  DebugLog(text.substr(0, split));
  DebugLog(text.substr(split));
  DebugLog("");
  if (stage != TErrorStage::Compile) return;
  TCompileError& error = tLastError;
  error.Length = 0;
  Append(error, message);
  Append(error, detail);
  error.Position = std::max(position, 1);
}

std::string LastCompileError() { return std::string(tLastError.Text.data(), tLastError.Length); }

int LastCompileErrorPosition() noexcept { return tLastError.Length == 0 ? 0 : tLastError.Position; }

void ClearCompileError() noexcept {
  tLastError.Length = 0;
  tLastError.Position = 0;
}
