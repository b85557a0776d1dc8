#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

// A file that one writer thread appends to, kept so that a crash costs as
// little as possible: every Write hands its bytes to the operating system at
// once (no buffer of our own in between), so a killed program loses nothing
// it wrote, and SyncIfDue forces them to the disk (fdatasync) when the last
// sync is kSyncInterval old, so a power loss costs at most about that much.
// Recorders call Write once per batch and SyncIfDue on every round of their
// thread; the sync may wait for the disk, so it belongs on that thread, never
// on the window's.
//
// Open never waits: a path that names a pipe or a device is refused without
// blocking, and only regular files are written. A failed write keeps what the
// system took and tells how much that was, so the writer can cut the file
// back to its last whole record (Truncate) and count the rest as lost.
class TDurableFile {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kSyncInterval{500};

  TDurableFile() = default;
  ~TDurableFile() { Close(); }
  TDurableFile(const TDurableFile&) = delete;
  TDurableFile& operator=(const TDurableFile&) = delete;

  // Opens path for appending, or empties it first; a missing file is created.
  // False with the reason in Error() when it cannot be opened or is no regular
  // file; nothing is changed then.
  bool Open(const std::string& path, bool append);
  bool IsOpen() const noexcept { return FFd >= 0; }

  // Hands the bytes to the system. Returns how many it took: all of them, or
  // fewer after a failure (the reason in Error()).
  std::size_t Write(const char* data, std::size_t size);
  // Cuts the file back to size bytes (never lengthens it).
  bool Truncate(std::uint64_t size);
  // Forces everything written to the disk when the last sync is kSyncInterval
  // old or force is set; nothing happens while nothing new was written. False
  // when the sync failed.
  bool SyncIfDue(Clock::time_point now = Clock::now(), bool force = false);
  // Syncs what is left and closes the file; false when either failed. Does
  // nothing when not open.
  bool Close();

  // Bytes in the file, and of them the ones a sync has forced to the disk.
  std::uint64_t Size() const noexcept { return FSize; }
  std::uint64_t SyncedSize() const noexcept { return FSyncedSize; }
  // How long a writer may sleep before the next sync falls due; zero when one
  // is due, kSyncInterval while nothing waits to be synced.
  std::chrono::milliseconds TimeToSync(Clock::time_point now = Clock::now()) const;
  // The system's words for the last failure; empty while none.
  const std::string& Error() const noexcept { return FError; }

 private:
  bool Fail(int code);

  int FFd = -1;
  std::uint64_t FSize = 0;
  std::uint64_t FSyncedSize = 0;
  Clock::time_point FLastSync;
  std::string FError;
};
