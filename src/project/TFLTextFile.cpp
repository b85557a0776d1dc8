#include "project/TFLTextFile.h"

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <unistd.h>
#define ORVANA_HAVE_FSYNC 1
#endif

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr std::size_t kWriteBuffer = 64 * 1024;

namespace fs = std::filesystem;

constexpr int kTempAttempts = 16;
constexpr int kMaxLinks = 40;
constexpr unsigned kNewFileMode = 0666;  // less the process's umask

// The reason a file could not be read, from the system's error code.
TFLTextFile::TReadFailure ReadFailureOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return TFLTextFile::TReadFailure::NotFound;
    case EACCES:
    case EPERM:
      return TFLTextFile::TReadFailure::NoPermission;
    case EISDIR:
      return TFLTextFile::TReadFailure::NotAFile;
    case EFBIG:
    case EOVERFLOW:
      return TFLTextFile::TReadFailure::TooLarge;
    default:
      return TFLTextFile::TReadFailure::Unreadable;
  }
}

// Creates a file that did not exist, with the given access rights (never
// taking over one that exists), and opens it for writing.
std::FILE* CreateNew(const std::string& path, unsigned mode) {
#ifdef ORVANA_HAVE_FSYNC
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) ::close(fd);
  return file;
#else
  (void)mode;
  return std::fopen(path.c_str(), "wbx");
#endif
}

// Pushes the written bytes to the disk, so that the file that replaces the old
// one is complete even after a power cut.
bool SyncToDisk(std::FILE* file) {
#ifdef ORVANA_HAVE_FSYNC
  return ::fsync(::fileno(file)) == 0;
#else
  (void)file;
  return true;
#endif
}

}  // namespace

TFLTextFile::~TFLTextFile() { DiscardFile(); }

