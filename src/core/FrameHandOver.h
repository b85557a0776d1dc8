#pragma once

#include <cstddef>
#include <mutex>
#include <string_view>

#include "core/TTerminal.h"
#include "core/TTerminalSink.h"

// The step both assemblers share once a frame is complete: decode it under the
// decoder lock, release the lock, then list it in the terminal view when the
// port is the terminal source. buffer holds the frame at [1, 1 + length) and has
// one free place before and after it for the apostrophes.
inline void DecodeAssembledFrame(TTerminal& terminal, TTerminalSink* sink, bool terminalSource, char* buffer,
                                 std::size_t length) {
  bool forwarded;
  {
    std::lock_guard<std::mutex> lock(terminal.DecoderLock());
    forwarded = terminal.DecodeCommand(std::string_view(buffer + 1, length));
  }
  if (terminalSource && sink != nullptr) {
    buffer[0] = '\'';
    buffer[length + 1] = '\'';
    sink->AddCommand(std::string_view(buffer, length + 2), forwarded);
  }
}

inline char MapReceivedChar(char raw) noexcept { return static_cast<unsigned char>(raw) < 32 ? ' ' : raw; }
