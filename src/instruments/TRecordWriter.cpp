#include "instruments/TRecordWriter.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Conversions.h"

namespace {

std::string SystemError(int code) { return std::strerror(code); }

}  // namespace

std::size_t TRecordWriter::FormatLine(char* out, const TFormat& format, std::int64_t lineNo, const TRecSample& sample) {
  char* o = out;
  const char field = format.Csv ? ';' : ' ';
  if (format.Ordinal) {
    o = std::to_chars(o, o + 24, lineNo).ptr;
    *o++ = field;
  }
  if (format.Timestamp) {
    // Seconds with exactly two decimals, rounded to the nearest hundredth in
    // integer arithmetic (no binary fraction can round the wrong way).
    std::int64_t ms = sample.Time;
    if (ms < 0) {
      *o++ = '-';
      ms = -ms;
    }
    const std::int64_t hundredths = (ms + 5) / 10;
    o = std::to_chars(o, o + 24, hundredths / 100).ptr;
    *o++ = DecimalSeparator();
    *o++ = static_cast<char>('0' + hundredths % 100 / 10);
    *o++ = static_cast<char>('0' + hundredths % 10);
    *o++ = field;
  }
  o += NumberTextTo(o, 32, sample.Value);
  if (format.Csv) *o++ = ';';
  *o++ = '\r';
  *o++ = '\n';
  return static_cast<std::size_t>(o - out);
}

void TRecordWriter::Start(const std::string& path, bool append, const std::string& header, TFormat format,
                          std::int64_t lastLineNo) {
  Stop();
  FPath = path;
  FAppend = append;
  FHeader = header;
  FFormat = format;
  FLineNo.store(lastLineNo, std::memory_order_release);
  FFailed.store(false, std::memory_order_release);
  FOpenFailed.store(false, std::memory_order_release);
  {
    std::lock_guard<std::mutex> lock(FLock);
    FStop = false;
    FKicked = false;
    FError.clear();
  }
  FBuffer.clear();
  FBuffer.reserve(kFlushSize + 128);
  FThread = std::thread([this] { Run(); });
}

// Opened without waiting (a pipe without a reader fails at once instead of
// blocking) and without emptying, so that nothing but a regular file is
// touched; only then emptied and switched to ordinary blocking writes.
bool TRecordWriter::Open() {
  const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (FAppend ? O_APPEND : 0);
  const int fd = ::open(FPath.c_str(), flags, 0666);
  if (fd < 0) {
    Fail(SystemError(errno));
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    Fail("keine gewöhnliche Datei");
    return false;
  }
  if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 || (!FAppend && ::ftruncate(fd, 0) != 0)) {
    const int code = errno;
    ::close(fd);
    Fail(SystemError(code));
    return false;
  }
  std::FILE* file = ::fdopen(fd, FAppend ? "ab" : "wb");
  if (file == nullptr) {
    const int code = errno;
    ::close(fd);
    Fail(SystemError(code));
    return false;
  }
  if (!FHeader.empty() && std::fwrite(FHeader.data(), 1, FHeader.size(), file) != FHeader.size()) {
    const int code = errno;
    std::fclose(file);
    Fail(SystemError(code));
    return false;
  }
  FFile = file;
  return true;
}

void TRecordWriter::Kick() {
  {
    std::lock_guard<std::mutex> lock(FLock);
    FKicked = true;
  }
  FWake.notify_one();
}

bool TRecordWriter::Stop() {
  if (!FThread.joinable()) return !Failed();
  {
    std::lock_guard<std::mutex> lock(FLock);
    FStop = true;
  }
  FWake.notify_one();
  FThread.join();
  if (FFile != nullptr) {
    if (std::fclose(FFile) != 0) Fail(SystemError(errno));
    FFile = nullptr;
  }
  return !Failed();
}

std::string TRecordWriter::Error() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FError;
}

void TRecordWriter::Fail(const std::string& reason) {
  {
    std::lock_guard<std::mutex> lock(FLock);
    if (FError.empty()) FError = reason;
  }
  FFailed.store(true, std::memory_order_release);
}

void TRecordWriter::Run() {
  if (!Open()) FOpenFailed.store(true, std::memory_order_release);
  for (;;) {
    bool stop;
    {
      std::unique_lock<std::mutex> lock(FLock);
      FWake.wait_for(lock, std::chrono::milliseconds(kIdleWait), [this] { return FStop || FKicked; });
      FKicked = false;
      stop = FStop;
    }
    WriteQueued();
    if (stop) break;
  }
  if (!Failed() && FFile != nullptr && std::fflush(FFile) != 0) Fail(SystemError(errno));
}

void TRecordWriter::WriteQueued() {
  TRecQueue::ChunkList chunks;
  FQueue.Take(chunks);
  std::int64_t lineNo = FLineNo.load(std::memory_order_relaxed);
  char line[96];
  for (const auto& chunk : chunks) {
    if (Failed()) {
      FLost.fetch_add(chunk->Count, std::memory_order_relaxed);
      continue;
    }
    for (std::size_t i = 0; i < chunk->Count; ++i) {
      const TRecSample& sample = chunk->Records[i];
      if (sample.Time == TRecSample::kGapTime) {
        if (FDateLine) FBuffer += FDateLine();
        continue;
      }
      const std::size_t n = FormatLine(line, FFormat, ++lineNo, sample);
      FBuffer.append(line, n);
    }
    if (FBuffer.size() >= kFlushSize) {
      if (std::fwrite(FBuffer.data(), 1, FBuffer.size(), FFile) != FBuffer.size()) Fail(SystemError(errno));
      FBuffer.clear();
    }
  }
  if (!FBuffer.empty() && !Failed()) {
    if (std::fwrite(FBuffer.data(), 1, FBuffer.size(), FFile) != FBuffer.size() || std::fflush(FFile) != 0)
      Fail(SystemError(errno));
  }
  FBuffer.clear();
  FLineNo.store(lineNo, std::memory_order_release);
  FQueue.Recycle(chunks);
}
