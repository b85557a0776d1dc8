#include "formula/UInterpreter.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/DebugLog.h"
#include "core/TTerminal.h"
#include "formula/UFormulaTables.h"
#include "formula/UReportError.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.141592653589793;
// "if" takes its condition as true above this.
constexpr double kIfThreshold = 0.000001;
// Integer exponents up to this size are multiplied out one by one; larger ones
// are computed in bounded time.
constexpr std::int64_t kMaxMultipliedExponent = 64;
constexpr double kMaxIntegerExponent = 2147483647.0;

TUPNStack gStack;

void ReportRuntime(std::string_view message, std::string_view detail = {}) noexcept {
  ReportError("-", message, 1, TErrorStage::Evaluate, detail);
}

// ---- operators: pop y, pop x, push the result ----

template <class Op>
void Binary(TUPNStack& stack, Op op) noexcept {
  const double y = stack.Pop();
  const double x = stack.Pop();
  stack.Push(op(x, y));
}

double Bool(bool value) noexcept { return value ? 1.0 : 0.0; }

void Add(TUPNStack& s) noexcept {
  Binary(s, [](double x, double y) { return x + y; });
}
void Sub(TUPNStack& s) noexcept {
  Binary(s, [](double x, double y) { return x - y; });
}
void Mul(TUPNStack& s) noexcept {
  Binary(s, [](double x, double y) { return x * y; });
}

void Div(TUPNStack& s) noexcept {
  Binary(s, [](double x, double y) {
    if (y == 0.0) {
      ReportRuntime("Runtime error: Divide by zero");
      return kNaN;
    }
    return x / y;
  });
}

// Comparisons with NaN are false in IEEE arithmetic, which gives the rule
// "0, and 1 for /=, whenever x or y is NaN" directly.
void IsEqual(TUPNStack& s) noexcept {
  Binary(s, [](double x, double y) { return Bool(x == y); });
}
void IsNotEqual(TUPNStack& s) noexcept {
  Binary(s, [](double x, double y) { return Bool(!(x == y)); });
}
void Smaller(TUPNStack& s) noexcept {
  Binary(s, [](double x, double y) { return Bool(x < y); });
}
void SmallerEqual(TUPNStack& s) noexcept {
  Binary(s, [](double x, double y) { return Bool(x <= y); });
}
void Greater(TUPNStack& s) noexcept {
  Binary(s, [](double x, double y) { return Bool(x > y); });
}
void GreaterEqual(TUPNStack& s) noexcept {
  Binary(s, [](double x, double y) { return Bool(x >= y); });
}

// x to an integer power n > 0: multiplied out for small n, by the library
// (bounded time, same signs, infinities and NaN) for large n.
double IntegerPower(double x, std::int64_t n) noexcept {
  if (n > kMaxMultipliedExponent) return std::pow(x, static_cast<double>(n));
  double result = 1.0;
  for (std::int64_t i = 0; i < n; ++i) result *= x;
  return result;
}

double PowerValue(double x, double y) noexcept {
  if (y == 0.0) return 1.0;
  if (x == 0.0 && y > 0.0) return 0.0;
  // A zero to a negative integer power is the reciprocal of a signed zero:
  // (-0)^(-1) is -infinity, (-0)^(-2) and 0^(-1) are +infinity.
  if (std::trunc(y) == y && std::fabs(y) <= kMaxIntegerExponent) {
    const double power = IntegerPower(x, static_cast<std::int64_t>(std::fabs(y)));
    return y < 0.0 ? 1.0 / power : power;
  }
  // e^(y ln x): NaN for a negative or NaN x, for a NaN y, and for 1^infinity
  // (infinity times ln 1 = 0). Otherwise the library's pow, which is the same
  // value computed more accurately.
  if (std::isnan(x) || std::isnan(y) || x < 0.0) return kNaN;
  if (x == 1.0 && std::isinf(y)) return kNaN;
  return std::pow(x, y);
}

void Power(TUPNStack& s) noexcept { Binary(s, PowerValue); }

// ---- functions: the last argument is on top ----

template <class Better>
void Extremum(TUPNStack& s, int argCount, Better better) noexcept {
  double result = s.Pop();
  for (int i = 1; i < argCount; ++i) {
    const double b = s.Pop();
    if (better(b, result)) result = b;
  }
  s.Push(result);
}

void Min(TUPNStack& s, int argCount, TSheetSelector*) noexcept {
  Extremum(s, argCount, [](double b, double result) { return result > b; });
}
void Max(TUPNStack& s, int argCount, TSheetSelector*) noexcept {
  Extremum(s, argCount, [](double b, double result) { return result < b; });
}

void Pi(TUPNStack& s, int, TSheetSelector*) noexcept { s.Push(kPi); }

void Sheet(TUPNStack& s, int, TSheetSelector* selector) noexcept {
  const double x = s.Pop();
  // Truncated toward zero; NaN and numbers beyond int name no sheet.
  int n = 0;
  if (std::fabs(x) < 2147483648.0) n = static_cast<int>(std::trunc(x));
  s.Push(selector != nullptr ? selector->SelectSheet(n) : 1);
}

