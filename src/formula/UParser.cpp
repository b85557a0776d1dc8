/*
 * Converts a token list into reverse-polish code by recursive descent with precedence climbing.
 * Parse runs one TParseRun, whose Expression reads a first operand (a number, a channel, a
 * bracket, a function call or a leading minus) and then passes each following operator to
 * Operator. Operator emits the operator only after its right operand and any operators that bind
 * tighter. The code holds raw pointers into the token list, so the tokens must stay in that list
 * while the code is used. Every step shares FIndex, the next unread token, and FOk, which turns
 * false at the first error so that every pending step returns without adding code.
 */
#include "formula/UParser.h"

#include <exception>

#include "core/DebugLog.h"
#include "formula/UFormulaTables.h"
#include "formula/UReportError.h"

namespace {

constexpr std::string_view kIncomplete = "Parser: Statement incomplete";
constexpr std::string_view kExpectedOperator = "Unclassifiable statement, expected operator";
constexpr std::string_view kWrongOperator = "Unclassifiable statement, missing or wrong operator";
constexpr std::string_view kExpectedOperand = "Unclassifiable statement, expected operand";
constexpr std::string_view kClosingBracket = "Closing bracket expected";
constexpr std::string_view kExpectedOpen = "Parser: Expected '(' ";
constexpr std::string_view kExpectedCloseOrSemicolon = "Parser: expected ')' or ';' found ";
constexpr std::string_view kWrongArgCount = "Parser: Wrong number of arguments!";
constexpr std::string_view kTooDeep = "Parser: Formula nested too deeply";
constexpr std::string_view kOutOfMemory = "Parser: Out of memory";

TOperatorToken* AsOperator(TToken* token) noexcept {
  return token->Kind == TTokenKind::Operator ? static_cast<TOperatorToken*>(token) : nullptr;
}

bool IsOperator(TToken* token, std::int32_t id) noexcept {
  const TOperatorToken* op = AsOperator(token);
  return op != nullptr && op->Id == id;
}

// Recursive descent with precedence climbing over one token list. Every step
// returns at once when an error has been reported.
class TParseRun {
 public:
  TParseRun(TTokenList& tokens, TCodeList& code) noexcept : FTokens(tokens), FCode(code) {}

  bool Run() {
    Expression();
    // The top level ends at a ")" or ";" that nothing opened: "1+2)3".
    if (FOk && FIndex < FTokens.size()) Fail(kExpectedOperator);
    return FOk;
  }

 private:
  // Tokens carry no column, so every parser error is reported at position 1 with the text "-".
  void Fail(std::string_view message, std::string_view detail = {}) noexcept {
    ReportError("-", message, 1, TErrorStage::Compile, detail);
    FOk = false;
  }

  // The token at index, or nullptr with "Statement incomplete" past the end.
  TToken* NextToken(std::size_t index) noexcept {
    if (index < FTokens.size()) return FTokens[index].get();
    DebugLog("Token:", index);
    Fail(kIncomplete);
    return nullptr;
  }

  // Runs after an operand: the token at FIndex must be an operator. Returns it,
  // or nullptr at the end of the list or after an error.
  TOperatorToken* FollowingOperator() noexcept {
    // The end of the list is not an error here, because it ends the expression normally.
    if (FIndex >= FTokens.size()) return nullptr;
    TOperatorToken* op = AsOperator(FTokens[FIndex].get());
    // Example: in "1 2", the 2 that follows an operand fails here.
    if (op == nullptr) Fail(kExpectedOperator);
    return op;
  }

  void Expression() {
    DebugLog("Expression ");
    // FDepth counts nested Expression calls from brackets and function arguments alike, which
    // bounds the recursion for input such as 300 opening brackets.
    if (FDepth >= TParser::kMaxNesting) {
      Fail(kTooDeep);
      return;
    }
    ++FDepth;
    // A minus is taken as unary only at the start of an Expression. After an infix operator, as in
    // 2*-3, Operand meets the minus and fails.
    if (FIndex < FTokens.size() && IsOperator(FTokens[FIndex].get(), kOpMinus))
      UnaryMinus();
    else
      Operand();
    while (FOk) {
      TOperatorToken* op = FollowingOperator();
      // A ")" or ";" is left unread for the Bracket or FunctionCall that owns it.
      if (op == nullptr || op->Id == kOpCloseBracket || op->Id == kOpSemicolon) break;
      Operator();
    }
    --FDepth;
  }

  // The operator at FIndex with its right operand and every following operator
  // of higher priority; equal priority ends the operand (left-associative).
  void Operator() {
    DebugLog("Operator ");
    // FollowingOperator has just confirmed an operator token at FIndex.
    TOperatorToken* op = static_cast<TOperatorToken*>(FTokens[FIndex].get());
    const TOperatorEntry& entry = OperatorEntry(op->Id);
    // Non-infix entries cannot join two operands, so 2=3 and 2(3) fail here.
    if (!entry.IsInfix) {
      Fail(kWrongOperator);
      return;
    }
    ++FIndex;
    Operand();
    while (FOk) {
      const TOperatorToken* next = FollowingOperator();
      // Example: in 1+2*3, the * (priority 9) binds tighter than + (priority 8) and is handled
      // first, giving 1 2 3 * +. In 1-2-3 the second - has equal priority, so it ends the operand
      // and the code is 1 2 - 3 -.
      if (next == nullptr || OperatorEntry(next->Id).Priority <= entry.Priority) break;
      Operator();
    }
    if (FOk) FCode.push_back(op);
  }

