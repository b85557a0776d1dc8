#pragma once

#include <string>
#include <string_view>

// The single error report of the formula language.
//
// Every error goes to the trace hook as four lines: the message, the text
// before the position, the text from the position on, and an empty line.
// Errors of a compile (lexer, parser) are also kept, per thread, so that the
// caller can show why a formula did not compile. Errors during an evaluation
// go to the trace only: they come on a receive thread and must not allocate.

enum class TErrorStage { Compile, Evaluate };

// position is 1-based within text; detail is appended to the message (an
// operator symbol, a function name). Never allocates, never throws.
void ReportError(std::string_view text, std::string_view message, int position, TErrorStage stage,
                 std::string_view detail = {}) noexcept;

// The message of the last compile error on this thread; empty when the last
// compile (Tokenise, then Parse) succeeded or has not failed yet.
std::string LastCompileError();
// Its 1-based position in the formula text (1 for parser errors); 0 if none.
int LastCompileErrorPosition() noexcept;

// Called at the start of Tokenise and Parse.
void ClearCompileError() noexcept;
