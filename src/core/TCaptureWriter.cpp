/*
 * Copies each received block, with its time since Start, into fixed-size chunks under FQueueLock
 * on the receive thread, and writes them out as capture lines on a writer thread that Start
 * launches. AddBatch fills FCurrent through Room, which moves each chunk that runs out of space to
 * FFull and wakes Run. Run swaps the queue out under the lock, writes it outside the lock through
 * WriteChunks and WriteOut, then returns the chunks to FFree. Stop clears FAccepting, sets FStop
 * and joins, so the last round writes whatever is queued before the file is synced and closed.
 * Fail keeps only the first reason.
 */
#include "core/TCaptureWriter.h"

#include <algorithm>
#include <cstring>

namespace {

// A block in a chunk: its time and size, then its bytes.
constexpr std::size_t kRecordHead = sizeof(std::int64_t) + sizeof(std::uint32_t);
// The lines of this many bytes are handed to the system together.
constexpr std::size_t kWriteBytes = std::size_t{4} << 20;
// 512 MiB over 1 MiB gives 512 chunks in use at most, FCurrent included.
constexpr std::size_t kMaxChunks = TCaptureWriter::kMaxQueuedBytes / TCaptureWriter::kChunkBytes;

}  // namespace

struct TCaptureWriter::TChunk {
  // Used is the filled prefix of the buffer and Blocks the records in it; Run resets both before
  // the chunk goes back to FFree.
  std::unique_ptr<char[]> Bytes{new char[kChunkBytes]};
  std::size_t Used = 0;
  std::size_t Blocks = 0;
};

TCaptureWriter::TCaptureWriter() = default;

TCaptureWriter::~TCaptureWriter() { Stop(); }

std::int64_t TCaptureWriter::MicrosNow() const noexcept {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - FStart).count();
}

void TCaptureWriter::Start(const std::string& path, TCaptureKind kind, const std::vector<std::string>& comments) {
  // Joins a writer thread left from an earlier Start, so only one thread ever touches the file and
  // FOut.
  Stop();
  FPath = path;
  FKind = kind;
  FComments = comments;
  {
    std::lock_guard<std::mutex> lock(FErrorLock);
    FError.clear();
  }
  // The counters are reset before FAccepting is set, so no block of this start is added to old
  // counts.
  FFailed.store(false, std::memory_order_release);
  FOpenFailed.store(false, std::memory_order_release);
  FLost.store(0, std::memory_order_release);
  FWritten.store(0, std::memory_order_release);
  {
    std::lock_guard<std::mutex> lock(FQueueLock);
    FStop = false;
    // Two chunks from the start, so that the receive thread rarely allocates.
    while (FFree.size() + FQueuedBytes / kChunkBytes < 2) FFree.push_back(std::make_unique<TChunk>());
  }
  FStart = Clock::now();
  FAccepting.store(true, std::memory_order_release);
  FThread = std::thread([this] { Run(); });
}

bool TCaptureWriter::Stop() {
  FAccepting.store(false, std::memory_order_release);
  if (!FThread.joinable()) return !Failed();
  {
    std::lock_guard<std::mutex> lock(FQueueLock);
    FStop = true;
  }
  FWake.notify_one();
  FThread.join();
  return !Failed();
}

std::string TCaptureWriter::Error() const {
  std::lock_guard<std::mutex> lock(FErrorLock);
  return FError;
}

void TCaptureWriter::Fail(const std::string& reason) {
  bool first = false;
  {
    std::lock_guard<std::mutex> lock(FErrorLock);
    // Only the first reason is stored and the hook runs once per start; later failures only set
    // FFailed.
    first = FError.empty();
    if (first) FError = reason;
  }
  FFailed.store(true, std::memory_order_release);
  if (first && FFailureHook) FFailureHook(reason);
}

std::size_t TCaptureWriter::HeldBytes() const {
  std::lock_guard<std::mutex> lock(FQueueLock);
  // Every chunk in use counts at full size, whatever its Used.
  return FQueuedBytes + FFree.size() * kChunkBytes;
}

