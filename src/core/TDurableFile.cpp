#include "core/TDurableFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/UiText.h"

namespace {

int SyncData(int fd) {
#if defined(__APPLE__)
  return ::fsync(fd);
#else
  return ::fdatasync(fd);
#endif
}

}  // namespace

bool TDurableFile::Fail(int code) {
  FError = code == 0 ? UiText::Translate("TDurableFile", QT_TRANSLATE_NOOP("TDurableFile", "unbekannter Fehler"))
                     : std::string(std::strerror(code));
  return false;
}

// Opened without waiting (a pipe without a reader fails at once instead of
// blocking) and without emptying, so that nothing but a regular file is
// touched; only then emptied and switched to ordinary blocking writes.
bool TDurableFile::Open(const std::string& path, bool append) {
  Close();
  FError.clear();
  const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (append ? O_APPEND : 0);
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return Fail(errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    FError = UiText::Translate("TDurableFile", QT_TRANSLATE_NOOP("TDurableFile", "keine gewöhnliche Datei"));
    return false;
  }
  if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 || (!append && ::ftruncate(fd, 0) != 0)) {
    const int code = errno;
    ::close(fd);
    return Fail(code);
  }
  FFd = fd;
  FSize = append ? static_cast<std::uint64_t>(info.st_size) : 0;
  FSyncedSize = FSize;
  FLastSync = Clock::now();
  return true;
}

std::size_t TDurableFile::Write(const char* data, std::size_t size) {
  if (FFd < 0) {
    Fail(EBADF);
    return 0;
  }
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(FFd, data + done, size - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // A short write followed by no progress: the disk is full (or the file
    // reached its size limit); the next call says why.
    Fail(n == 0 ? ENOSPC : errno);
    break;
  }
  FSize += done;
  return done;
}

bool TDurableFile::Truncate(std::uint64_t size) {
  if (FFd < 0) return Fail(EBADF);
  size = std::min(size, FSize);
  if (::ftruncate(FFd, static_cast<off_t>(size)) != 0) return Fail(errno);
  FSize = size;
  FSyncedSize = std::min(FSyncedSize, size);
  return true;
}

bool TDurableFile::SyncIfDue(Clock::time_point now, bool force) {
  if (FFd < 0 || FSyncedSize == FSize) return true;
  if (!force && now - FLastSync < kSyncInterval) return true;
  FLastSync = now;
  if (SyncData(FFd) != 0) return Fail(errno);
  FSyncedSize = FSize;
  return true;
}

std::chrono::milliseconds TDurableFile::TimeToSync(Clock::time_point now) const {
  if (FFd < 0 || FSyncedSize == FSize) return kSyncInterval;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(FLastSync + kSyncInterval - now);
  return std::clamp(left, std::chrono::milliseconds(0), std::chrono::milliseconds(kSyncInterval));
}

bool TDurableFile::Close() {
  if (FFd < 0) return true;
  bool ok = SyncIfDue(Clock::now(), true);
  if (::close(FFd) != 0 && ok) ok = Fail(errno);
  FFd = -1;
  return ok;
}
