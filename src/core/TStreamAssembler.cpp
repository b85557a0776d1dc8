#include "core/TStreamAssembler.h"

#include <algorithm>
#include <cstring>

#include "core/FrameHandOver.h"

TStreamAssembler::TStreamAssembler(TTerminal& terminal, TTerminalSink* sink,
                                   const std::atomic<bool>* terminalSource) noexcept
    : FTerminal(terminal), FSink(sink), FTerminalSource(terminalSource) {}

void TStreamAssembler::Push(char raw) {
  const char c = MapReceivedChar(raw);
  if (FSink != nullptr && FTerminalSource != nullptr && FTerminalSource->load(std::memory_order_relaxed))
    FSink->AddChar(c);
  if (FLength == 0) {
    if (c != '#') return;  // hunting: everything before "#" only reaches the log
    FBuffer[1] = c;
    FLength = 1;
    return;
  }
  // Inside a frame nothing is special but the closing ";".
  FBuffer[1 + FLength++] = c;
  if (c == ';' || FLength == kMaxFrame) Complete();
}

void TStreamAssembler::Complete() {
  const std::size_t length = FLength;
  FLength = 0;
  ++FFramesDecoded;
  const bool source = FTerminalSource != nullptr && FTerminalSource->load(std::memory_order_relaxed);
  DecodeAssembledFrame(FTerminal, FSink, source, FBuffer.data(), length);
}

void TStreamAssembler::Feed(const char* data, std::size_t size) {
  if (SourceActive()) {
    for (std::size_t i = 0; i < size; ++i) Push(data[i]);
    return;
  }
  TDecodeBatch batch(FTerminal);
  std::size_t pos = 0;
  // A frame begun in an earlier read is finished character by character.
  while (FLength > 0 && pos < size) {
    const char c = MapReceivedChar(data[pos++]);
    FBuffer[1 + FLength++] = c;
    if (c == ';' || FLength == kMaxFrame) {
      batch.Decode(std::string_view(FBuffer.data() + 1, FLength));
      FLength = 0;
      ++FFramesDecoded;
    }
  }
  while (pos < size) {
    // Hunting: mapping never makes a "#", so the raw bytes are searched.
    const void* hash = std::memchr(data + pos, '#', size - pos);
    if (hash == nullptr) return;
    const std::size_t start = static_cast<std::size_t>(static_cast<const char*>(hash) - data);
    // The frame ends at the first ";" or after kMaxFrame characters.
    const std::size_t limit = std::min(size, start + kMaxFrame);
    std::size_t end = start + 1;
    bool control = false;
    while (end < limit && data[end] != ';') control |= static_cast<unsigned char>(data[end++]) < 32;
    const bool complete = end < limit || end == start + kMaxFrame;
    if (end < limit) ++end;  // the ";" belongs to the frame
    const std::size_t length = end - start;
    if (complete && !control) {
      batch.Decode(std::string_view(data + start, length));  // in place: nothing to map
      ++FFramesDecoded;
    } else {
      // Control characters become blanks in the buffer; a frame the read cut
      // waits there for the next read.
      for (std::size_t i = 0; i < length; ++i) FBuffer[1 + i] = MapReceivedChar(data[start + i]);
      FLength = length;
      if (complete) {
        batch.Decode(std::string_view(FBuffer.data() + 1, length));
        FLength = 0;
        ++FFramesDecoded;
      }
    }
    pos = end;
  }
}
