#include "project/ProjectPaths.h"

#include <utility>

namespace {

std::string sProjectDir;

bool IsSeparator(char c) noexcept { return c == '/' || c == '\\'; }

bool IsAsciiLetter(char c) noexcept { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string ExtractProjectDir(std::string_view path) {
  const std::size_t last = path.find_last_of("/\\");
  if (last == std::string_view::npos) return {};
  return std::string(path.substr(0, last + 1));
}

std::string MakeRelative(std::string_view path) {
  const std::string dir = ExtractProjectDir(path);
  if (dir != sProjectDir) return std::string(path);
  return std::string(path.substr(dir.size()));
}

bool IsAbsolutePath(std::string_view path) noexcept {
  if (path.empty()) return false;
  if (IsSeparator(path.front())) return true;
  return path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':';
}

std::string MakeAbsolute(std::string_view path) {
  if (path.empty()) return {};
  if (IsAbsolutePath(path)) return std::string(path);
  std::string absolute = sProjectDir;
  absolute += path;
  return absolute;
}

std::string StripExtension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

const std::string& ProjectDir() noexcept { return sProjectDir; }

void SetProjectDir(std::string dir) { sProjectDir = std::move(dir); }
