#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "formula/TToken.h"

// The operator and function tables of the formula language. They are filled
// once at start-up (TInterpreter::InitOperators, InitFunctions) and only read
// afterwards, from any thread. The order of the entries is the lexer's
// matching order; an entry with Id 0 ends every search.

constexpr int kOperatorTableSize = 100;
constexpr int kFunctionTableSize = 100;

struct TOperatorEntry {
  std::int32_t Id = 0;
  TOperatorRoutine Routine = nullptr;
  std::string_view Name;  // the symbol
  std::int32_t Priority = 0;
  bool IsInfix = false;
};

struct TFunctionEntry {
  std::int32_t Id = 0;
  TFunctionRoutine Routine = nullptr;
  std::string_view Name;  // lower case
  bool VarArgs = false;
  std::int32_t MinArgs = 0;  // exact count unless VarArgs
  std::int32_t MaxArgs = 0;  // with VarArgs; 0 = no upper bound
};

// Entry i holds Id i + 1.
extern std::array<TOperatorEntry, kOperatorTableSize> OperatorTable;
extern std::array<TFunctionEntry, kFunctionTableSize> FunctionTable;

// The operators the parser refers to by number.
enum TOperatorId : std::int32_t {
  kOpOpenBracket = 3,
  kOpCloseBracket = 4,
  kOpSemicolon = 6,
  kOpMinus = 13,
  kOpTimes = 14,
};

// The entry with the given Id; an empty entry for an Id outside 1..100.
const TOperatorEntry& OperatorEntry(std::int32_t id) noexcept;
const TFunctionEntry& FunctionEntry(std::int32_t id) noexcept;
