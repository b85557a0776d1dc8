/*
 * Converts blocks to and from the lines of the capture text format. AppendCaptureLine writes the
 * time, a tab and the bytes, copying plain runs whole and escaping the rest. ParseCaptureLine
 * reverses this: it checks the time digits and every escape, and it takes back its own append on
 * any fault. WithoutCr strips one trailing CR before a header or a line is compared, so CRLF files
 * read like LF files.
 */
#include "core/CaptureFormat.h"

#include <charconv>
#include <cstring>

#include "core/UiText.h"

namespace {

constexpr std::string_view kStreamHeader = "# Orvana capture 1 stream";
constexpr std::string_view kDatagramHeader = "# Orvana capture 1 datagram";
constexpr char kHexDigits[] = "0123456789ABCDEF";

std::string_view WithoutCr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

bool NeedsEscape(unsigned char c) { return c < 0x20 || c == 0x7F || c == '\\'; }

// Whether any of the eight bytes in word needs an escape: a byte below 0x20,
// 0x7F or a backslash (the exact "has a byte less than" and "has a zero byte"
// tests on a word).
bool AnyNeedsEscape(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighs = 0x8080808080808080;
  // XOR with a repeated byte turns each byte equal to it into zero. The zero-byte test on del and
  // backslash then finds 0x7F and backslash, while the first term finds bytes below 0x20.
  const std::uint64_t del = word ^ (kOnes * 0x7F);
  const std::uint64_t backslash = word ^ (kOnes * '\\');
  return (((word - kOnes * 0x20) & ~word) | ((del - kOnes) & ~del) | ((backslash - kOnes) & ~backslash)) & kHighs;
}

// How many bytes from data on need no escape.
std::size_t PlainRun(const unsigned char* data, std::size_t size) {
  std::size_t i = 0;
  // A flagged word, or fewer than eight bytes left, hands over to the byte loop. That loop stops
  // at the exact first byte that needs an escape, so the count never includes one.
  for (std::uint64_t word; i + 8 <= size; i += 8) {
    std::memcpy(&word, data + i, 8);
    if (AnyNeedsEscape(word)) break;
  }
  while (i < size && !NeedsEscape(data[i])) ++i;
  return i;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string_view CaptureHeader(TCaptureKind kind) {
  return kind == TCaptureKind::Stream ? kStreamHeader : kDatagramHeader;
}

std::optional<TCaptureKind> ParseCaptureHeader(std::string_view line) {
  line = WithoutCr(line);
  if (line == kStreamHeader) return TCaptureKind::Stream;
  if (line == kDatagramHeader) return TCaptureKind::Datagram;
  return std::nullopt;
}

void AppendCaptureLine(std::string& out, std::int64_t micros, const char* data, std::size_t size) {
  const std::size_t start = out.size();
  // The line is sized for its worst case first and cut back at the end. For 3 bytes,
  // CaptureLineBound gives 4 × 3 + 22 = 34: twenty for the time, one for the tab, one for the LF
  // and four per "\xHH".
  out.resize(start + CaptureLineBound(size));
  char* o = out.data() + start;
  // Twenty characters hold any int64, including "-9223372036854775808".
  o = std::to_chars(o, o + 20, micros).ptr;
  *o++ = '\t';
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    // Runs that need no escape are copied whole.
    const std::size_t run = PlainRun(bytes + i, size - i);
    std::memcpy(o, bytes + i, run);
    o += run;
    // After the run, i points at the byte to escape, and the loop's own ++i then steps past it.
    i += run;
    if (i == size) break;
    const unsigned char c = bytes[i];
    if (c == '\\') {
      *o++ = '\\';
      *o++ = '\\';
    } else {
      *o++ = '\\';
      *o++ = 'x';
      *o++ = kHexDigits[c >> 4];
      *o++ = kHexDigits[c & 0x0F];
    }
  }
  *o++ = '\n';
  out.resize(static_cast<std::size_t>(o - out.data()));
}

TCaptureLine ParseCaptureLine(std::string_view line, std::int64_t& micros, std::string& out, std::string& reason) {
  line = WithoutCr(line);
  if (line.empty() || line.front() == '#') return TCaptureLine::Skip;
  std::size_t digits = 0;
  while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
  if (digits == 0) {
    reason = UiText::Translate("CaptureFormat", QT_TRANSLATE_NOOP("CaptureFormat", "keine Zeit am Zeilenanfang"));
    return TCaptureLine::Malformed;
  }
  // Eighteen digits always fit an int64, so from_chars below cannot overflow.
  if (digits > kMaxCaptureTimeDigits) {
    reason = UiText::Translate("CaptureFormat", QT_TRANSLATE_NOOP("CaptureFormat", "Zeit zu groß"));
    return TCaptureLine::Malformed;
  }
  // A time with nothing after it, or followed by any character other than a tab, is malformed.
  if (digits == line.size() || line[digits] != '\t') {
    reason = UiText::Translate("CaptureFormat", QT_TRANSLATE_NOOP("CaptureFormat", "kein Tabulator nach der Zeit"));
    return TCaptureLine::Malformed;
  }
  std::from_chars(line.data(), line.data() + digits, micros);

  const std::size_t start = out.size();
  // Escapes only shrink, so the text after the tab bounds the output. The final resize trims to
  // what was written.
  out.resize(start + line.size() - digits - 1);
  char* o = out.data() + start;
  for (std::size_t i = digits + 1; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c != '\\') {
      if (NeedsEscape(c)) {
        out.resize(start);
        reason =
            UiText::Translate("CaptureFormat", QT_TRANSLATE_NOOP("CaptureFormat", "Steuerzeichen ohne Maskierung"));
        return TCaptureLine::Malformed;
      }
      *o++ = static_cast<char>(c);
      continue;
    }
    // "\\" yields one backslash, and i skips its second character.
    if (i + 1 < line.size() && line[i + 1] == '\\') {
      *o++ = '\\';
      ++i;
      continue;
    }
    // i + 3 < size keeps line[i + 3] readable. Both cases of hex digit are accepted. For example,
    // "\x0D" gives 0 × 16 + 13 = 13, and i then moves 3 plus the loop's 1.
    const int high = i + 3 < line.size() && line[i + 1] == 'x' ? HexValue(line[i + 2]) : -1;
    const int low = high >= 0 ? HexValue(line[i + 3]) : -1;
    if (low < 0) {
      out.resize(start);
      reason = UiText::Translate("CaptureFormat", QT_TRANSLATE_NOOP("CaptureFormat", "ungültige Maskierung nach \\"));
      return TCaptureLine::Malformed;
    }
    *o++ = static_cast<char>(high * 16 + low);
    i += 3;
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return TCaptureLine::Block;
}
