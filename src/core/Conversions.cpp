#include "core/Conversions.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace {

std::atomic<char> gDecimalSeparator{','};

constexpr std::size_t kMaxNumberText = 64;

// A double carries at most 17 significant digits; zeros padded beyond this
// many places say nothing and would let a wild setting grow a text without end.
constexpr long kMaxPaddedDecimals = 30;

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) noexcept { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Checks the grammar of a decimal floating-point text in which "." is the only
// decimal mark: [blanks] [sign] digits [. digits] [(e|E) [sign] digits], with at
// least one mantissa digit. Returns the position where the number starts after
// blanks and a "+" sign (std::from_chars takes neither), or npos.
std::size_t CheckFloatGrammar(std::string_view s) noexcept {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  std::size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '+') start = i + 1;
    ++i;
  }
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) {
    ++i;
    ++digits;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      ++i;
      ++digits;
    }
  }
  if (digits == 0) return std::string_view::npos;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) {
      ++i;
      ++expDigits;
    }
    if (expDigits == 0) return std::string_view::npos;
  }
  if (i != s.size()) return std::string_view::npos;
  return start;
}

// The common short number ("12,3", "-7.25", "1400") straight from its
// digits: up to 15 digits make an exact integer mantissa and a power of ten up
// to 1E15 is exact too, so one division rounds exactly as a full conversion
// does. Reports false for everything else (an exponent, more digits, any other
// character), which then takes the full path.
bool ShortDecimal(std::string_view s, double& value) noexcept {
  static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  constexpr std::ptrdiff_t kMaxDigits = 15;
  const char* p = s.data();
  const char* const end = p + s.size();
  while (p < end && *p == ' ') ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // More than 19 digits wrap the mantissa; such texts are refused below
  // before it is used.
  std::uint64_t mantissa = 0;
  const char* const integer = p;
  while (p < end && IsDigit(*p)) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p++ - '0');
  std::ptrdiff_t digits = p - integer;
  std::ptrdiff_t decimals = 0;
  if (p < end && (*p == '.' || *p == ',')) {
    const char* const fraction = ++p;
    while (p < end && IsDigit(*p)) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p++ - '0');
    decimals = p - fraction;
    digits += decimals;
  }
  if (p != end || digits == 0 || digits > kMaxDigits) return false;
  const double magnitude = static_cast<double>(mantissa) / kPow10[decimals];
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

void SetDecimalSeparator(char separator) noexcept {
  gDecimalSeparator.store(separator == '.' ? '.' : ',', std::memory_order_relaxed);
}

char DecimalSeparator() noexcept { return gDecimalSeparator.load(std::memory_order_relaxed); }

std::int32_t StrToIntStrict(std::string_view text, bool& ok) noexcept {
  ok = false;
  if (text.empty()) return 0;
  std::int64_t value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return 0;
    value = value * 10 + (c - '0');
    if (value > std::numeric_limits<std::int32_t>::max()) return 0;
  }
  ok = true;
  return static_cast<std::int32_t>(value);
}

double StrToFloatAny(std::string_view text, bool& ok) noexcept {
  ok = false;
  if (double value; ShortDecimal(text, value)) {
    ok = true;
    return value;
  }
  // Every "." and "," becomes the locale's separator before the locale's
  // conversion runs; that is the same as making both "." and parsing with ".".
  char buffer[kMaxNumberText];
  if (text.size() >= sizeof buffer) {
    // Longer texts are valid only if they are long digit runs; they still go
    // through the same grammar, just without the stack copy.
    std::string copy(text);
    for (char& c : copy)
      if (c == ',') c = '.';
    std::size_t start = CheckFloatGrammar(copy);
    if (start == std::string_view::npos) return 0.0;
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(copy.data() + start, copy.data() + copy.size(), value);
    if (ec != std::errc() || ptr != copy.data() + copy.size()) return 0.0;
    ok = true;
    return value;
  }
  std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) buffer[i] = text[i] == ',' ? '.' : text[i];
  std::string_view s(buffer, n);
  std::size_t start = CheckFloatGrammar(s);
  if (start == std::string_view::npos) return 0.0;
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(buffer + start, buffer + n, value);
  if (ec != std::errc() || ptr != buffer + n) return 0.0;
  ok = true;
  return value;
}

