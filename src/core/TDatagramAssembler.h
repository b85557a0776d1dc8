#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <string_view>

class TTerminal;
class TDecodeBatch;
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

  // One datagram; the decoder lock is taken for each frame.
  void Feed(const char* data, std::size_t size);
  // A batch of datagrams in arrival order, with the same result as feeding
  // them one by one. While the port is not the terminal source, every frame of
  // the batch is decoded under one acquisition of the decoder lock, and frames
  // without control characters are decoded where they lie.
  void FeedBatch(const std::string_view* datagrams, std::size_t count);

 private:
  void Cut(std::string_view datagram, TDecodeBatch& batch);

  TTerminal& FTerminal;
  TTerminalSink* FSink;
  const std::atomic<bool>* FTerminalSource;
  std::array<char, kMaxFrame + 2> FBuffer{};
};
