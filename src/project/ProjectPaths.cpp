/*
 * Holds the project folder in a file-level string. It converts stored file names between relative
 * and absolute forms by plain text comparison and concatenation. Only RebasePath normalises paths,
 * using std::filesystem's lexical operations.
 */
#include "project/ProjectPaths.h"

#include <filesystem>
#include <utility>

namespace {

// Empty until SetProjectDir is called. While it is empty, MakeAbsolute returns relative names
// unchanged.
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
  // The folders are compared as exact text, so "C:/p/" does not match "C:\p\" or "c:/p/". The file
  // "C:/p/sub/a.cap" stays whole because its folder "C:/p/sub/" differs from "C:/p/".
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

std::string RebasePath(std::string_view path, std::string_view fromDir, std::string_view toDir) {
  namespace fs = std::filesystem;
  if (path.empty() || IsAbsolutePath(path)) return std::string(path);
  // A folder without its trailing separators, so that it ends in its own name.
  auto folder = [](std::string_view dir) {
    while (dir.size() > 1 && IsSeparator(dir.back())) dir.remove_suffix(1);
    return fs::path(std::string(dir)).lexically_normal();
  };
  const fs::path file = (folder(fromDir) / std::string(path)).lexically_normal();
  const fs::path inside = file.lexically_relative(folder(toDir));
  // An empty result means no relative path exists, for example across drive roots. Rebasing "x/f"
  // from "/a/" to "/a/x/" gives "f", while rebasing it to "/b/" gives "../a/x/f" and so returns
  // "/a/x/f".
  if (!inside.empty() && *inside.begin() != "..") return inside.generic_string();
  return file.string();
}

std::string StripExtension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

const std::string& ProjectDir() noexcept { return sProjectDir; }

void SetProjectDir(std::string dir) { sProjectDir = std::move(dir); }
