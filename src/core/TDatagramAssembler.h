#pragma once

#include <array>
#include <atomic>
#include <cstddef>

class TTerminal;
class TTerminalSink;

// Cuts one datagram into frames: any number of frames with any text between
// them; a frame never spans two datagrams. Characters below 32 become blanks;
// when the port is the terminal source every character goes to the terminal
// log exactly once, in order, followed by one backslash per datagram.
// Keeps nothing between datagrams and allocates nothing.
class TDatagramAssembler {
 public:
  static constexpr std::size_t kMaxFrame = 255;

  TDatagramAssembler(TTerminal& terminal, TTerminalSink* sink, const std::atomic<bool>* terminalSource) noexcept;

  void Feed(const char* data, std::size_t size);

 private:
  TTerminal& FTerminal;
  TTerminalSink* FSink;
  const std::atomic<bool>* FTerminalSource;
  std::array<char, kMaxFrame + 2> FBuffer{};
};
