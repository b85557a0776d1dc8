#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "../support/SeparatorScope.h"
#include "core/Conversions.h"
#include "core/TTerminal.h"
#include "formula/UInterpreter.h"
#include "formula/ULexer.h"
#include "formula/UParser.h"
#include "formula/UReportError.h"

// Fills the tables once, as the program's start-up does.
inline void FormulaStartUp() {
  static std::once_flag once;
  std::call_once(once, [] {
    TInterpreter::InitOperators();
    TInterpreter::InitFunctions();
    TInterpreter::CreateStack();
  });
}

// One formula compiled as the dependency build does it: tokenise, then parse
// if that succeeded.
struct CompiledFormula {
  TTokenList tokens;
  TIntList channels;
  TCodeList code;
  TLexResult lex;
  TParseResult parse;
  std::string error;  // LastCompileError() after the compile

  bool Ok() const { return lex.LexOk && parse.ParseOk; }
};

inline CompiledFormula Compile(std::string_view text) {
  FormulaStartUp();
  CompiledFormula f;
  f.lex = TLexer::Tokenise(text, f.tokens, f.channels);
  if (f.lex.LexOk) f.parse = TParser::Parse(f.tokens, f.code);
  f.error = LastCompileError();
  return f;
}

// Channel values the decoder cannot produce (NaN, infinity) are written
// straight into the store.
inline void SetChannel(TTerminal& store, int channel, double value) {
  const_cast<TKanal&>(store.Channel(channel)).FValue.store(value);
}

using DecimalSeparatorScope = SeparatorScope;
