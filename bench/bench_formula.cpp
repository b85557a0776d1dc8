// Cost of the formula language on one core: compiling a formula of 40
// characters (on the GUI thread, at every dependency build) and evaluating an
// instrument's code against the channel store (on the receive thread, once per
// received number and dependent instrument; target at most 50 ns).
#include <benchmark/benchmark.h>

#include <string>

#include "core/TTerminal.h"
#include "formula/UInterpreter.h"
#include "formula/ULexer.h"
#include "formula/UParser.h"

namespace {

void StartUp() {
  TInterpreter::InitOperators();
  TInterpreter::InitFunctions();
  TInterpreter::CreateStack();
}

void BM_Compile40Chars(benchmark::State& state) {
  StartUp();
  const std::string formula = "if(#3>10;min(#1;#2)*2.5;max(#4;-#5)/7.2)";
  TTokenList tokens;
  TIntList channels;
  TCodeList code;
  for (auto _ : state) {
    const TLexResult lex = TLexer::Tokenise(formula, tokens, channels);
    const TParseResult parse = TParser::Parse(tokens, code);
    benchmark::DoNotOptimize(lex);
    benchmark::DoNotOptimize(parse);
  }
  state.counters["chars"] = static_cast<double>(formula.size());
}
BENCHMARK(BM_Compile40Chars);

void Evaluate(benchmark::State& state, const char* formula) {
  StartUp();
  TTerminal store;
  {
    std::lock_guard lock(store.DecoderLock());
    store.DecodeCommand("#1F4;");
    store.DecodeCommand("#2F3;");
    store.DecodeCommand("#3F11;");
  }
  TTokenList tokens;
  TIntList channels;
  TCodeList code;
  if (!TLexer::Tokenise(formula, tokens, channels).LexOk || !TParser::Parse(tokens, code).ParseOk) {
    state.SkipWithError("formula does not compile");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(TInterpreter::Interpret(code, store));
}

void BM_EvaluateInstrumentFormula(benchmark::State& state) { Evaluate(state, "if(#3>10;min(#1;#2)*2.5;0)"); }
BENCHMARK(BM_EvaluateInstrumentFormula);

// An integer power far beyond the multiplied-out range must stay cheap.
void BM_EvaluateLargePower(benchmark::State& state) { Evaluate(state, "#3^2000000000"); }
BENCHMARK(BM_EvaluateLargePower);

}  // namespace

BENCHMARK_MAIN();
