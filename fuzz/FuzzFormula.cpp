// Formulas: the lexer, the parser and the interpreter, as the dependency
// build and the recalculation run them.
#include <mutex>
#include <string_view>

#include "FuzzTargets.h"
#include "core/TTerminal.h"
#include "formula/UInterpreter.h"
#include "formula/ULexer.h"
#include "formula/UParser.h"
#include "formula/UReportError.h"

void FuzzFormula(const std::uint8_t* data, std::size_t size) {
  static TTerminal* const store = [] {
    TInterpreter::InitOperators();
    TInterpreter::InitFunctions();
    TInterpreter::CreateStack();
    auto* terminal = new TTerminal;
    std::lock_guard<std::mutex> lock(terminal->DecoderLock());
    terminal->DecodeCommand("#1F2,5;");
    terminal->DecodeCommand("#2F-0;");
    terminal->DecodeCommand("#3F1e308;");
    terminal->DecodeCommand("#999F-7;");
    return terminal;
  }();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TTokenList tokens;
  TIntList channels;
  TCodeList code;
  const TLexResult lex = TLexer::Tokenise(text, tokens, channels);
  if (lex.LexOk) {
    const TParseResult parse = TParser::Parse(tokens, code);
    if (parse.ParseOk) {
      std::lock_guard<std::mutex> lock(store->DecoderLock());
      TInterpreter::Interpret(code, *store);
      // The same code evaluates again on the shared stack: nothing was left on it.
      TInterpreter::Interpret(code, *store);
    } else {
      FUZZ_CHECK(!LastCompileError().empty());
    }
  }
  TLexer::ClearTokens(tokens);
}
