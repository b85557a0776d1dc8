#include "instruments/TRecordWriter.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>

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

bool TRecordWriter::Start(const std::string& path, bool append, const std::string& header, TFormat format,
                          std::int64_t lastLineNo, std::string& error) {
  Stop();
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), append ? "ab" : "wb");
  if (file == nullptr) {
    error = SystemError(errno);
    return false;
  }
  if (!header.empty() && std::fwrite(header.data(), 1, header.size(), file) != header.size()) {
    error = SystemError(errno);
    std::fclose(file);
    return false;
  }
  FFile = file;
  FFormat = format;
  FLineNo.store(lastLineNo, std::memory_order_release);
  FFailed.store(false, std::memory_order_release);
  {
    std::lock_guard<std::mutex> lock(FLock);
    FStop = false;
    FKicked = false;
    FError.clear();
  }
  FBuffer.clear();
  FBuffer.reserve(kFlushSize + 128);
  FThread = std::thread([this] { Run(); });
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
  if (!Failed() && std::fflush(FFile) != 0) Fail(SystemError(errno));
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
