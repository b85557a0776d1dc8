#pragma once

#include <array>
#include <atomic>
#include <cstddef>

class TTerminal;
class TTerminalSink;

// Cuts a character stream (a serial line) into frames: skips to "#", collects
// up to and including ";" or until 255 characters are stored, then decodes the
// frame under the decoder lock. Every character below 32 becomes a blank first;
// when the port is the terminal source, every character goes to the terminal
// log and every frame to its command list.
//
// One assembler belongs to one receive thread; it allocates nothing.
class TStreamAssembler {
 public:
  static constexpr std::size_t kMaxFrame = 255;

  // terminalSource is the port's flag, read once per character and frame; sink
  // may be null when there is no terminal view.
  TStreamAssembler(TTerminal& terminal, TTerminalSink* sink, const std::atomic<bool>* terminalSource) noexcept;

  // Feeds one received byte.
  void Push(char raw);
  // Feeds a whole read, with the same result as pushing its bytes one by one.
  // While the port is not the terminal source, the frames of the block are
  // cut without looking at every byte twice and decoded under one acquisition
  // of the decoder lock.
  void Feed(const char* data, std::size_t size);

  // One pass of the receive loop: reads characters through readChar (which
  // returns the next byte 0..255, or a negative value when the thread is told
  // to stop) until one frame has been decoded. Returns false when readChar
  // reported the stop; a frame still being collected is then discarded.
  template <class ReadChar>
  bool RunPass(ReadChar&& readChar) {
    const unsigned long before = FFramesDecoded;
    while (FFramesDecoded == before) {
      const int c = readChar();
      if (c < 0) {
        Reset();
        return false;
      }
      Push(static_cast<char>(c));
    }
    return true;
  }

  // Drops a partly collected frame and hunts for "#" again.
  void Reset() noexcept { FLength = 0; }

  unsigned long FramesDecoded() const noexcept { return FFramesDecoded; }

 private:
  void Complete();
  bool SourceActive() const noexcept {
    return FSink != nullptr && FTerminalSource != nullptr && FTerminalSource->load(std::memory_order_relaxed);
  }

  TTerminal& FTerminal;
  TTerminalSink* FSink;
  const std::atomic<bool>* FTerminalSource;
  std::array<char, kMaxFrame + 2> FBuffer{};  // room for the two apostrophes
  std::size_t FLength = 0;                    // 0 while hunting for "#"
  unsigned long FFramesDecoded = 0;
};
