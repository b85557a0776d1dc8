#include "core/TDatagramAssembler.h"

#include "core/FrameHandOver.h"

TDatagramAssembler::TDatagramAssembler(TTerminal& terminal, TTerminalSink* sink,
                                       const std::atomic<bool>* terminalSource) noexcept
    : FTerminal(terminal), FSink(sink), FTerminalSource(terminalSource) {}

void TDatagramAssembler::Feed(const char* data, std::size_t size) {
  const bool source =
      FSink != nullptr && FTerminalSource != nullptr && FTerminalSource->load(std::memory_order_relaxed);
  std::size_t pos = 0;
  while (pos < size) {
    // Hunt for "#".
    bool started = false;
    while (pos < size) {
      const char c = MapReceivedChar(data[pos++]);
      if (source) FSink->AddChar(c);
      if (c == '#') {
        started = true;
        break;
      }
    }
    if (!started) break;
    // Collect up to ";"; a longer frame keeps only its first 255 characters and
    // so no longer ends in ";", which the decoder rejects.
    FBuffer[1] = '#';
    std::size_t length = 1;
    bool closed = false;
    while (pos < size) {
      const char c = MapReceivedChar(data[pos++]);
      if (source) FSink->AddChar(c);
      if (length < kMaxFrame) FBuffer[1 + length++] = c;
      if (c == ';') {
        closed = true;
        break;
      }
    }
    if (!closed) break;  // the datagram ended inside the frame: discarded
    DecodeAssembledFrame(FTerminal, FSink, source, FBuffer.data(), length);
  }
  if (source) FSink->AddChar('\\');
}
