/*
 * Reads a capture from a regular file or from text in memory through one buffer: Refill appends up
 * to kReadChunk bytes, NextLine takes whole lines from it, ReadHeader checks the first line and
 * sets the kind, and Next turns lines into blocks with ParseCaptureLine. Every failure goes
 * through Fail, which sets FFailed, the message and the errno; after that Refill and Next return
 * false until Reopen clears the failure. FOffset counts bytes of whole lines taken and FReadOffset
 * bytes read, so Rewind and Reopen can seek to a line start. Open or OpenText comes first; Rewind
 * goes back to the line after the header.
 */
#include "core/TCaptureReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/UiText.h"

namespace {

constexpr const char* kScope = "TCaptureReader";

// The first line of a capture is short; a file whose first LF comes later is
// no capture.
constexpr std::size_t kMaxHeaderLine = 256;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

}  // namespace

// Setting FFd to -1 keeps a second Close or the destructor from closing the descriptor again.
void TCaptureReader::Close() {
  if (FFd >= 0) ::close(FFd);
  FFd = -1;
}

// errno is copied first, since building the message may change it.
bool TCaptureReader::FailReread() {
  const int code = errno;
  return Fail(UiText::Translate(
                  kScope, QT_TRANSLATE_NOOP("TCaptureReader", "Mitschnitt „%1“ kann nicht erneut gelesen werden: %2"),
                  {FName, std::strerror(code)}),
              code);
}

// Always false, so callers can write return Fail(...).
bool TCaptureReader::Fail(const std::string& message, int code) {
  FFailed = true;
  FError = message;
  FErrorCode = code;
  return false;
}

bool TCaptureReader::OpenFile(const std::string& path) {
  // Any descriptor from an earlier open is dropped first.
  Close();
  // Opened without waiting: a pipe without a writer would block an ordinary
  // open, and only a regular file is read anyway.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int code = errno;
    return Fail(
        UiText::Translate(kScope, QT_TRANSLATE_NOOP("TCaptureReader", "Mitschnitt „%1“ kann nicht geöffnet werden: %2"),
                          {FName, std::strerror(code)}),
        code);
  }
  struct stat info {};
  // fstat on the descriptor checks the file that was actually opened; code 0 marks a refusal
  // without a system error.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return Fail(
        UiText::Translate(kScope, QT_TRANSLATE_NOOP("TCaptureReader", "Mitschnitt „%1“ ist keine gewöhnliche Datei."),
                          {FName}),
        0);
  }
  FFd = fd;
  // The size at open only; a growing file is read past it.
  FSize = static_cast<std::uint64_t>(info.st_size);
  return true;
}

void TCaptureReader::ResetState() {
  Close();
  FPath.clear();
  FText.clear();
  FBuffer.clear();
  FPos = 0;
  FEnd = false;
  FSkipping = false;
  FKind = TCaptureKind::Stream;
  FFailed = false;
  FError.clear();
  FErrorCode = 0;
  FOffset = FReadOffset = FSize = FLineNo = FSkipped = FFirstBlockOffset = 0;
}

bool TCaptureReader::Open(const std::string& path) {
  ResetState();
  // FPath is kept so Reopen can open the file again; messages name the file by its path.
  FPath = path;
  FName = path;
  return OpenFile(path) && ReadHeader();
}

bool TCaptureReader::OpenText(std::string text, const std::string& name) {
  // FPath stays empty, which makes Refill take bytes from FText instead of a descriptor.
  ResetState();
  FName = name;
  FText = std::move(text);
  FSize = FText.size();
  return ReadHeader();
}