// --- the receive thread's side ---

void TCaptureWriter::AddBatch(const std::string_view* blocks, std::size_t count) {
  if (!Accepting()) return;
  constexpr std::size_t kGroup = 64;
  const char* data[kGroup];
  std::size_t sizes[kGroup];
  // All blocks of one call share one time. The stack arrays take 64 at a time: a count of 130
  // makes calls of 64, 64 and 2.
  const std::int64_t micros = MicrosNow();
  for (std::size_t first = 0; first < count; first += kGroup) {
    const std::size_t n = std::min(kGroup, count - first);
    for (std::size_t i = 0; i < n; ++i) {
      data[i] = blocks[first + i].data();
      sizes[i] = blocks[first + i].size();
    }
    AddBatch(micros, data, sizes, n);
  }
}

TCaptureWriter::TChunk* TCaptureWriter::Room(std::size_t bytes) {
  // When the record does not fit, FCurrent goes to FFull even though part of it is empty, and that
  // rest stays unused.
  if (FCurrent && kChunkBytes - FCurrent->Used >= bytes) return FCurrent.get();
  if (FCurrent) FFull.push_back(std::move(FCurrent));
  if (!FFree.empty()) {
    FCurrent = std::move(FFree.back());
    FFree.pop_back();
  } else if (FQueuedBytes / kChunkBytes < kMaxChunks) {
    FCurrent = std::make_unique<TChunk>();
  } else {
    return nullptr;
  }
  // A chunk is counted when it becomes FCurrent; Run subtracts it again once it has been written
  // and freed.
  FQueuedBytes += kChunkBytes;
  return FCurrent.get();
}

void TCaptureWriter::AddBatch(std::int64_t micros, const char* const* data, const std::size_t* sizes,
                              std::size_t count) {
  std::uint64_t lost = 0;
  bool filled = false;
  {
    std::lock_guard<std::mutex> lock(FQueueLock);
    const std::size_t fullBefore = FFull.size();
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t size = sizes[i];
      // kMaxBlock leaves room for the 12-byte record head, so a block that passes this check
      // always fits an empty chunk; a longer one is lost without taking a chunk.
      TChunk* chunk = size <= kMaxBlock ? Room(kRecordHead + size) : nullptr;
      if (chunk == nullptr) {
        ++lost;
        continue;
      }
      char* at = chunk->Bytes.get() + chunk->Used;
      const auto size32 = static_cast<std::uint32_t>(size);
      // Record layout, read back in the same order by WriteChunks: 8-byte time, 4-byte size, then
      // the bytes, in native byte order.
      std::memcpy(at, &micros, sizeof micros);
      std::memcpy(at + sizeof micros, &size32, sizeof size32);
      if (size > 0) std::memcpy(at + kRecordHead, data[i], size);
      chunk->Used += kRecordHead + size;
      ++chunk->Blocks;
    }
    // The writer is woken only when a chunk filled; a partly filled FCurrent waits for the
    // kWriteInterval timeout.
    filled = FFull.size() != fullBefore;
  }
  if (lost > 0) FLost.fetch_add(lost, std::memory_order_relaxed);
  if (filled) FWake.notify_one();
}

// --- the writer thread ---

// The file is opened without waiting and only when it is a regular file
// (TDurableFile), then emptied.
bool TCaptureWriter::Open() {
  if (!FFile.Open(FPath, false)) {
    Fail(FFile.Error());
    return false;
  }
  FOut.assign(CaptureHeader(FKind));
  FOut += '\n';
  for (const std::string& comment : FComments) {
    FOut += "# ";
    // Control characters become blanks, so each comment stays on its one line.
    for (char c : comment) FOut += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    FOut += '\n';
  }
  // Header lines count as no blocks, so Written starts at 0.
  WriteOut(0);
  return !Failed();
}

