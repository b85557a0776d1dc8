#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/TDurableFile.h"
#include "core/TSampleQueue.h"

// One recorded value: milliseconds of recording time and the value. A record
// whose Time is kGapTime carries no value: the device came back after a gap,
// and the writer marks the resumption with a date line there.
struct TRecSample {
  static constexpr std::int64_t kGapTime = std::numeric_limits<std::int64_t>::min();
  std::int64_t Time = 0;
  double Value = 0.0;
};

using TRecQueue = TSampleQueue<TRecSample>;

// The file recorder's writer thread: takes every value the decoding thread
// queued and writes it as one text line, so neither the decoding thread nor
// the window ever waits for the disk. While values come it wakes when kicked
// (the display cycle) and at least every kIdleWait ms, hands what it took to
// the system at once and forces it to the disk at least every
// TDurableFile::kSyncInterval (on this thread), so a killed program loses only
// what was not yet taken and a power loss about half a second more. Once a
// round found nothing and the disk holds everything, it sleeps until the
// producer queues the next value (Queued), a kick or Stop: an idle recorder
// does not wake the CPU. Stop writes what is still queued, then syncs and
// closes the file.
//
// The file is opened on the writer thread, never on the caller's: a path that
// names a pipe or a device could block the opening. Only regular files are
// written (a pipe or device is refused like any file that cannot be opened).
// A failed open is reported by OpenFailed(), a failed write or close by
// Failed(), both with the reason in Error(). A write the system took only in
// part (a full disk) keeps its whole lines, is cut back to the last of them
// and counts every value after it as lost; so are all values after a failure.
// LineNo() stays the number of the last line that is in the file.
class TRecordWriter {
 public:
  struct TFormat {
    bool Csv = false;
    bool Ordinal = true;
    bool Timestamp = false;
  };

  static constexpr int kIdleWait = 100;
  static constexpr std::size_t kFlushSize = std::size_t{1} << 20;

  explicit TRecordWriter(TRecQueue& queue) : FQueue(queue) {}
  ~TRecordWriter() { Stop(); }
  TRecordWriter(const TRecordWriter&) = delete;
  TRecordWriter& operator=(const TRecordWriter&) = delete;

  // Starts the thread, which opens path (appending or emptying it) and writes
  // header (whole lines, CRLF included); the next line gets number
  // lastLineNo + 1. Whether the opening worked shows in OpenFailed().
  void Start(const std::string& path, bool append, const std::string& header, TFormat format, std::int64_t lastLineNo);
  // Wakes the thread to write what is queued.
  void Kick();
  // The producer queued a value: wakes the thread if it sleeps for want of
  // values. Costs one atomic load while the thread is awake.
  void Queued() {
    if (FAsleep.load() && FAsleep.exchange(false)) Kick();
  }
  // The line (CRLF included) written where a gap record stands; called on the
  // writer thread. Set it before Start.
  void SetDateLine(std::function<std::string()> dateLine) { FDateLine = std::move(dateLine); }
  // Writes everything queued, ends the thread and closes the file. Returns
  // false when a write or the close failed. Does nothing when not started.
  bool Stop();

  bool Running() const { return FThread.joinable(); }
  bool Failed() const { return FFailed.load(std::memory_order_acquire); }
  bool OpenFailed() const { return FOpenFailed.load(std::memory_order_acquire); }
  std::string Error() const;
  // Number of the last line written; read it after Stop for an exact count.
  std::int64_t LineNo() const { return FLineNo.load(std::memory_order_acquire); }
  // Values that could not be written since the last call.
  std::uint64_t TakeLost() { return FLost.exchange(0, std::memory_order_acq_rel); }

  // One line for one value: number, time stamp and value as the format asks,
  // with the given decimal separator, ending in CRLF. out needs 96 bytes.
  static std::size_t FormatLine(char* out, const TFormat& format, std::int64_t lineNo, const TRecSample& sample);

 private:
  void Run();
  // Writer thread: opens the file; false with the reason in FError.
  bool Open();
  // Returns whether there was anything to take.
  bool WriteQueued();
  // Writer thread: hands the buffered lines to the file. After a partial
  // write the file keeps the whole lines, the rest counts as lost.
  void WriteBuffer();
  void Fail(const std::string& reason);

  TRecQueue& FQueue;
  std::function<std::string()> FDateLine;
  TDurableFile FFile;  // the writer thread's while it runs
  std::string FPath;
  bool FAppend = false;
  std::string FHeader;
  TFormat FFormat;
  // Whole lines not yet written: FBufferValues value lines and the date
  // lines that end at the offsets FBufferDates.
  std::string FBuffer;
  std::int64_t FBufferValues = 0;
  std::vector<std::size_t> FBufferDates;
  std::thread FThread;
  mutable std::mutex FLock;  // guards FStop, FKicked and FError
  std::condition_variable FWake;
  bool FStop = false;
  bool FKicked = false;
  std::string FError;
  // The thread sleeps without a deadline. Set before it looks at the queue a
  // last time, so a value queued after that look finds it set.
  std::atomic<bool> FAsleep{false};
  std::atomic<bool> FFailed{false};
  std::atomic<bool> FOpenFailed{false};
  std::atomic<std::int64_t> FLineNo{0};
  std::atomic<std::uint64_t> FLost{0};
};
