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

// Decodes the frames of one received block (a serial read, a batch of
// datagrams) under a single acquisition of the decoder lock, taken at the first
// frame and released when the batch ends. Used only when no terminal view takes
// the frames, since the terminal's command list must be fed with the lock
// released. A block is bounded by the read that produced it, so another port
// or the GUI thread waits at most the decoding of one block.
class TDecodeBatch {
 public:
  explicit TDecodeBatch(TTerminal& terminal) noexcept
      : FTerminal(terminal), FLock(terminal.DecoderLock(), std::defer_lock) {}
  TDecodeBatch(const TDecodeBatch&) = delete;
  TDecodeBatch& operator=(const TDecodeBatch&) = delete;

  void Decode(std::string_view frame) {
    if (!FLock.owns_lock()) FLock.lock();
    FTerminal.DecodeCommand(frame);
  }

 private:
  TTerminal& FTerminal;
  std::unique_lock<std::mutex> FLock;
};

inline char MapReceivedChar(char raw) noexcept { return static_cast<unsigned char>(raw) < 32 ? ' ' : raw; }