bool TCaptureReader::ReadHeader() {
  // Reads until the first LF, more than kMaxHeaderLine buffered bytes, or the end; Refill
  // returning false without a failure has set FEnd, which ends the loop.
  while (FBuffer.find('\n') == std::string::npos && FBuffer.size() <= kMaxHeaderLine && !FEnd)
    if (!Refill() && FFailed) return false;
  std::string_view first(FBuffer);
  const std::size_t lf = first.find('\n');
  first = first.substr(0, lf);
  // taken counts the LF and, since the mark is removed afterwards, also the mark's bytes, so
  // reading starts right after the header line.
  std::size_t taken = lf == std::string_view::npos ? first.size() : lf + 1;
  if (first.starts_with(kUtf8Mark)) first.remove_prefix(kUtf8Mark.size());
  const auto kind = first.size() <= kMaxHeaderLine ? ParseCaptureHeader(first) : std::nullopt;
  if (!kind) {
    const std::initializer_list<std::string_view> args{FName, CaptureHeader(TCaptureKind::Stream),
                                                       CaptureHeader(TCaptureKind::Datagram)};
    // Text starting with kCaptureSignature is a capture of an unknown kind and gets its own
    // message.
    if (first.starts_with(kCaptureSignature))
      return Fail(UiText::Translate(kScope,
                                    QT_TRANSLATE_NOOP("TCaptureReader",
                                                      "Mitschnitt „%1“ hat ein unbekanntes Format (erwartet "
                                                      "wird die erste Zeile „%2“ oder „%3“)."),
                                    args),
                  0);
    return Fail(UiText::Translate(kScope,
                                  QT_TRANSLATE_NOOP("TCaptureReader",
                                                    "„%1“ ist kein Orvana-Mitschnitt (erwartet wird die "
                                                    "erste Zeile „%2“ oder „%3“)."),
                                  args),
                0);
  }
  FKind = *kind;
  FPos = taken;
  FOffset = taken;
  FFirstBlockOffset = taken;
  FLineNo = 1;
  return true;
}

bool TCaptureReader::Refill() {
  if (FEnd || FFailed) return false;
  // Taken bytes are dropped first, so the buffer holds only untaken bytes; a line view from
  // NextLine is no longer valid after this.
  if (FPos > 0) {
    FBuffer.erase(0, FPos);
    FPos = 0;
  }
  const std::size_t before = FBuffer.size();
  if (FFd < 0 && FPath.empty()) {
    // The inner min keeps the count at 0 rather than wrapping when FReadOffset has passed the
    // text's end.
    const std::size_t n =
        std::min<std::size_t>(kReadChunk, FText.size() - std::min<std::size_t>(FReadOffset, FText.size()));
    FBuffer.append(FText, static_cast<std::size_t>(FReadOffset), n);
    FReadOffset += n;
    if (n == 0) FEnd = true;
    return n > 0;
  }
  // A file capture whose descriptor is closed, for example after Close or a failed Reopen.
  if (FFd < 0)
    return Fail(
        UiText::Translate(kScope, QT_TRANSLATE_NOOP("TCaptureReader", "Mitschnitt „%1“ ist nicht geöffnet."), {FName}),
        EBADF);
  // Grows to a full chunk for read, then shrinks to what arrived.
  FBuffer.resize(before + kReadChunk);
  ssize_t n;
  do {
    n = ::read(FFd, FBuffer.data() + before, kReadChunk);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    const int code = errno;
    FBuffer.resize(before);
    return Fail(
        UiText::Translate(kScope, QT_TRANSLATE_NOOP("TCaptureReader", "Mitschnitt „%1“ kann nicht gelesen werden: %2"),
                          {FName, std::strerror(code)}),
        code);
  }
  FBuffer.resize(before + static_cast<std::size_t>(n));
  FReadOffset += static_cast<std::uint64_t>(n);
  // Zero bytes is the end of the file; Reopen clears FEnd, so a file that grows can be read on.
  if (n == 0) FEnd = true;
  return n > 0;
}

void TCaptureReader::Problem(const std::string& reason) {
  ++FSkipped;
  // FLineNo is the number of the line being skipped.
  if (FProblems) FProblems(TCaptureProblem{FLineNo, reason});
}