void If(TUPNStack& s, int argCount, TSheetSelector*) noexcept {
  const double otherwise = argCount >= 3 ? s.Pop() : 0.0;
  const double then = s.Pop();
  const double condition = s.Pop();
  s.Push(condition > kIfThreshold ? then : otherwise);
}

void SetOperator(std::int32_t id, std::string_view name, std::int32_t priority, bool isInfix,
                 TOperatorRoutine routine) noexcept {
  OperatorTable[static_cast<std::size_t>(id - 1)] = TOperatorEntry{id, routine, name, priority, isInfix};
}

// Takes the next free entry.
void RegisterFunction(std::string_view name, bool varArgs, std::int32_t minArgs, std::int32_t maxArgs,
                      TFunctionRoutine routine) noexcept {
  for (std::size_t i = 0; i < FunctionTable.size(); ++i) {
    if (FunctionTable[i].Id != 0) continue;
    FunctionTable[i] = TFunctionEntry{static_cast<std::int32_t>(i + 1), routine, name, varArgs, minArgs, maxArgs};
    return;
  }
  ReportError("-", "Internal Error: Functions-Array too small", 1, TErrorStage::Compile);
}

}  // namespace

void TInterpreter::InitOperators() noexcept {
  OperatorTable.fill(TOperatorEntry{});
  SetOperator(1, "==", 6, true, IsEqual);
  SetOperator(2, "=", 4, false, nullptr);
  SetOperator(3, "(", 3, false, nullptr);
  SetOperator(4, ")", 3, false, nullptr);
  SetOperator(5, ",", 3, false, nullptr);
  SetOperator(6, ";", 3, false, nullptr);
  SetOperator(7, "/=", 6, true, IsNotEqual);
  SetOperator(8, "<=", 6, true, SmallerEqual);
  SetOperator(9, "<", 6, true, Smaller);
  SetOperator(10, ">=", 6, true, GreaterEqual);
  SetOperator(11, ">", 6, true, Greater);
  SetOperator(12, "+", 8, true, Add);
  SetOperator(13, "-", 8, true, Sub);
  SetOperator(14, "*", 9, true, Mul);
  SetOperator(15, "/", 9, true, Div);
  SetOperator(16, "^", 10, true, Power);
}

void TInterpreter::InitFunctions() noexcept {
  FunctionTable.fill(TFunctionEntry{});
  RegisterFunction("min", true, 1, 0, Min);
  RegisterFunction("max", true, 1, 0, Max);
  RegisterFunction("pi", false, 0, 0, Pi);
  RegisterFunction("sheet", false, 1, 0, Sheet);
  RegisterFunction("if", true, 2, 3, If);
}

void TInterpreter::CreateStack() noexcept { gStack.Clear(); }

double TInterpreter::Interpret(const TCodeList& codeList, const TTerminal& store, TSheetSelector* sheets) noexcept {
  return Interpret(codeList, store, gStack, sheets);
}

double TInterpreter::Interpret(const TCodeList& codeList, const TTerminal& store, TUPNStack& stack,
                               TSheetSelector* sheets) noexcept {
  DebugLog("## Interpreting");
  stack.Clear();
  for (const TToken* token : codeList) {
    switch (token->Kind) {
      case TTokenKind::Int:
        DebugLog("PUSH_Int...");
        stack.Push(static_cast<double>(static_cast<const TIntToken*>(token)->Value));
        break;
      case TTokenKind::Real:
        DebugLog("PUSH_Real...");
        stack.Push(static_cast<const TRealToken*>(token)->Value);
        break;
      case TTokenKind::Channel: {
        const std::int32_t channel = static_cast<const TChannelToken*>(token)->Channel;
        DebugLog("Channel(", channel, ")...");
        // The lexer lets no other channel into compiled code; the check keeps a
        // hand-made code list from reading outside the store.
        stack.Push(channel >= 0 && channel < TTerminal::kChannelCount ? store.Value(channel) : kNaN);
        break;
      }
      case TTokenKind::Operator: {
        const auto* op = static_cast<const TOperatorToken*>(token);
        DebugLog("Operator...");
        if (op->Routine != nullptr)
          op->Routine(stack);
        else
          ReportRuntime("Unknown Operator ", OperatorEntry(op->Id).Name);
        break;
      }
      case TTokenKind::Function: {
        const auto* function = static_cast<const TFunctionToken*>(token);
        DebugLog("Function...");
        if (function->Routine != nullptr)
          function->Routine(stack, function->ArgCount, sheets);
        else
          ReportRuntime("Unknown Function ", FunctionEntry(function->Id).Name);
        break;
      }
      case TTokenKind::String:
        break;
    }
  }
  const double result = stack.Pop();
  DebugLog("Result = ", result);
  DebugLog("## End Interpreting");
  return result;
}
