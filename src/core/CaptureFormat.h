#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The capture file ("Mitschnitt"): every block a port received, as it was
// received, in a text form other tools can read and write.
//
//   # Orvana capture 1 stream           the first line: version and kind
//   # 2025-03-01 14:02:11 COM5          further lines beginning with "#"
//   1520<TAB>#1F10;#2F                  one line per block: whole microseconds
//   3041<TAB>3,5;\x0D\x0A               since the connection started, TAB, bytes
//
// In the bytes a backslash is written "\\", the bytes 0x00 to 0x1F and 0x7F
// as "\xHH" (two upper-case hex digits), every other byte as it is. Lines end
// with LF; empty lines are ignored. The kind says how the blocks relate:
// "stream" blocks are pieces of one byte stream (a serial line, where a frame
// may span blocks), "datagram" blocks stand alone (UDP, MQTT).
//
// Plain functions on strings: the writer and the reader build on them.

enum class TCaptureKind { Stream, Datagram };

// What every capture's first line begins with; the version and kind follow.
inline constexpr std::string_view kCaptureSignature = "# Orvana capture";

// The first line of a capture of kind, without its LF.
std::string_view CaptureHeader(TCaptureKind kind);
// The kind the first line names; nothing when it is not exactly the first
// line of a capture this program reads. A CR before the LF is tolerated.
std::optional<TCaptureKind> ParseCaptureHeader(std::string_view line);

// Appends the line of one block (LF included) to out.
void AppendCaptureLine(std::string& out, std::int64_t micros, const char* data, std::size_t size);
// The most bytes the line of a block of size bytes can take.
constexpr std::size_t CaptureLineBound(std::size_t size) { return 4 * size + 22; }

// How a line after the first reads.
enum class TCaptureLine {
  Block,      // a block: its time and bytes
  Skip,       // a comment or an empty line
  Malformed,  // neither: the reason says why
};
// A time has at most this many digits (some 31 000 years of microseconds).
inline constexpr std::size_t kMaxCaptureTimeDigits = 18;

// Reads one line after the first, without its LF (a CR before it is
// tolerated). For a block, its time goes to micros and its bytes are appended
// to out; for a malformed line, out keeps its length and reason names the
// fault in German.
TCaptureLine ParseCaptureLine(std::string_view line, std::int64_t& micros, std::string& out, std::string& reason);
