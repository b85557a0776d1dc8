#include "core/TDatagramAssembler.h"

#include <algorithm>
#include <cstring>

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

void TDatagramAssembler::FeedBatch(const std::string_view* datagrams, std::size_t count) {
  const bool source =
      FSink != nullptr && FTerminalSource != nullptr && FTerminalSource->load(std::memory_order_relaxed);
  if (source) {
    for (std::size_t i = 0; i < count; ++i) Feed(datagrams[i].data(), datagrams[i].size());
    return;
  }
  TDecodeBatch batch(FTerminal);
  for (std::size_t i = 0; i < count; ++i) Cut(datagrams[i], batch);
}

void TDatagramAssembler::Cut(std::string_view datagram, TDecodeBatch& batch) {
  const char* data = datagram.data();
  const std::size_t size = datagram.size();
  std::size_t pos = 0;
  while (pos < size) {
    // Mapping never makes a "#", so the raw bytes are searched.
    const void* hash = std::memchr(data + pos, '#', size - pos);
    if (hash == nullptr) return;
    const std::size_t start = static_cast<std::size_t>(static_cast<const char*>(hash) - data);
    std::size_t end = start + 1;
    bool control = false;
    while (end < size && data[end] != ';') control |= static_cast<unsigned char>(data[end++]) < 32;
    if (end == size) return;  // the datagram ended inside the frame: discarded
    const std::size_t length = end + 1 - start;
    pos = end + 1;
    if (!control && length <= kMaxFrame) {
      batch.Decode(std::string_view(data + start, length));
      continue;
    }
    // Blanks for control characters, and only the first kMaxFrame characters.
    const std::size_t kept = std::min(length, kMaxFrame);
    for (std::size_t i = 0; i < kept; ++i) FBuffer[1 + i] = MapReceivedChar(data[start + i]);
    batch.Decode(std::string_view(FBuffer.data() + 1, kept));
  }
}
