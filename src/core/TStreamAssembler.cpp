#include "core/TStreamAssembler.h"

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
