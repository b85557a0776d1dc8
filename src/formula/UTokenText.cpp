/*
 * Renders tokens and token lists as readable text. TokenText picks the form by the token's kind
 * and takes operator and function names from the shared tables, and the two list functions join
 * these forms with blanks.
 */
#include "formula/UTokenText.h"

#include <charconv>
#include <cmath>

#include "formula/UFormulaTables.h"

namespace {

std::string RealText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char buffer[32];
  // Without a format, to_chars gives the shortest text that reads back to the same value, and 32
  // characters hold any double.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, ec == std::errc() ? end : buffer);
  // Example: 3.0 prints as "3" and becomes "3.0", while 1e+20 already has an exponent and stays as
  // it is.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

// Built by appending: GCC 12 warns falsely about chains of string "+".
std::string Joined(std::string_view a, std::string_view b, std::string_view c) {
  std::string text;
  text.reserve(a.size() + b.size() + c.size());
  text.append(a).append(b).append(c);
  return text;
}

}  // namespace

std::string TokenText(const TToken& token) {
  switch (token.Kind) {
    case TTokenKind::Int:
      return std::to_string(static_cast<const TIntToken&>(token).Value);
    case TTokenKind::Real:
      return RealText(static_cast<const TRealToken&>(token).Value);
    case TTokenKind::String:
      return Joined("'", static_cast<const TStringToken&>(token).Text, "'");
    case TTokenKind::Operator:
      return std::string(OperatorEntry(static_cast<const TOperatorToken&>(token).Id).Name);
    case TTokenKind::Function: {
      const auto& function = static_cast<const TFunctionToken&>(token);
      return Joined(FunctionEntry(function.Id).Name, "/", std::to_string(function.ArgCount));
    }
    case TTokenKind::Channel:
      return Joined("#", std::to_string(static_cast<const TChannelToken&>(token).Channel), "");
  }
  // Reached only for a Kind outside the listed values.
  return {};
}

namespace {
template <class List>
std::string JoinTokens(const List& list) {
  std::string text;
  for (const auto& token : list) {
    if (!text.empty()) text += ' ';
    text += TokenText(*token);
  }
  return text;
}
}  // namespace

std::string CodeText(const TCodeList& code) { return JoinTokens(code); }

std::string TokenListText(const TTokenList& tokens) { return JoinTokens(tokens); }
