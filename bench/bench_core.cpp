// Throughput of the inbound frame path on one core: the stream assembler and the
// decoder with one registered dependent, and a UDP datagram of 100 frames.
#include <benchmark/benchmark.h>

#include <string>

#include "core/TChannelDependent.h"
#include "core/TDatagramAssembler.h"
#include "core/TStreamAssembler.h"
#include "core/TTerminal.h"

namespace {

// Trivial recalculation: reads the channel it depends on.
struct SummingDependent : TChannelDependent {
  double sum = 0;
  void Calculate(const TTerminal& store) override { sum += store.Value(5); }
  void UpdateText(const TTerminal&) override {}
};

void BM_StreamAssembleAndDecode(benchmark::State& state) {
  TTerminal terminal;
  SummingDependent dependent;
  terminal.AddDependent(5, &dependent);
  TStreamAssembler assembler(terminal, nullptr, nullptr);
  const std::string frame = "#5F12,3;";
  for (auto _ : state) {
    for (char c : frame) assembler.Push(c);
  }
  benchmark::DoNotOptimize(dependent.sum);
  state.SetItemsProcessed(state.iterations());
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StreamAssembleAndDecode);

// Stream assembly and decoding of reads of 4 KiB (512 frames), one dependent.
// path 0 is the previous path, byte by byte with the decoder lock taken per
// frame (still what the terminal source takes); path 1 feeds whole reads, the
// lock taken once per read.
void BM_StreamDecode(benchmark::State& state) {
  const bool whole = state.range(0) != 0;
  TTerminal terminal;
  SummingDependent dependent;
  terminal.AddDependent(5, &dependent);
  TStreamAssembler assembler(terminal, nullptr, nullptr);
  constexpr int kFramesPerRead = 512;
  std::string read;
  for (int i = 0; i < kFramesPerRead; ++i) read += "#5F12,3;";
  for (auto _ : state) {
    if (whole)
      assembler.Feed(read.data(), read.size());
    else
      for (char c : read) assembler.Push(c);
  }
  benchmark::DoNotOptimize(dependent.sum);
  const auto frames = static_cast<double>(state.iterations()) * kFramesPerRead;
  state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StreamDecode)->ArgName("path")->Arg(0)->Arg(1);

void BM_DatagramOf100Frames(benchmark::State& state) {
  TTerminal terminal;
  SummingDependent dependent;
  terminal.AddDependent(5, &dependent);
  TDatagramAssembler assembler(terminal, nullptr, nullptr);
  std::string datagram;
  for (int i = 0; i < 100; ++i) datagram += "#5F12,3;";
  for (auto _ : state) assembler.Feed(datagram.data(), datagram.size());
  benchmark::DoNotOptimize(dependent.sum);
  state.SetItemsProcessed(state.iterations() * 100);
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * 100), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DatagramOf100Frames);

}  // namespace

BENCHMARK_MAIN();
