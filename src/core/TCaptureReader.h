#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "core/CaptureFormat.h"

// A line of a capture that was skipped: its number (the first line is 1) and
// the fault in German.
struct TCaptureProblem {
  std::uint64_t Line = 0;
  std::string Reason;
};

// Reads a capture file block by block, in pieces of kReadChunk bytes, so a
// capture of any length is read in bounded memory. Open refuses a file that
// is not a capture (its first line names no kind this program reads) with a
// German message, and never waits: a pipe or a device is refused without
// being read. A malformed line is skipped and handed to the problem handler
// with its number; so is a line longer than kMaxLine.
//
// One thread at a time.
class TCaptureReader {
 public:
  using TProblemHandler = std::function<void(const TCaptureProblem&)>;

  static constexpr std::size_t kReadChunk = std::size_t{1} << 20;
  // The longest block the capture writer writes, escaped throughout, with its
  // time: longer lines are no block of ours.
  static constexpr std::size_t kMaxLine = CaptureLineBound(std::size_t{1} << 20);

  TCaptureReader() = default;
  ~TCaptureReader() { Close(); }
  TCaptureReader(const TCaptureReader&) = delete;
  TCaptureReader& operator=(const TCaptureReader&) = delete;

  // Opens the capture at path and reads its first line. False with the reason
  // in Error() (and the system's error number in ErrorCode(), 0 when the file
  // was read but is no capture).
  bool Open(const std::string& path);
  // Reads a capture held in memory, named name in messages.
  bool OpenText(std::string text, const std::string& name);
  void Close();

  // The next block: its time and its bytes, appended to out. False at the end
  // of the file, and after a read failure (Failed(), the reason in Error()).
  bool Next(std::int64_t& micros, std::string& out);
  // Goes back to the first block; false when the file cannot be read again.
  bool Rewind();
  // Opens path again and goes on after the last block read: after a read
  // failure, when the file can be read again.
  bool Reopen();

  void SetProblemHandler(TProblemHandler handler) { FProblems = std::move(handler); }

  TCaptureKind Kind() const noexcept { return FKind; }
  bool Failed() const noexcept { return FFailed; }
  const std::string& Error() const noexcept { return FError; }
  int ErrorCode() const noexcept { return FErrorCode; }
  // Bytes of the file taken as whole lines so far, and the file's size when
  // it was opened (a file that grows meanwhile reads on beyond it).
  std::uint64_t Offset() const noexcept { return FOffset; }
  std::uint64_t Size() const noexcept { return FSize; }
  // Number of the last line read, and the lines skipped as malformed.
  std::uint64_t LineNo() const noexcept { return FLineNo; }
  std::uint64_t SkippedLines() const noexcept { return FSkipped; }

 private:
  void ResetState();
  bool OpenFile(const std::string& path);
  bool Fail(const std::string& message, int code);
  // Fail with why the file could not be read again (errno).
  bool FailReread();
  // Reads the next line (without its LF) into line; false at the end.
  bool NextLine(std::string_view& line);
  // More bytes behind those not yet taken; false at the end or on failure.
  bool Refill();
  bool ReadHeader();
  void Problem(const std::string& reason);

  int FFd = -1;
  std::string FPath;    // empty for a capture in memory
  std::string FName;    // as messages name it
  std::string FText;    // a capture in memory
  std::string FBuffer;  // bytes read; [FPos, FBuffer.size()) not yet taken
  std::size_t FPos = 0;
  bool FEnd = false;       // nothing more to read
  bool FSkipping = false;  // inside an overlong line, until its LF
  TCaptureKind FKind = TCaptureKind::Stream;
  bool FFailed = false;
  std::string FError;
  int FErrorCode = 0;
  std::uint64_t FOffset = 0;
  std::uint64_t FReadOffset = 0;  // bytes read from the file so far
  std::uint64_t FSize = 0;
  std::uint64_t FLineNo = 0;
  std::uint64_t FSkipped = 0;
  std::uint64_t FFirstBlockOffset = 0;
  std::string FScratch;
  TProblemHandler FProblems;
};