std::size_t NumberTextTo(char* out, std::size_t size, double value) noexcept {
  const char* special = std::isnan(value) ? "NaN" : std::isinf(value) ? (value > 0 ? "Inf" : "-Inf") : nullptr;
  if (special != nullptr) {
    const std::size_t n = std::strlen(special);
    if (n > size) return 0;
    std::memcpy(out, special, n);
    return n;
  }
  char buffer[kMaxNumberText];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  if (ec != std::errc()) return 0;
  // to_chars writes "1.5e-07" / "1e+20"; the program writes "1,5E-7" / "1E20".
  // The result is never longer than to_chars' text.
  if (static_cast<std::size_t>(end - buffer) > size) return 0;
  char* o = out;
  const char separator = DecimalSeparator();
  for (const char* p = buffer; p < end; ++p) {
    if (*p == 'e') {
      *o++ = 'E';
      ++p;
      if (p < end && *p == '-') *o++ = '-';
      if (p < end && (*p == '-' || *p == '+')) ++p;
      while (p + 1 < end && *p == '0') ++p;
      while (p < end) *o++ = *p++;
      break;
    }
    *o++ = (*p == '.' || *p == ',') ? separator : *p;
  }
  return static_cast<std::size_t>(o - out);
}

std::string NumberText(double value, bool& ok) {
  char buffer[kMaxNumberText];
  const std::size_t n = NumberTextTo(buffer, sizeof buffer, value);
  ok = n > 0;
  return std::string(buffer, n);
}

std::string NumberText(double value) {
  bool ok = false;
  return NumberText(value, ok);
}

std::int32_t StrToIntSafe(std::string_view text, bool& ok) noexcept {
  ok = false;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= text.size()) return 0;
  std::uint64_t value = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (base == 10 ? !IsDigit(c) : !IsHexDigit(c)) return 0;
    int digit = IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    if (value > 0xFFFFFFFFull) return 0;
  }
  std::int64_t result;
  if (base == 16) {
    // Hexadecimal is a 32-bit pattern: $8000000F stays that colour.
    result = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    if (negative) result = -result;
  } else {
    result = negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
  }
  if (result < std::numeric_limits<std::int32_t>::min() || result > std::numeric_limits<std::int32_t>::max()) return 0;
  ok = true;
  return static_cast<std::int32_t>(result);
}

bool StrToBoolText(std::string_view text, bool& ok) noexcept {
  if (text.starts_with("true")) {
    ok = true;
    return true;
  }
  ok = text.starts_with("false");
  return false;
}

std::string BoolToText(bool value) { return value ? "true" : "false"; }

std::string IntToHexText(std::uint32_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out = "$00000000";
  for (int i = 8; i >= 1; --i) {
    out[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    value >>= 4;
  }
  return out;
}

std::string FormatDecimals(std::string_view text, int decimals, bool fixed) {
  // An exponent stays whole; only the mantissa in front of it is cut or padded,
  // so 1,5E-7 with two places reads 1,50E-7 (fixed) or 1,5E-7.
  std::string_view exponent;
  if (std::size_t e = text.find('E'); e != std::string_view::npos) {
    exponent = text.substr(e);
    text = text.substr(0, e);
  }
  const bool hasDigit = text.find_first_of("0123456789") != std::string_view::npos;
  std::string out(text);
  if (hasDigit) {
    const std::size_t sep = text.find_first_of(",.");
    const long len = static_cast<long>(text.size());
    if (sep != std::string_view::npos) {
      const long p = static_cast<long>(sep) + 1;  // 1-based position of the mark
      if (decimals < len - p) {
        // Negative places cut on into the integer part.
        long keep = decimals > 0 ? p + decimals : p - 1 + decimals;
        out.resize(static_cast<std::size_t>(keep < 0 ? 0 : keep));
      } else if (fixed) {
        long pad = std::min<long>(decimals, kMaxPaddedDecimals) + p - len;
        if (pad > 0) out.append(static_cast<std::size_t>(pad), '0');
      }
    } else if (fixed && decimals > 0) {
      out += DecimalSeparator();
      out.append(static_cast<std::size_t>(std::min<long>(decimals, kMaxPaddedDecimals)), '0');
    }
  }
  out.append(exponent);
  return out;
}

std::string Utf8Left(std::string_view text, std::size_t maxChars) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A byte that does not continue a code point starts a new character.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (chars == maxChars) return std::string(text.substr(0, i));
      ++chars;
    }
  }
  return std::string(text);
}
