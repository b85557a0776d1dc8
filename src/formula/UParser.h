#pragma once

#include "formula/TToken.h"

struct TParseResult {
  bool ParseOk = false;
};

// Turns the token list of a formula into reverse-polish code.
//
// Parse empties codeList first and fills it with tokens of tokenList in
// evaluation order. A leading minus (at the start of the formula, after "("
// and at the start of a function argument) is rewritten as -1 * operand: the
// -1 token is inserted into tokenList, which keeps owning every token. On an
// error ParseOk is false, codeList is partial and the message is kept
// (LastCompileError). Nothing is thrown. The whole token list must form one
// expression; brackets nest at most kMaxNesting deep.
class TParser {
 public:
  static constexpr int kMaxNesting = 256;

  static TParseResult Parse(TTokenList& tokenList, TCodeList& codeList) noexcept;
};
