#pragma once

#include <string_view>

#include "core/Lists.h"
#include "formula/TToken.h"

struct TLexResult {
  bool LexOk = false;     // the whole text was tokenised
  bool LexEmpty = false;  // the text was empty or blank
};

// Splits a formula text into tokens and collects the channels it reads.
//
// Tokenise empties both lists first, then appends the tokens to tokenList and
// every channel reference, in text order with duplicates, to channelList. On
// an error the tokens made so far stay in the list, LexOk is false and the
// message is kept (LastCompileError). Nothing is thrown. Compiles on different
// threads do not disturb each other; the tables must have been filled.
class TLexer {
 public:
  static TLexResult Tokenise(std::string_view sourceText, TTokenList& tokenList, TIntList& channelList) noexcept;
  // Destroys the tokens from the last to the first and empties the list.
  static void ClearTokens(TTokenList& tokenList) noexcept;
};
