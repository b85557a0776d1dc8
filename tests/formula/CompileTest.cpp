/*
 * Checks the formula compiler: TLexer::Tokenise turns text into tokens plus a list of referenced
 * channels, TParser::Parse orders those tokens into postfix code, and LastCompileError holds the
 * message of the last failure. The main table pairs each formula with either its code, written as
 * blank-separated tokens with functions shown as name/argument count, or the exact error text.
 * Further tests look at raw tokens, blank input, reuse of the lists for a second compile, and
 * twenty thousand random texts that must either compile into code that evaluates cleanly or fail
 * with a message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "FormulaTestSupport.h"
#include "formula/UTokenText.h"

namespace {

// Compared character for character, trailing ", " included, so any change to the error wording
// must be mirrored here.
const std::string kIncompleteChannel = "Lexer: Unclassifiable statement, Incomplete Source identifier, ";
const std::string kChannelTooHigh = "Lexer: Highest allowed Channel number #999";
const std::string kStringNotEnded = "Lexer: Character string started but not ended, ";
const std::string kLexUnclassifiable = "Lexer: Unclassifiable statement, ";
const std::string kInvalidNumber = "Lexer: Invalid number, ";
const std::string kIncomplete = "Parser: Statement incomplete";
const std::string kExpectedOperator = "Unclassifiable statement, expected operator";
const std::string kWrongOperator = "Unclassifiable statement, missing or wrong operator";
const std::string kExpectedOperand = "Unclassifiable statement, expected operand";
const std::string kClosingBracket = "Closing bracket expected";
const std::string kExpectedOpen = "Parser: Expected '(' ";
const std::string kWrongArgCount = "Parser: Wrong number of arguments!";
const std::string kTooDeep = "Parser: Formula nested too deeply";

// Wraps "1" in depth bracket pairs; for example, Nested(2) gives "((1))".
std::string Nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '(') + "1" + std::string(static_cast<std::size_t>(depth), ')');
}

// Repeated("#1+", 2) gives "#1+#1+", which always ends in an operator.
std::string Repeated(std::string_view part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

// Either the code (error empty) or the compile error (code empty).
struct CompileRow {
  const char* name;
  std::string formula;
  std::string code;
  std::string error;
  // Expected channel numbers in text order, joined by single blanks.
  const char* channels = nullptr;  // checked when given
};

void PrintTo(const CompileRow& row, std::ostream* os) { *os << row.name; }

// Worked cases: "#007" yields channel 7 and code "#7"; channel numbers stop at 999; integers stop
// at 2147483647, while a real keeps only double precision, so the 20-digit literal prints as
// 12345678901234567168.0; a leading minus becomes "-1 x *", which is why "2*-3" fails where
// "2*(-3)" compiles; 200 bracket levels compile, but 300 are refused as too deep.
const CompileRow kCompileRows[] = {
    // channels
    {"channel_0", "#0", "#0", ""},
    {"channel_999", "#999", "#999", ""},
    {"channel_leading_zeros", "#007", "#7", "", "7"},
    {"channel_1000", "#1000", "", kChannelTooHigh},
    {"channel_beyond_32_bits", "#99999999999", "", kChannelTooHigh},
    {"lone_hash", "#", "", kIncompleteChannel},
    {"hash_letter", "#x", "", kIncompleteChannel},
    {"hash_in_sum", "1+#", "", kIncompleteChannel},
    {"duplicate_channels_kept", "#1+#1", "#1 #1 +", "", "1 1"},
    {"channels_in_text_order", "#007*#5+#1-#5", "#7 #5 * #1 + #5 -", "", "7 5 1 5"},
    // numbers
    {"integer", "3", "3", ""},
    {"real", "3.25", "3.25", ""},
    {"real_without_fraction", "3.", "3.0", ""},
    {"two_points", "1.2.3", "", kInvalidNumber},
    {"largest_integer", "2147483647", "2147483647", ""},
    {"integer_beyond_32_bits", "2147483648", "", kInvalidNumber},
    {"long_real", "12345678901234567890.5", "12345678901234567168.0", ""},
    {"real_beyond_double", std::string(400, '9') + ".0", "", kInvalidNumber},
    // operators and functions
    {"two_char_operator", "#1<=2", "#1 2 <=", ""},
    {"split_operator_is_two_tokens", "#1< =2", "", kExpectedOperand},
    {"function_upper_case", "PI()", "pi/0", ""},
    {"function_mixed_case", "Pi()", "pi/0", ""},
    {"function_prefix_then_letter", "pix", "", kLexUnclassifiable},
    {"function_prefix_pie", "pie", "", kLexUnclassifiable},
    {"function_prefix_minimum", "minimum(1)", "", kLexUnclassifiable},
    {"lone_letter", "a", "", kLexUnclassifiable},
    // strings
    {"string_not_ended", "'abc", "", kStringNotEnded},
    {"string_is_no_operand", "'ab/'c'", "", kExpectedOperand},
    // blanks and control characters
    {"trailing_line_break", "#5+1\r\n", "#5 1 +", ""},
    {"blanks_and_tabs", " #5 \t+ 1", "#5 1 +", ""},
    {"line_break_between_tokens", "#5\n+1", "", kLexUnclassifiable},
    {"control_character", "\x01+1", "", kLexUnclassifiable},
    {"delete_character", "1+\x7f", "", kLexUnclassifiable},
    {"non_ascii", "1+\xc3\xa4", "", kLexUnclassifiable},
    // code order
    {"sum", "#5+1", "#5 1 +", ""},
    {"priority", "1+2*3", "1 2 3 * +", ""},
    {"bracket", "(1+2)*3", "1 2 + 3 *", ""},
    {"power_left_assoc", "2^3^2", "2 3 ^ 2 ^", ""},
    {"comparisons", "#1<#2==1", "#1 #2 < 1 ==", ""},
    {"min_three", "min(#1;#2;5)", "#1 #2 5 min/3", ""},
    {"if_three", "if(#3>10;1;0)", "#3 10 > 1 0 if/3", ""},
    {"leading_minus", "-#1*2", "-1 #1 * 2 *", ""},
    {"minus_in_bracket", "2*(-3)", "2 -1 3 * *", ""},
    {"minus_in_argument", "min(-1;2)", "-1 1 * 2 min/2", ""},
    {"pi_no_args", "pi()", "pi/0", ""},
    {"one_channel", "#7", "#7", ""},
    {"sheet_one_arg", "sheet(2)", "2 sheet/1", ""},
    {"if_two", "if(1;2)", "1 2 if/2", ""},
    {"nested_200", Nested(200), "1", ""},
    // parser errors
    {"minus_after_operator", "2*-3", "", kExpectedOperand},
    {"leading_plus", "+5", "", kExpectedOperand},
    {"lone_minus", "-", "", kIncomplete},
    {"min_no_args", "min()", "", kWrongArgCount},
    {"if_four", "if(1;2;3;4)", "", kWrongArgCount},
    {"if_one", "if(1)", "", kWrongArgCount},
    {"pi_one_arg", "pi(1)", "", kWrongArgCount},
    {"sheet_no_args", "sheet()", "", kWrongArgCount},
    {"comma_no_separator", "min(1,2)", "", kWrongOperator},
    {"pi_then_operator", "pi+1", "", kExpectedOpen},
    {"pi_last", "pi", "", kIncomplete},
    {"ends_in_operator", "1+", "", kIncomplete},
    {"argument_list_open", "min(1;", "", kIncomplete},
    {"argument_list_unclosed", "min(1", "", kIncomplete},
    {"bracket_unclosed", "(1+2", "", kClosingBracket},
    {"outer_bracket_missing", "((1)", "", kClosingBracket},
    {"trailing_after_close", "1+2)3", "", kExpectedOperator},
    {"trailing_after_semicolon", "1;2", "", kExpectedOperator},
    {"two_literals", "1 2", "", kExpectedOperator},
    {"number_then_function", "2pi()", "", kExpectedOperator},
    {"bracket_after_operand", "1(2)", "", kWrongOperator},
    {"assignment", "#1=2", "", kWrongOperator},
    {"empty_brackets", "()", "", kExpectedOperand},
    // texts beyond what an instrument stores
    {"nested_300", Nested(300), "", kTooDeep},
    {"open_brackets_100000", std::string(100000, '('), "", kTooDeep},
    {"long_chain", Repeated("#1+", 30000), "", kIncomplete},
    {"long_unclosed_string", "'" + std::string(100000, 'x'), "", kStringNotEnded},
};

class CompileTable : public ::testing::TestWithParam<CompileRow> {};

TEST_P(CompileTable, CodeOrError) {
  const CompileRow& row = GetParam();
  // Compile runs the parser only when tokenising succeeded, so a lexer error row has empty code
  // and a lexer message.
  const CompiledFormula f = Compile(row.formula);
  if (row.error.empty()) {
    ASSERT_TRUE(f.Ok()) << f.error;
    EXPECT_EQ(CodeText(f.code), row.code);
    EXPECT_EQ(f.error, "");
  } else {
    EXPECT_FALSE(f.Ok());
    EXPECT_EQ(f.error, row.error);
  }
  // Every row has non-blank text, so none may be reported as empty input.
  EXPECT_FALSE(f.lex.LexEmpty);
  if (row.channels != nullptr) {
    std::string channels;
    // Joins f.channels with blanks; for example, {7, 5, 1, 5} becomes "7 5 1 5".
    for (int c : f.channels) channels += (channels.empty() ? "" : " ") + std::to_string(c);
    EXPECT_EQ(channels, row.channels);
  }
}

INSTANTIATE_TEST_SUITE_P(Formula, CompileTable, ::testing::ValuesIn(kCompileRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Blank text, line breaks included, is flagged LexEmpty with LexOk false and no message, so a
// caller has to test LexEmpty before treating a failed lex as an error.
TEST(Lexer, BlankTextIsEmptyNotError) {
  for (const char* text : {"", "   ", "\t \t", " \r\n"}) {
    SCOPED_TRACE(::testing::PrintToString(text));
    const CompiledFormula f = Compile(text);
    EXPECT_TRUE(f.lex.LexEmpty);
    EXPECT_FALSE(f.lex.LexOk);
    EXPECT_TRUE(f.tokens.empty());
    EXPECT_EQ(f.error, "");
  }
}

// The tokens themselves, where the code cannot show them.
TEST(Lexer, Tokens) {
  struct Row {
    const char* formula;
    const char* tokens;
    bool lexOk;
  };
  // Inside a string, "/'" keeps the quote in the literal, while "/" before another character stays
  // as it is, and a literal opened by one quote kind may be closed by the other. Failing rows keep
  // the tokens made before the fault: "12.+.5" yields "12.0 +" and stops at ".5".
  const Row rows[] = {
      {"<=", "<=", true},          {"< =", "< =", true},    {"'ab/'c'", "'ab'c'", true},
      {"\"ab'", "'ab'", true},  // either quote ends the literal
      {"'a/b'", "'a/b'", true},    {"2pi", "2 pi/0", true}, {"PI Pi pi", "pi/0 pi/0 pi/0", true},
      {"pix", "pi/0", false},     // tokens made before the error stay
      {"#1000", "#1000", false},  // the channel token is made, then refused
      {"12.+.5", "12.0 +", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    TTokenList tokens;
    // The stale 42 must be gone afterwards, showing that Tokenise empties the channel list before
    // filling it.
    TIntList channels{42};
    // Tokenise is called directly here, so the operator and function tables must be filled first.
    FormulaStartUp();
    const TLexResult lex = TLexer::Tokenise(row.formula, tokens, channels);
    EXPECT_EQ(lex.LexOk, row.lexOk);
    EXPECT_EQ(TokenListText(tokens), row.tokens);
    EXPECT_TRUE(std::find(channels.begin(), channels.end(), 42) == channels.end());
  }
}

// A recompile starts from empty lists and a cleared error.
TEST(Lexer, RecompileReplacesTokensChannelsAndError) {
  CompiledFormula f = Compile("#1+");
  ASSERT_EQ(f.error, kIncomplete);
  // The token and channel lists of the failed compile are reused; the results show they are
  // replaced, not appended to, and that tokenising again clears the earlier error.
  f.lex = TLexer::Tokenise("#2*#3", f.tokens, f.channels);
  ASSERT_TRUE(f.lex.LexOk);
  EXPECT_EQ(LastCompileError(), "");
  f.parse = TParser::Parse(f.tokens, f.code);
  ASSERT_TRUE(f.parse.ParseOk);
  EXPECT_EQ(CodeText(f.code), "#2 #3 *");
  EXPECT_EQ(f.channels, (TIntList{2, 3}));
  TLexer::ClearTokens(f.tokens);
  EXPECT_TRUE(f.tokens.empty());
}

// Random texts from the characters formulas are made of: every one compiles
// or fails with a message, and compiled code leaves exactly one value.
TEST(Formula, RandomTextsCompileOrFailCleanly) {
  // Besides formula characters, the alphabet holds a control character, DEL and a UTF-8 lead byte,
  // so lexer errors are reached too.
  const std::string alphabet = "0123456789.#'\"/()=,;<>+-*^ \t\nabfimnpstxIPM\x01\x7f\xc3";
  // A fixed seed makes every run draw the same texts, so a failure can be reproduced.
  std::mt19937 random(20261215);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> shortLength(0, 12);
  std::uniform_int_distribution<int> longLength(0, 300);
  TTerminal store;
  TUPNStack stack;
  int compiled = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    // Every eighth text is up to 300 characters long, the others up to 12.
    for (int n = i % 8 == 0 ? longLength(random) : shortLength(random); n > 0; --n) text += alphabet[pick(random)];
    const CompiledFormula f = Compile(text);
    SCOPED_TRACE(text);
    if (f.lex.LexEmpty) {
      EXPECT_EQ(f.error, "");
    } else if (!f.Ok()) {
      EXPECT_NE(f.error, "");
    } else {
      ++compiled;
      EXPECT_EQ(f.error, "");
      // Code entries are raw pointers to tokens held by f.tokens; each one must point into that
      // list.
      for (const TToken* token : f.code)
        ASSERT_TRUE(std::any_of(f.tokens.begin(), f.tokens.end(), [&](const auto& t) { return t.get() == token; }));
      // The interpreter must have popped everything it pushed, leaving the stack empty.
      TInterpreter::Interpret(f.code, store, stack);
      EXPECT_EQ(stack.Count(), 0);
    }
  }
  // Guards against an alphabet or length range that never yields a compilable formula.
  EXPECT_GT(compiled, 0);
}

}  // namespace
