// Frames: the stream assembler, the datagram assembler and the decoder, fed
// with the same bytes. The first byte chooses where the datagrams are cut.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzTargets.h"
#include "core/TChannelDependent.h"
#include "core/TDatagramAssembler.h"
#include "core/TStreamAssembler.h"
#include "core/TTerminal.h"
#include "core/TTerminalSink.h"

namespace {

class CheckingSink final : public TTerminalSink {
 public:
  void AddChar(char c) override {
    FUZZ_CHECK(static_cast<unsigned char>(c) >= 32);
    FLog += c;
  }
  void AddCommand(std::string_view quoted, bool) override {
    FUZZ_CHECK(quoted.size() >= 3 && quoted.size() <= TTerminal::kMaxFrameLength + 2);
    FUZZ_CHECK(quoted.front() == '\'' && quoted.back() == '\'' && quoted[1] == '#');
    for (const char c : quoted) FUZZ_CHECK(static_cast<unsigned char>(c) >= 32);
    ++FCommands;
  }
  std::string FLog;
  std::size_t FCommands = 0;
};

// An instrument on every seventh channel: reads what the decoder stored.
class ReadingDependent final : public TChannelDependent {
 public:
  void Calculate(const TTerminal& store) override {
    for (int channel = 1; channel < 10; ++channel) FSum += store.Value(channel);
    ++FCalls;
  }
  void UpdateText(const TTerminal& store) override {
    for (int channel = 1; channel < 10; ++channel) FUZZ_CHECK(store.Text(channel).size() <= TTerminal::kMaxFrameLength);
    ++FCalls;
  }
  double FSum = 0;
  std::size_t FCalls = 0;
};

char Mapped(std::uint8_t c) { return c < 32 ? ' ' : static_cast<char>(c); }

}  // namespace

void FuzzFrames(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::size_t cut = data[0] == 0 ? size : data[0];
  ++data;
  --size;
  static TTerminal* const store = [] {
    auto* terminal = new TTerminal;
    static ReadingDependent dependent;
    for (int channel = 0; channel < TTerminal::kChannelCount; channel += 7) terminal->AddDependent(channel, &dependent);
    return terminal;
  }();
  std::atomic<bool> terminalSource{true};

  CheckingSink streamSink;
  TStreamAssembler stream(*store, &streamSink, &terminalSource);
  for (std::size_t i = 0; i < size; ++i) stream.Push(static_cast<char>(data[i]));
  // Every byte reaches the terminal log once, mapped, in order.
  FUZZ_CHECK(streamSink.FLog.size() == size);
  for (std::size_t i = 0; i < size; ++i) FUZZ_CHECK(streamSink.FLog[i] == Mapped(data[i]));
  FUZZ_CHECK(streamSink.FCommands == stream.FramesDecoded());

  CheckingSink datagramSink;
  TDatagramAssembler datagrams(*store, &datagramSink, &terminalSource);
  std::size_t count = 0;
  for (std::size_t start = 0; start < size; start += cut, ++count)
    datagrams.Feed(reinterpret_cast<const char*>(data) + start, std::min(cut, size - start));
  // ... and each datagram ends with one backslash.
  FUZZ_CHECK(datagramSink.FLog.size() == size + count);

  // Without a terminal view the receive threads feed whole reads and batches
  // of datagrams: the stores must end as byte by byte and one datagram at a
  // time.
  static TTerminal* const bytewise = new TTerminal;
  static TTerminal* const whole = new TTerminal;
  static TTerminal* const oneByOne = new TTerminal;
  static TTerminal* const batched = new TTerminal;
  const char* bytes = reinterpret_cast<const char*>(data);
  TStreamAssembler pushed(*bytewise, nullptr, nullptr);
  for (std::size_t i = 0; i < size; ++i) pushed.Push(bytes[i]);
  TStreamAssembler fed(*whole, nullptr, nullptr);
  std::vector<std::string_view> batch;
  TDatagramAssembler single(*oneByOne, nullptr, nullptr);
  for (std::size_t start = 0; start < size; start += cut) {
    const std::string_view read(bytes + start, std::min(cut, size - start));
    fed.Feed(read.data(), read.size());
    single.Feed(read.data(), read.size());
    batch.push_back(read);
  }
  FUZZ_CHECK(fed.FramesDecoded() == pushed.FramesDecoded());
  TDatagramAssembler(*batched, nullptr, nullptr).FeedBatch(batch.data(), batch.size());
  for (int channel = 0; channel < TTerminal::kChannelCount; ++channel) {
    FUZZ_CHECK(std::bit_cast<std::uint64_t>(whole->Value(channel)) ==
               std::bit_cast<std::uint64_t>(bytewise->Value(channel)));
    FUZZ_CHECK(whole->Text(channel) == bytewise->Text(channel));
    FUZZ_CHECK(std::bit_cast<std::uint64_t>(batched->Value(channel)) ==
               std::bit_cast<std::uint64_t>(oneByOne->Value(channel)));
    FUZZ_CHECK(batched->Text(channel) == oneByOne->Text(channel));
  }

  // The decoder straight, as the simulated receive calls it.
  const std::string_view frame(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 255));
  std::lock_guard<std::mutex> lock(store->DecoderLock());
  store->DecodeCommand(frame);
}
