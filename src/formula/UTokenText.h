#pragma once

#include <string>

#include "formula/TToken.h"

// Readable forms of tokens and code for traces and messages: 3  2.5  #7  'ab'
// and operator symbols; a function as its name and argument count (min/3).
// A real always shows a point or an exponent, so 3.0 and 3 stay apart.
std::string TokenText(const TToken& token);
// The code written left to right, tokens separated by one blank.
std::string CodeText(const TCodeList& code);
std::string TokenListText(const TTokenList& tokens);
