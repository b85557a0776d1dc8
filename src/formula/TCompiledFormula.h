#pragma once

#include <cstdint>
#include <string>

#include "core/Lists.h"
#include "formula/TToken.h"

// Everything one compile pass yields for one formula, handed over whole: the
// instrument applies it in one call (TOVElement::ApplyCompiled), so its
// compile state never shows a mixture of two passes.
struct TCompiledFormula {
  // The tokens, owned; Code refers to them, so the two travel together.
  TTokenList Tokens;
  // Reverse-polish code of a value formula; empty for the other kinds.
  TCodeList Code;
  // The channels the formula reads, in text order, duplicates kept; empty for
  // an output formula.
  TIntList Channels;
  // Tokenised and, for a value formula, parsed; for a text or output formula,
  // exactly one channel reference.
  bool Compiled = false;
  // The formula text is blank.
  bool SourceEmpty = false;
  // The channel an output formula sends on; 0 when none.
  std::int32_t OutChannel = 0;
  // Why the lexer or parser refused the formula, and for lexer messages the
  // 1-based position in the text (0 otherwise). Empty after a good compile.
  std::string Error;
  int ErrorPosition = 0;
};
