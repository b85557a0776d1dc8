/*
 * Writes recorded samples to a text file on its own thread. Start resets the state and launches
 * Run, which opens the file and writes the header. Run then loops: it takes chunks from FQueue,
 * formats them into FBuffer, flushes the buffer and syncs the file when due, until Stop sets FStop
 * and joins. Fail keeps the first error; after a failure, later values are counted in FLost
 * instead of being written. FLineNo is the number of the last value line in the file.
 */
#include "instruments/TRecordWriter.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "core/Conversions.h"

// Worked example with Ordinal, Timestamp and Csv set: lineNo 7 and Time 12345 give hundredths
// (12345+5)/10 = 1235, which is written as "7;12", the separator, "35;", then the value, ";" and
// CRLF.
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
  // Joining any earlier thread first keeps two threads from ever sharing these fields.
  Stop();
  FPath = path;
  FAppend = append;
  FHeader = header;
  FFormat = format;
  // Numbering continues from lastLineNo, so the first value line written is lastLineNo + 1.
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
  FBufferValues = 0;
  FBufferDates.clear();
  // The thread starts only after every field is set, so Run sees the new settings.
  FThread = std::thread([this] { Run(); });
}

bool TRecordWriter::Open() {
  // Run keeps looping after an open failure; with Failed set, WriteQueued drops the chunks and
  // counts their values as lost.
  if (!FFile.Open(FPath, FAppend)) {
    Fail(FFile.Error());
    return false;
  }
  if (FFile.Write(FHeader.data(), FHeader.size()) != FHeader.size()) {
    Fail(FFile.Error());
    FFile.Close();
    return false;
  }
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
  bool tookNothing = false;
  for (;;) {
    bool stop;
    {
      // The thread sleeps without a timeout only when the last pass took nothing and every byte is
      // synced. Otherwise it wakes after kIdleWait or when a sync falls due, whichever comes
      // first.
      const bool idle = tookNothing && FFile.SyncedSize() == FFile.Size();
      const auto wait = std::min(std::chrono::milliseconds(kIdleWait), FFile.TimeToSync());
      std::unique_lock<std::mutex> lock(FLock);
      const auto woken = [this] { return FStop || FKicked; };
      if (idle) {
        // A value queued before the look at the queue is seen by it; one
        // queued after it finds FAsleep set (the queue's lock orders the two)
        // and kicks.
        FAsleep.store(true);
        if (FQueue.Empty()) FWake.wait(lock, woken);
        FAsleep.store(false);
      } else {
        FWake.wait_for(lock, wait, woken);
      }
      // FKicked is set under the lock and checked by the wait predicate, so a kick that arrives
      // before the wait still ends it.
      FKicked = false;
      stop = FStop;
    }
    // Formatting and writing run outside the lock, so producers calling Kick are not blocked by
    // file I/O.
    tookNothing = !WriteQueued();
    if (!Failed() && !FFile.SyncIfDue()) Fail(FFile.Error());
    // A stop request leaves the loop only after one more pass, so values queued before Stop are
    // still written.
    if (stop) break;
  }
  if (!FFile.Close() && !Failed()) Fail(FFile.Error());
}

namespace {

std::uint64_t CountValues(const TRecQueue::Chunk& chunk) {
  std::uint64_t values = 0;
  // Gap records are not values, so they are left out of the lost count.
  for (std::size_t i = 0; i < chunk.Count; ++i) values += chunk.Records[i].Time != TRecSample::kGapTime;
  return values;
}

}  // namespace

bool TRecordWriter::WriteQueued() {
  TRecQueue::ChunkList chunks;
  FQueue.Take(chunks);
  if (chunks.empty()) return false;
  char line[96];
  for (const auto& chunk : chunks) {
    if (Failed()) {
      FLost.fetch_add(CountValues(*chunk), std::memory_order_relaxed);
      continue;
    }
    for (std::size_t i = 0; i < chunk->Count; ++i) {
      const TRecSample& sample = chunk->Records[i];
      if (sample.Time == TRecSample::kGapTime) {
        // Each date line's end offset is recorded so that WriteBuffer can tell date lines from
        // value lines after a partial write.
        if (FDateLine) {
          FBuffer += FDateLine();
          FBufferDates.push_back(FBuffer.size());
        }
        continue;
      }
      const std::size_t n =
          FormatLine(line, FFormat, FLineNo.load(std::memory_order_relaxed) + FBufferValues + 1, sample);
      FBuffer.append(line, n);
      ++FBufferValues;
    }
    if (FBuffer.size() >= kFlushSize) WriteBuffer();
  }
  if (!FBuffer.empty() && !Failed()) WriteBuffer();
  FQueue.Recycle(chunks);
  return true;
}

void TRecordWriter::WriteBuffer() {
  const std::size_t taken = FFile.Write(FBuffer.data(), FBuffer.size());
  std::int64_t written = FBufferValues;
  if (taken < FBuffer.size()) {
    const std::string reason = FFile.Error();
    // Only whole lines stay: the file is cut back behind the last line end
    // the system took, and the values of the lines after it are lost.
    const std::size_t lastEnd = FBuffer.rfind("\r\n", taken < 2 ? 0 : taken - 2);
    const std::size_t keep = taken >= 2 && lastEnd != std::string::npos ? lastEnd + 2 : 0;
    std::int64_t lines = 0;
    for (std::size_t at = FBuffer.find("\r\n"); at != std::string::npos && at + 2 <= keep;
         at = FBuffer.find("\r\n", at + 2))
      ++lines;
    // Date offsets at or below keep are whole date lines that stayed in the file; subtracting them
    // leaves the number of value lines written.
    const auto dates = std::upper_bound(FBufferDates.begin(), FBufferDates.end(), keep) - FBufferDates.begin();
    written = lines - static_cast<std::int64_t>(dates);
    FLost.fetch_add(static_cast<std::uint64_t>(FBufferValues - written), std::memory_order_relaxed);
    FFile.Truncate(FFile.Size() - (taken - keep));
    Fail(reason);
  }
  // FLineNo advances only by value lines that actually reached the file.
  FLineNo.fetch_add(written, std::memory_order_release);
  FBuffer.clear();
  FBufferValues = 0;
  FBufferDates.clear();
}
