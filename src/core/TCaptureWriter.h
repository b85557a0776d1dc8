#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/CaptureFormat.h"
#include "core/TDurableFile.h"

// Writes a capture (CaptureFormat.h) on a thread of its own: the receive
// thread only copies each block it received, with its time, into a bounded
// queue, and never waits for the disk. The writer thread takes the queue at
// least every kWriteInterval (or as soon as a piece of it is full), writes the
// blocks as lines and hands them to the system at once, and forces them to
// the disk at least every kSyncInterval, so a killed program loses only what
// the queue held and a power loss about kSyncInterval more.
//
// A block that finds no room in the queue (the disk does not keep up) is
// counted as lost, never silently dropped; so is a block longer than
// kMaxBlock, every block a failed write could not take, and every block after
// a failure. A write the system took only in part (a full disk) is cut back to
// its last whole line.
//
// The file is opened on the writer thread, never on the caller's, without
// waiting: a pipe or a device at the path is refused, only a regular file is
// written (emptied first). Whatever the caller wants to keep of an old file it
// moves aside before Start.
class TCaptureWriter {
 public:
  using Clock = std::chrono::steady_clock;

  static constexpr std::size_t kChunkBytes = std::size_t{1} << 20;
  // The queue holds at most this many bytes of blocks: about 2.5 s of a UDP
  // port at its fastest, which the writer needs to catch up with when the
  // disk or a busy machine holds it back for a while. Its memory is taken
  // only while the writer is behind: once it has caught up, it keeps
  // kKeptChunks and gives the rest back.
  static constexpr std::size_t kMaxQueuedBytes = std::size_t{512} << 20;
  static constexpr std::size_t kKeptChunks = 4;
  static constexpr std::size_t kMaxBlock = kChunkBytes - 16;
  static constexpr std::chrono::milliseconds kWriteInterval{50};
  static constexpr std::chrono::milliseconds kSyncInterval = TDurableFile::kSyncInterval;

  TCaptureWriter();
  ~TCaptureWriter();
  TCaptureWriter(const TCaptureWriter&) = delete;
  TCaptureWriter& operator=(const TCaptureWriter&) = delete;

  // Starts the writer thread, which opens path, empties it and writes the
  // first line for kind and one "# " line per comment. The blocks' times count
  // from now. Whether the opening worked shows in OpenFailed().
  void Start(const std::string& path, TCaptureKind kind, const std::vector<std::string>& comments);
  // Writes everything queued, syncs and closes the file, ends the thread.
  // False when the opening, a write, the sync or the close failed. Does
  // nothing when not started.
  bool Stop();

  // Receive thread: one block received now. Ignored while the writer is not
  // started, so a receive thread may hold a capture that is not written.
  void Add(const char* data, std::size_t size) {
    if (Accepting()) AddBatch(MicrosNow(), &data, &size, 1);
  }
  // Receive thread: blocks received at one moment, under one acquisition of
  // the queue's lock; ignored while not started.
  void AddBatch(const std::string_view* blocks, std::size_t count);

  // Before Start: runs on the writer thread at the first failure of a start
  // (the opening, a write, the sync or the close) with its reason; may be
  // empty. It must not wait.
  void SetFailureHook(std::function<void(const std::string& reason)> hook) { FFailureHook = std::move(hook); }

  bool Running() const noexcept { return FThread.joinable(); }
  bool OpenFailed() const noexcept { return FOpenFailed.load(std::memory_order_acquire); }
  bool Failed() const noexcept { return FFailed.load(std::memory_order_acquire); }
  // Why the opening or a write failed; empty while nothing did.
  std::string Error() const;
  // Blocks lost since Start, and blocks in the file; any thread. After Stop
  // both are final.
  std::uint64_t Lost() const noexcept { return FLost.load(std::memory_order_acquire); }
  std::uint64_t Written() const noexcept { return FWritten.load(std::memory_order_acquire); }
  // Bytes of memory the queue holds now, its chunks kept for reuse included;
  // any thread.
  std::size_t HeldBytes() const;

 private:
  struct TChunk;
  using TChunkList = std::vector<std::unique_ptr<TChunk>>;

  std::int64_t MicrosNow() const noexcept;
  bool Accepting() const noexcept { return FAccepting.load(std::memory_order_acquire); }
  void AddBatch(std::int64_t micros, const char* const* data, const std::size_t* sizes, std::size_t count);
  // Queue lock held: a chunk with room for bytes more, or null.
  TChunk* Room(std::size_t bytes);
  void Run();
  bool Open();
  // Writes the blocks of the chunks taken; false after a failure.
  void WriteChunks(const TChunkList& chunks);
  // Hands FOut to the file; after a partial write, keeps its whole lines.
  void WriteOut(std::uint64_t blocks);
  void Sync(bool force);
  void Fail(const std::string& reason);

  Clock::time_point FStart;
  std::string FPath;
  TCaptureKind FKind = TCaptureKind::Stream;
  std::vector<std::string> FComments;
  std::function<void(const std::string&)> FFailureHook;  // set before Start
  std::thread FThread;

  // The queue: the chunk being filled, the full ones, and the empty ones kept
  // for reuse.
  mutable std::mutex FQueueLock;
  std::condition_variable FWake;
  std::unique_ptr<TChunk> FCurrent;
  TChunkList FFull;
  TChunkList FFree;
  std::size_t FQueuedBytes = 0;  // bytes of all chunks in use, FCurrent's included
  bool FStop = false;

  // Writer thread only.
  TDurableFile FFile;
  std::string FOut;

  mutable std::mutex FErrorLock;
  std::string FError;
  // Set by Start before the receive thread runs, cleared by Stop after it
  // ended (the receive thread only reads it).
  std::atomic<bool> FAccepting{false};
  std::atomic<bool> FFailed{false};
  std::atomic<bool> FOpenFailed{false};
  std::atomic<std::uint64_t> FLost{0};
  std::atomic<std::uint64_t> FWritten{0};
};
