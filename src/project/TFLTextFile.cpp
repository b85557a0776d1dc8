#include "TFLTextFile.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr std::size_t kWriteBuffer = 64 * 1024;

}  // namespace

TFLTextFile::~TFLTextFile() { CloseFile(); }

bool TFLTextFile::OpenWrite(const std::string& fileName) {
  CloseFile();
  FOut = std::fopen(fileName.c_str(), "wb");
  if (FOut == nullptr) return false;
  std::setvbuf(FOut, nullptr, _IOFBF, kWriteBuffer);
  FWriteFailed = false;
  return true;
}

bool TFLTextFile::OpenRead(const std::string& fileName) {
  CloseFile();
  // Only regular files: opening a FIFO would block until a writer comes, and
  // a device such as /dev/zero never ends.
  std::error_code error;
  if (!std::filesystem::is_regular_file(std::filesystem::status(fileName, error)) || error) return false;
  const std::uintmax_t size = std::filesystem::file_size(fileName, error);
  if (error || size > kMaxFileSize) return false;
  std::FILE* in = std::fopen(fileName.c_str(), "rb");
  if (in == nullptr) return false;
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
    return false;
  }
  return true;
}

void TFLTextFile::OpenWriteText() {
  CloseFile();
  FToText = true;
  FWritten.clear();
}

std::string TFLTextFile::TakeText() {
  FToText = false;
  return std::exchange(FWritten, std::string());
}

void TFLTextFile::OpenReadText(std::string text) {
  CloseFile();
  FData = std::move(text);
  FPos = 0;
}

bool TFLTextFile::CloseFile() {
  bool ok = true;
  FToText = false;
  if (FOut != nullptr) {
    ok = !FWriteFailed && std::ferror(FOut) == 0;
    if (std::fclose(FOut) != 0) ok = false;
    FOut = nullptr;
  }
  FData.clear();
  FData.shrink_to_fit();
  FPos = 0;
  FPushedBack.clear();
  FHasPushedBack = false;
  return ok;
}

void TFLTextFile::WriteLine(std::string_view text) {
  if (FOut == nullptr && !FToText) return;
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  if (FToText) {
    FWritten.append(text);
    FWritten += "\r\n";
    return;
  }
  if (std::fwrite(text.data(), 1, text.size(), FOut) != text.size() || std::fwrite("\r\n", 1, 2, FOut) != 2)
    FWriteFailed = true;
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