void TCaptureWriter::WriteOut(std::uint64_t blocks) {
  if (FOut.empty()) return;
  const std::uint64_t start = FFile.Size();
  const std::size_t taken = FFile.Write(FOut.data(), FOut.size());
  std::uint64_t written = blocks;
  if (taken < FOut.size()) {
    const std::string reason = FFile.Error();
    // Only whole lines stay in the file; every line is one block (the header
    // lines are written before any block).
    const std::size_t lastEnd = taken == 0 ? std::string::npos : FOut.rfind('\n', taken - 1);
    const std::size_t keep = lastEnd == std::string::npos ? 0 : lastEnd + 1;
    const auto lines =
        static_cast<std::uint64_t>(std::count(FOut.begin(), FOut.begin() + static_cast<std::ptrdiff_t>(keep), '\n'));
    written = std::min(blocks, lines);
    FFile.Truncate(start + keep);
    FLost.fetch_add(blocks - written, std::memory_order_relaxed);
    // A failed Truncate's reason replaces the write's.
    Fail(FFile.Error().empty() ? reason : FFile.Error());
  }
  FWritten.fetch_add(written, std::memory_order_release);
  FOut.clear();
}

void TCaptureWriter::WriteChunks(const TChunkList& chunks) {
  std::uint64_t blocks = 0;
  for (const auto& chunk : chunks) {
    // Once failed, each remaining chunk's blocks are counted lost without being written.
    if (Failed()) {
      FLost.fetch_add(chunk->Blocks, std::memory_order_relaxed);
      continue;
    }
    const char* at = chunk->Bytes.get();
    const char* end = at + chunk->Used;
    while (at < end) {
      std::int64_t micros = 0;
      std::uint32_t size = 0;
      std::memcpy(&micros, at, sizeof micros);
      std::memcpy(&size, at + sizeof micros, sizeof size);
      AppendCaptureLine(FOut, micros, at + kRecordHead, size);
      at += kRecordHead + size;
      ++blocks;
    }
    // Checked only after whole chunks, so FOut may pass kWriteBytes by up to one chunk's lines.
    if (FOut.size() >= kWriteBytes) {
      WriteOut(blocks);
      blocks = 0;
    }
  }
  if (!Failed()) WriteOut(blocks);
}

void TCaptureWriter::Sync(bool force) {
  if (!FFile.SyncIfDue(Clock::now(), force)) Fail(FFile.Error());
}

void TCaptureWriter::Run() {
  // A failed opening does not end the thread: it still drains the queue, and WriteChunks counts
  // every block lost.
  if (!Open()) FOpenFailed.store(true, std::memory_order_release);
  TChunkList taken;
  for (;;) {
    bool stop;
    {
      std::unique_lock<std::mutex> lock(FQueueLock);
      // The timeout also picks up a partly filled FCurrent below, so a slow trickle reaches the
      // file within about kWriteInterval.
      FWake.wait_for(lock, kWriteInterval, [this] { return FStop || !FFull.empty(); });
      // stop is read in the same locked step as the swap, so the round that sees it also takes
      // everything queued by then.
      stop = FStop;
      taken.swap(FFull);
      // Taking FCurrent makes the next Room fetch another chunk.
      if (FCurrent && FCurrent->Blocks > 0) taken.push_back(std::move(FCurrent));
    }
    WriteChunks(taken);
    {
      std::lock_guard<std::mutex> lock(FQueueLock);
      for (auto& chunk : taken) {
        chunk->Used = 0;
        chunk->Blocks = 0;
        FFree.push_back(std::move(chunk));
        FQueuedBytes -= kChunkBytes;
      }
      taken.clear();
      // Caught up: the chunks a burst needed go back (freed below, outside
      // the lock), all but a few for the next one.
      if (FFull.empty())
        while (FFree.size() > kKeptChunks) {
          taken.push_back(std::move(FFree.back()));
          FFree.pop_back();
        }
    }
    taken.clear();
    if (!Failed()) Sync(false);
    if (stop) break;
  }
  if (FFile.IsOpen()) {
    if (!Failed()) Sync(true);
    // A close failure is reported only when nothing failed before.
    if (!FFile.Close() && !Failed()) Fail(FFile.Error());
  }
}