bool TFLTextFile::OpenWrite(const std::string& fileName) {
  CloseFile();
  if (fileName.empty()) return false;
  std::error_code error;
  fs::path target(fileName);
  // Through a link the file it names is written, and the link stays; a link
  // whose file does not exist yet gets it. Links are followed one by one (a
  // dangling link cannot be made canonical), at most kMaxLinks deep, so a
  // loop of links is refused.
  for (int hops = 0; fs::is_symlink(fs::symlink_status(target, error)); ++hops) {
    if (hops == kMaxLinks) return false;
    const fs::path next = fs::read_symlink(target, error);
    if (error) return false;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  error.clear();
  const fs::file_status status = fs::status(target, error);
  // Devices, pipes and folders are not project files: writing to a pipe would
  // wait for a reader, and renaming over a device would remove it.
  if (fs::exists(status) && !fs::is_regular_file(status)) return false;
  // The temporary file has the target's access rights from its first byte,
  // so a private project is never readable by others while it is written.
  const unsigned mode =
      fs::exists(status) ? static_cast<unsigned>(status.permissions() & fs::perms::all) : kNewFileMode;

  std::random_device random;
  for (int attempt = 0; attempt < kTempAttempts && FOut == nullptr; ++attempt) {
    fs::path temp = target;
    temp.replace_filename("." + target.filename().string() + "." + std::to_string(random() % 1000000000u) + ".tmp");
    FOut = CreateNew(temp.string(), mode);
    if (FOut != nullptr) FTemp = temp.string();
  }
  if (FOut == nullptr) return false;
  std::setvbuf(FOut, nullptr, _IOFBF, kWriteBuffer);
  FTarget = target.string();
  FWriteFailed = false;
  return true;
}

void TFLTextFile::OpenWriteText(std::string& text) {
  CloseFile();
  FOutText = &text;
}

bool TFLTextFile::FinishWrite(bool commit) {
  bool ok = !FWriteFailed && std::ferror(FOut) == 0;
  if (std::fflush(FOut) != 0 || !SyncToDisk(FOut)) ok = false;
  if (std::fclose(FOut) != 0) ok = false;
  FOut = nullptr;
  std::error_code error;
  if (ok && commit) {
    // The new file keeps the access rights of the one it replaces.
    const fs::file_status old = fs::status(FTarget, error);
    if (!error && fs::exists(old)) fs::permissions(FTemp, old.permissions(), error);
    error.clear();
    fs::rename(FTemp, FTarget, error);
    if (error) ok = false;
  }
  if (!ok || !commit) fs::remove(FTemp, error);
  FTemp.clear();
  FTarget.clear();
  return ok && commit;
}

bool TFLTextFile::OpenRead(const std::string& fileName) {
  CloseFile();
  // Only regular files: opening a FIFO would block until a writer comes, and
  // a device such as /dev/zero never ends.
  FReadFailure = TReadFailure::None;
  std::error_code error;
  const fs::file_status status = fs::status(fileName, error);
  if (error) {
    FReadFailure = ReadFailureOf(error.value());
    return false;
  }
  if (!fs::is_regular_file(status)) {
    FReadFailure = TReadFailure::NotAFile;
    return false;
  }
  const std::uintmax_t size = fs::file_size(fileName, error);
  if (error || size > kMaxFileSize) {
    FReadFailure = error ? ReadFailureOf(error.value()) : TReadFailure::TooLarge;
    return false;
  }
  errno = 0;
  std::FILE* in = std::fopen(fileName.c_str(), "rb");
  if (in == nullptr) {
    FReadFailure = ReadFailureOf(errno);
    return false;
  }
  // Read in chunks rather than trusting the size query (the file may change
  // under us, and some system files report no size), but never past the bound.
  std::size_t used = 0;
  bool failed = false;
  for (;;) {
    FData.resize(used + kReadChunk);
    const std::size_t got = std::fread(FData.data() + used, 1, kReadChunk, in);
    used += got;
    if (used > kMaxFileSize) {
      failed = true;
      break;
    }
    if (got < kReadChunk) {
      failed = std::ferror(in) != 0;
      break;
    }
  }
  std::fclose(in);
  FData.resize(used);
  FPos = 0;
  if (failed) {
    FData.clear();
    FData.shrink_to_fit();
    FReadFailure = used > kMaxFileSize ? TReadFailure::TooLarge : TReadFailure::Unreadable;
    return false;
  }
  return true;
}

void TFLTextFile::OpenReadText(std::string text) {
  CloseFile();
  FData = std::move(text);
  FPos = 0;
}

bool TFLTextFile::CloseFile() {
  bool ok = true;
  if (FOut != nullptr) ok = FinishWrite(true);
  FOutText = nullptr;
  FData.clear();
  FData.shrink_to_fit();
  FPos = 0;
  FPushedBack.clear();
  FHasPushedBack = false;
  return ok;
}

void TFLTextFile::DiscardFile() {
  if (FOut != nullptr) FinishWrite(false);
  CloseFile();
}

void TFLTextFile::WriteLine(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  if (FOutText != nullptr) {
    FOutText->append(text);
    FOutText->append("\r\n");
    return;
  }
  if (FOut == nullptr) return;
  if (std::fwrite(text.data(), 1, text.size(), FOut) != text.size() || std::fwrite("\r\n", 1, 2, FOut) != 2)
    FWriteFailed = true;
}

void TFLTextFile::WriteBytes(std::string_view bytes) {
  if (FOutText != nullptr) {
    FOutText->append(bytes);
    return;
  }
  if (FOut != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), FOut) != bytes.size()) FWriteFailed = true;
}

bool TFLTextFile::ReadLine(std::string& text) {
  if (FHasPushedBack) {
    FHasPushedBack = false;
    text = std::move(FPushedBack);
    FPushedBack.clear();
    return true;
  }
  if (FPos >= FData.size()) return false;
  std::size_t end = FData.find('\n', FPos);
  const std::size_t next = end == std::string::npos ? FData.size() : end + 1;
  if (end == std::string::npos) end = FData.size();
  // A line ended by CR LF loses the CR with the LF.
  if (end > FPos && FData[end - 1] == '\r') --end;
  text.assign(FData, FPos, end - FPos);
  FPos = next;
  return true;
}

void TFLTextFile::UnreadLine(std::string text) {
  FPushedBack = std::move(text);
  FHasPushedBack = true;
}
