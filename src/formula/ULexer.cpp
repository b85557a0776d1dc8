/*
 * Turns a formula text into tokens in one left-to-right pass. Tokenise trims the end of the text,
 * then a TLexRun repeatedly skips blanks and reads one token, choosing the reader by the first
 * character: a digit starts a number, "#" starts a channel, a quote starts a string, and anything
 * else is tried against the operator table and then the function table. Each reader appends its
 * token to the caller's list and advances the shared position FPos, and channel numbers also go to
 * the channel list. The first reader that fails reports its 1-based column and ends the pass, and
 * both tables must be filled before any call.
 */
#include "formula/ULexer.h"

#include <charconv>
#include <exception>
#include <string>
#include <system_error>

#include "core/Conversions.h"
#include "core/DebugLog.h"
#include "core/TTerminal.h"
#include "formula/UFormulaTables.h"
#include "formula/UReportError.h"

namespace {

constexpr std::string_view kIncompleteChannel = "Lexer: Unclassifiable statement, Incomplete Source identifier, ";
constexpr std::string_view kChannelTooHigh = "Lexer: Highest allowed Channel number #999";
constexpr std::string_view kStringNotEnded = "Lexer: Character string started but not ended, ";
constexpr std::string_view kUnclassifiable = "Lexer: Unclassifiable statement, ";
constexpr std::string_view kInvalidNumber = "Lexer: Invalid number, ";
constexpr std::string_view kOutOfMemory = "Lexer: Out of memory, ";

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }
bool IsQuote(char c) noexcept { return c == '\'' || c == '"'; }
// Only A to Z are folded, whatever the locale, so every other byte must match the table exactly.
char LowerAZ(char c) noexcept { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// One pass over one text. Positions are 0-based here and 1-based in reports.
class TLexRun {
 public:
  // The run keeps references to the caller's two lists and a view of the trimmed text, so all
  // three must outlive it.
  TLexRun(std::string_view text, TTokenList& tokens, TIntList& channels) noexcept
      : FText(text), FTokens(tokens), FChannels(channels) {}

  // Reads the token that starts at FPos and moves FPos past it.
  bool ReadToken() {
    // Called only after SkipBlanks returned true, so FPos is inside the text.
    const char c = FText[FPos];
    if (IsDigit(c)) return ReadNumber();
    if (c == '#') return ReadChannel();
    if (IsQuote(c)) return ReadString();
    if (ReadOperator() || ReadFunction()) return true;
    DebugLog("Fehler");
    return Fail(kUnclassifiable, FPos);
  }

  // Skips only spaces and tabs and returns whether a token remains. Other whitespace between
  // tokens, such as a newline, is not skipped and fails later as unclassifiable.
  bool SkipBlanks() noexcept {
    while (FPos < FText.size() && (FText[FPos] == ' ' || FText[FPos] == '\t')) ++FPos;
    return FPos < FText.size();
  }

 private:
  // Always returns false, so a reader can return Fail(...) directly. The 0-based pos becomes the
  // 1-based column in the report.
  bool Fail(std::string_view message, std::size_t pos) noexcept {
    ReportError(FText, message, static_cast<int>(pos) + 1, TErrorStage::Compile);
    return false;
  }

  // Returns the first index at or after from that is not a digit (or a point, when allowed), which
  // is from itself when nothing matches.
  std::size_t RunEnd(std::size_t from, bool allowPoint) const noexcept {
    while (from < FText.size() && (IsDigit(FText[from]) || (allowPoint && FText[from] == '.'))) ++from;
    return from;
  }

  // Digits and points. Without a point an integer that fits 32 bits; with one a
  // real with "." as the decimal point, whatever the user's locale says.
  bool ReadNumber() {
    // The run takes in every point, so 1.2.3 is read whole and rejected below rather than split
    // into two numbers.
    const std::size_t end = RunEnd(FPos, true);
    const std::string_view run = FText.substr(FPos, end - FPos);
    const std::size_t point = run.find('.');
    if (point == std::string_view::npos) {
      bool ok = false;
      const std::int32_t value = StrToIntStrict(run, ok);
      if (!ok) return Fail(kInvalidNumber, FPos);
      DebugLog("Integer ", value);
      FTokens.push_back(std::make_unique<TIntToken>(value));
    } else {
      if (run.find('.', point + 1) != std::string_view::npos) return Fail(kInvalidNumber, FPos);
      double value = 0.0;
      // from_chars ignores the locale, and the end check requires the whole run to be consumed.
      const auto [ptr, ec] = std::from_chars(run.data(), run.data() + run.size(), value, std::chars_format::fixed);
      if (ec != std::errc() || ptr != run.data() + run.size()) return Fail(kInvalidNumber, FPos);
      DebugLog("Float ", value);
      FTokens.push_back(std::make_unique<TRealToken>(value));
    }
    // FPos moves only on success, so a reported column is always the start of the number.
    FPos = end;
    return true;
  }

  // "#" and one or more digits, leading zeros allowed.
  bool ReadChannel() {
    // A "#" at the end of the text or before a non-digit, as in #a, fails as incomplete.
    const std::size_t first = FPos + 1;
    if (first >= FText.size() || !IsDigit(FText[first])) {
      DebugLog("Fehler");
      return Fail(kIncompleteChannel, FPos);
    }
    const std::size_t end = RunEnd(first, false);
    bool ok = false;
    const std::int32_t channel = StrToIntStrict(FText.substr(first, end - first), ok);
    // A digit run beyond 32 bits names a channel beyond 999 as well.
    if (!ok) {
      DebugLog("Fehler");
      return Fail(kChannelTooHigh, FPos);
    }
    DebugLog("Channel ", channel);
    // The token is appended before the range check, so for #1000 it stays in the token list while
    // the channel list does not receive it.
    FTokens.push_back(std::make_unique<TChannelToken>(channel));
    if (channel >= TTerminal::kChannelCount) {
      DebugLog("Fehler");
      return Fail(kChannelTooHigh, FPos);
    }
    // Every accepted reference is recorded, duplicates included: #3+#3 gives the channel list 3,
    // 3.
    FChannels.push_back(channel);
    FPos = end;
    return true;
  }

  // Ends at the next apostrophe or double quote, whichever opened it; a quote
  // directly after a slash is taken into the text in place of the slash.
  bool ReadString() {
    std::string text;
    std::size_t i = FPos + 1;
    for (; i < FText.size(); ++i) {
      const char c = FText[i];
      // Either quote character ends the string here, whichever kind opened it.
      if (IsQuote(c)) {
        // The test i > FPos + 1 means the slash lies inside the string and is already the last
        // character of text, so it can be replaced. Example: 'a/'b' yields a'b.
        if (i > FPos + 1 && FText[i - 1] == '/') {
          text.back() = c;
          continue;
        }
        break;
      }
      text += c;
    }
    // Reaching the end without a closing quote reports the column of the opening quote.
    if (i >= FText.size()) return Fail(kStringNotEnded, FPos);
    DebugLog("String ", text);
    FTokens.push_back(std::make_unique<TStringToken>(std::move(text)));
    FPos = i + 1;
    return true;
  }

  bool ReadOperator() {
    const std::string_view rest = FText.substr(FPos);
    // The first entry whose symbol starts the rest wins, so a longer symbol must come before any
    // symbol that is its prefix: == before =, /= before /, <= before <, >= before >.
    for (const TOperatorEntry& entry : OperatorTable) {
      // The table is filled from the front, so the first zero Id ends its used part.
      if (entry.Id == 0) break;
      if (entry.Name.empty() || !rest.starts_with(entry.Name)) continue;
      DebugLog("Operator ", entry.Name);
      FTokens.push_back(std::make_unique<TOperatorToken>(entry.Id, entry.Routine));
      FPos += entry.Name.size();
      return true;
    }
    return false;
  }

  // Case-insensitive for A to Z; no separator needed after the name.
  bool ReadFunction() {
    for (const TFunctionEntry& entry : FunctionTable) {
      if (entry.Id == 0) break;
      // The length check keeps the comparison inside the text.
      if (entry.Name.empty() || FText.size() - FPos < entry.Name.size()) continue;
      bool match = true;
      // Only the text is lowered and the table names are compared as stored. Because no separator
      // is needed, pi2 reads as pi followed by the number 2.
      for (std::size_t k = 0; k < entry.Name.size() && match; ++k) match = LowerAZ(FText[FPos + k]) == entry.Name[k];
      if (!match) continue;
      DebugLog("Function ", entry.Name);
      FTokens.push_back(std::make_unique<TFunctionToken>(entry.Id, entry.Routine));
      FPos += entry.Name.size();
      return true;
    }
    return false;
  }

  std::string_view FText;
  TTokenList& FTokens;
  TIntList& FChannels;
  std::size_t FPos = 0;
};

}  // namespace

TLexResult TLexer::Tokenise(std::string_view sourceText, TTokenList& tokenList, TIntList& channelList) noexcept {
  TLexResult result;
  ClearCompileError();
  ClearTokens(tokenList);
  channelList.clear();
  DebugLog("## Tokenise ", sourceText);

  std::string_view text = sourceText;
  while (!text.empty() && static_cast<unsigned char>(text.back()) < 33) text.remove_suffix(1);
  if (text.empty()) {
    // An empty text sets LexEmpty but leaves LexOk false.
    result.LexEmpty = true;
    return result;
  }

  try {
    TLexRun run(text, tokenList, channelList);
    while (run.SkipBlanks()) {
      // Stops at the first failing token, whose error has already been reported.
      if (!run.ReadToken()) return result;
    }
  } catch (const std::exception&) {
    // Only an allocation can fail; the formula stays uncompiled.
    ReportError(text, kOutOfMemory, 1, TErrorStage::Compile);
    return result;
  }
  result.LexOk = true;
  DebugLog("## End Tokenise");
  return result;
}

void TLexer::ClearTokens(TTokenList& tokenList) noexcept {
  while (!tokenList.empty()) tokenList.pop_back();
}