  void Operand() {
    DebugLog("Operand ");
    // Past the end this fails as incomplete, as for "1+".
    TToken* token = NextToken(FIndex);
    if (token == nullptr) return;
    switch (token->Kind) {
      case TTokenKind::Int:
      case TTokenKind::Real:
      case TTokenKind::Channel:
        FCode.push_back(token);
        ++FIndex;
        return;
      case TTokenKind::Function:
        FunctionCall();
        return;
      case TTokenKind::Operator:
        if (IsOperator(token, kOpOpenBracket)) {
          Bracket();
          return;
        }
        break;
      case TTokenKind::String:
        break;
    }
    // A string, or any operator other than "(", is no operand, so +3 fails here.
    Fail(kExpectedOperand);
  }

  void Bracket() {
    DebugLog("BracketL ");
    ++FIndex;
    Expression();
    if (!FOk) return;
    // The inner Expression must stop at the matching ")". In (1;2) it stops at ";" and fails here.
    if (FIndex < FTokens.size() && IsOperator(FTokens[FIndex].get(), kOpCloseBracket)) {
      DebugLog("BraR ");
      ++FIndex;
    } else {
      Fail(kClosingBracket);
    }
  }

  void FunctionCall() {
    DebugLog("Function ");
    // The function token goes into the code only after all its arguments, so its routine finds
    // them on the stack.
    TFunctionToken* function = static_cast<TFunctionToken*>(FTokens[FIndex].get());
    ++FIndex;
    TToken* token = NextToken(FIndex);
    if (token == nullptr) return;
    if (!IsOperator(token, kOpOpenBracket)) {
      Fail(kExpectedOpen);
      return;
    }
    ++FIndex;
    token = NextToken(FIndex);
    if (token == nullptr) return;
    std::int32_t argCount = 0;
    // A ")" right after "(" means no arguments, so pi() has the count 0.
    if (!IsOperator(token, kOpCloseBracket)) {
      argCount = 1;
      Expression();
      while (FOk) {
        token = NextToken(FIndex);
        if (token == nullptr) return;
        const TOperatorToken* op = AsOperator(token);
        if (op == nullptr) {
          Fail(kExpectedOperator);
        } else if (op->Id == kOpSemicolon) {
          ++FIndex;
          // Each ";" starts one more argument. A missing argument, as in min(1;), fails in the
          // Operand of the next Expression.
          Expression();
          ++argCount;
        } else if (op->Id == kOpCloseBracket) {
          break;
        } else {
          Fail(kExpectedCloseOrSemicolon, OperatorEntry(op->Id).Name);
        }
      }
      if (!FOk) return;
    }
    // Skips the ")" that closed the argument list.
    ++FIndex;
    const TFunctionEntry& entry = FunctionEntry(function->Id);
    // A variable count needs at least MinArgs and at most MaxArgs, where a MaxArgs of 0 sets no
    // upper limit. A fixed count needs exactly MinArgs. Example: if(1;2;3;4) has 4 arguments
    // against a maximum of 3, and sheet() has 0 where 1 is required; both fail.
    const bool countOk = entry.VarArgs ? argCount >= entry.MinArgs && (entry.MaxArgs == 0 || argCount <= entry.MaxArgs)
                                       : argCount == entry.MinArgs;
    if (!countOk) {
      Fail(kWrongArgCount);
      return;
    }
    // The count is stored on the token for the routine that consumes the arguments.
    function->ArgCount = argCount;
    FCode.push_back(function);
  }

  // -x becomes -1 x *: a -1 token is put in front of the minus, which turns
  // into the multiplication. It binds to the one operand that follows.
  void UnaryMinus() {
    const std::size_t minusIndex = FIndex;
    TOperatorToken* minus = static_cast<TOperatorToken*>(FTokens[minusIndex].get());
    auto minusOne = std::make_unique<TIntToken>(-1);
    TToken* minusOnePtr = minusOne.get();
    // Inserting moves only the owning pointers and leaves the tokens in place, so minus and the
    // pointers already in the code stay valid. The minus token now sits at minusIndex + 1.
    FTokens.insert(FTokens.begin() + static_cast<std::ptrdiff_t>(minusIndex), std::move(minusOne));
    // The minus token is reused as the multiplication, so the token list now reads -1 * operand.
    minus->Id = kOpTimes;
    minus->Routine = OperatorEntry(kOpTimes).Routine;
    FCode.push_back(minusOnePtr);
    FIndex = minusIndex + 2;
    // Only one operand is taken, so the minus binds tighter than ^: -2^2 becomes -1 2 * 2 ^, which
    // evaluates to 4.
    Operand();
    if (FOk) FCode.push_back(minus);
  }

  TTokenList& FTokens;
  TCodeList& FCode;
  std::size_t FIndex = 0;
  int FDepth = 0;
  bool FOk = true;
};

}  // namespace

TParseResult TParser::Parse(TTokenList& tokenList, TCodeList& codeList) noexcept {
  TParseResult result;
  ClearCompileError();
  // Emptied first, so the code list never mixes in pointers from an earlier parse.
  codeList.clear();
  DebugLog("");
  DebugLog("## Parsing");
  try {
    TParseRun run(tokenList, codeList);
    result.ParseOk = run.Run();
  } catch (const std::exception&) {
    // Only an allocation can fail; the formula stays uncompiled.
    ReportError("-", kOutOfMemory, 1, TErrorStage::Compile);
    result.ParseOk = false;
  }
  DebugLog("## Code ", codeList);
  DebugLog("## End Parsing");
  return result;
}
