#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TSheetSelector;
class TUPNStack;

// Evaluation routines of the operator and function tables. They take their
// operands from the stack and push their result onto it; a function routine
// also receives the argument count of its call and the evaluation's tab
// strip, which the function sheet asks (null: there is only one sheet).
using TOperatorRoutine = void (*)(TUPNStack& stack) noexcept;
using TFunctionRoutine = void (*)(TUPNStack& stack, int argCount, TSheetSelector* sheets) noexcept;

enum class TTokenKind : std::uint8_t { Int, Real, String, Operator, Function, Channel };

// One token of a formula. The token list owns the tokens; the code list made
// by the parser refers to them. Each kind is a small class of its own, told
// apart by Kind so that the interpreter dispatches without virtual calls.
class TToken {
 public:
  TToken(const TToken&) = delete;
  TToken& operator=(const TToken&) = delete;
  virtual ~TToken() = default;

  const TTokenKind Kind;

 protected:
  explicit TToken(TTokenKind kind) noexcept : Kind(kind) {}
};

class TIntToken final : public TToken {
 public:
  explicit TIntToken(std::int32_t value) noexcept : TToken(TTokenKind::Int), Value(value) {}
  std::int32_t Value;
};

class TRealToken final : public TToken {
 public:
  explicit TRealToken(double value) noexcept : TToken(TTokenKind::Real), Value(value) {}
  double Value;
};

class TStringToken final : public TToken {
 public:
  explicit TStringToken(std::string text) noexcept : TToken(TTokenKind::String), Text(std::move(text)) {}
  std::string Text;
};

// Id is the 1-based index into OperatorTable. The parser turns a leading
// minus into a multiplication by rewriting Id and Routine.
class TOperatorToken final : public TToken {
 public:
  TOperatorToken(std::int32_t id, TOperatorRoutine routine) noexcept
      : TToken(TTokenKind::Operator), Id(id), Routine(routine) {}
  std::int32_t Id;
  TOperatorRoutine Routine;
};

// Id is the 1-based index into FunctionTable; ArgCount is set by the parser.
class TFunctionToken final : public TToken {
 public:
  TFunctionToken(std::int32_t id, TFunctionRoutine routine) noexcept
      : TToken(TTokenKind::Function), Id(id), Routine(routine) {}
  std::int32_t Id;
  TFunctionRoutine Routine;
  std::int32_t ArgCount = 0;
};

class TChannelToken final : public TToken {
 public:
  explicit TChannelToken(std::int32_t channel) noexcept : TToken(TTokenKind::Channel), Channel(channel) {}
  std::int32_t Channel;
};

// The tokens of one formula, owned, in text order.
using TTokenList = std::vector<std::unique_ptr<TToken>>;
// The reverse-polish code of one formula: tokens of its token list, in
// evaluation order. Valid as long as the token list is not cleared.
using TCodeList = std::vector<TToken*>;