bool TCaptureReader::NextLine(std::string_view& line) {
  for (;;) {
    const std::size_t size = FBuffer.size();
    const void* found = FPos < size ? std::memchr(FBuffer.data() + FPos, '\n', size - FPos) : nullptr;
    if (found != nullptr) {
      const auto lf = static_cast<std::size_t>(static_cast<const char*>(found) - FBuffer.data());
      const std::size_t start = FPos;
      // FOffset advances by the line and its LF, only for lines taken whole.
      FOffset += lf + 1 - start;
      FPos = lf + 1;
      if (FSkipping) {
        FSkipping = false;  // the end of the overlong line, reported already
        continue;
      }
      ++FLineNo;
      // A line over kMaxLine is skipped even when it is entirely in the buffer.
      if (lf - start > kMaxLine) {
        Problem(UiText::Translate(kScope, QT_TRANSLATE_NOOP("TCaptureReader", "Zeile zu lang")));
        continue;
      }
      line = std::string_view(FBuffer.data() + start, lf - start);
      return true;
    }
    // Without an LF and with more than kMaxLine untaken bytes the line is already too long: it is
    // reported now and its bytes are discarded as they arrive, so the buffer never has to hold it
    // whole.
    if (!FSkipping && size - FPos > kMaxLine) {
      ++FLineNo;
      Problem(UiText::Translate(kScope, QT_TRANSLATE_NOOP("TCaptureReader", "Zeile zu lang")));
      FSkipping = true;
    }
    if (FSkipping) {
      FOffset += size - FPos;
      FPos = size;
    }
    // On a failure a partial last line stays untaken and FOffset stops before it, so Reopen reads
    // it again from its start.
    if (FEnd || FFailed) {
      if (FSkipping || FPos == size || FFailed) return false;
      // The last line without its LF.
      ++FLineNo;
      line = std::string_view(FBuffer.data() + FPos, size - FPos);
      FOffset += size - FPos;
      FPos = size;
      return true;
    }
    // The result is not needed: the loop checks FEnd and FFailed itself.
    Refill();
  }
}

bool TCaptureReader::Next(std::int64_t& micros, std::string& out) {
  std::string_view line;
  while (NextLine(line)) {
    // Skip lines pass without a report; malformed ones are counted and reported with the reason
    // ParseCaptureLine left in FScratch.
    switch (ParseCaptureLine(line, micros, out, FScratch)) {
      case TCaptureLine::Block:
        return true;
      case TCaptureLine::Skip:
        break;
      case TCaptureLine::Malformed:
        Problem(FScratch);
        break;
    }
  }
  return false;
}

bool TCaptureReader::Rewind() {
  if (FFailed) return false;
  // A capture in memory needs no seek: resetting FReadOffset makes Refill take FText from there.
  if (FFd >= 0 && ::lseek(FFd, static_cast<off_t>(FFirstBlockOffset), SEEK_SET) < 0) return FailReread();
  FBuffer.clear();
  FPos = 0;
  FEnd = false;
  FSkipping = false;
  FOffset = FFirstBlockOffset;
  FReadOffset = FFirstBlockOffset;
  // Back on the header line, so the next line read is numbered 2.
  FLineNo = 1;
  return true;
}

bool TCaptureReader::Reopen() {
  // A capture in memory cannot be opened again; the result tells whether it can go on.
  if (FPath.empty()) return !FFailed;
  FFailed = false;
  FError.clear();
  FErrorCode = 0;
  const std::uint64_t size = FSize;
  if (!OpenFile(FPath)) return false;
  // The larger size is kept, so the progress fraction does not move back.
  FSize = std::max(FSize, size);
  // FOffset is the first byte after the last whole line, so a line cut by the failure is read
  // again whole.
  if (::lseek(FFd, static_cast<off_t>(FOffset), SEEK_SET) < 0) return FailReread();
  FBuffer.clear();
  FPos = 0;
  FEnd = false;
  FReadOffset = FOffset;
  return true;
}
