/*
 * Defines both tables and lookups by 1-based Id. An Id outside the range returns a static empty
 * entry, whose Id is 0 and whose routine is null.
 */
#include "formula/UFormulaTables.h"

std::array<TOperatorEntry, kOperatorTableSize> OperatorTable{};
std::array<TFunctionEntry, kFunctionTableSize> FunctionTable{};

namespace {
const TOperatorEntry kNoOperator{};
const TFunctionEntry kNoFunction{};
}  // namespace

const TOperatorEntry& OperatorEntry(std::int32_t id) noexcept {
  if (id < 1 || id > kOperatorTableSize) return kNoOperator;
  return OperatorTable[static_cast<std::size_t>(id - 1)];
}

const TFunctionEntry& FunctionEntry(std::int32_t id) noexcept {
  if (id < 1 || id > kFunctionTableSize) return kNoFunction;
  return FunctionTable[static_cast<std::size_t>(id - 1)];
}
