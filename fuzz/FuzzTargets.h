#pragma once

#include <cstddef>
#include <cstdint>

// The bodies of the fuzz targets. Each takes one input, runs it through a
// reader of outside input and checks what must hold for every input; a
// violated check aborts (and so reports as a crash). The libFuzzer entry
// points and the regression test of the ordinary suite both call these.
void FuzzFrames(const std::uint8_t* data, std::size_t size);
void FuzzFormula(const std::uint8_t* data, std::size_t size);
void FuzzProject(const std::uint8_t* data, std::size_t size);
void FuzzClipboard(const std::uint8_t* data, std::size_t size);
void FuzzPanel(const std::uint8_t* data, std::size_t size);
void FuzzCapture(const std::uint8_t* data, std::size_t size);

// Aborts with a message when a check does not hold.
#define FUZZ_CHECK(condition)                                          \
  do {                                                                 \
    if (!(condition)) FuzzCheckFailed(#condition, __FILE__, __LINE__); \
  } while (false)
[[noreturn]] void FuzzCheckFailed(const char* condition, const char* file, int line);
