#pragma once

#include "formula/TSheetSelector.h"
#include "formula/TToken.h"
#include "formula/TUPNStack.h"

class TTerminal;

// Evaluates reverse-polish code against the channel store, and sets up the
// formula language at start-up.
//
// Interpret never allocates and never throws; errors (empty stack, division
// by zero, ...) go to the trace only and the evaluation runs to its end, so it
// always yields a result. Evaluations that use different stacks do not
// disturb each other; the program-wide stack serves one evaluation at a time,
// which the decoder lock guarantees.
class TInterpreter {
 public:
  // Start-up, in this order, before any formula is compiled. Repeating them is
  // harmless.
  static void InitOperators() noexcept;
  static void InitFunctions() noexcept;
  static void CreateStack() noexcept;

  // Evaluates code on the program-wide stack; the caller holds the decoder
  // lock. Returns the result of the evaluation. sheets is the tab strip that
  // the function sheet asks; without one sheet(n) changes nothing and yields
  // 1, the only sheet there is.
  static double Interpret(const TCodeList& codeList, const TTerminal& store, TSheetSelector* sheets = nullptr) noexcept;
  // The same on a stack of the caller's own.
  static double Interpret(const TCodeList& codeList, const TTerminal& store, TUPNStack& stack,
                          TSheetSelector* sheets = nullptr) noexcept;
};
