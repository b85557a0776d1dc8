/*
 * Judges where a project's file may be written and what it may replace. ResolveWriteTarget
 * resolves the path and the project folder alike through Resolve, and looks for hidden names in
 * both the written and the resolved form. LookAtFile reads the first line of what lies at the path
 * for MayWriteOver. JudgeWrite weighs the place against the user's own choice. MoveAside renames a
 * file that a new one replaces.
 */
#include "project/WritePolicy.h"

#include <cerrno>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/CaptureFormat.h"
#include "core/UiText.h"

namespace {

namespace fs = std::filesystem;

// When the working folder cannot be read, the path comes back as given.
fs::path Absolute(std::string_view path) {
  std::error_code ec;
  const fs::path given{std::string(path)};
  fs::path absolute = fs::absolute(given, ec);
  return ec ? given : absolute;
}

// The names of a path's parts below its root, without empty ones (a trailing
// separator) and without ".".
std::vector<std::string> Parts(const fs::path& path) {
  std::vector<std::string> parts;
  for (const fs::path& part : path.relative_path())
    if (!part.empty() && part != ".") parts.push_back(part.string());
  return parts;
}

// Resolves like the system does when it opens the path, but follows a link
// whose target is missing as well. complete is false when a chain of links
// was too long to follow to its end.
fs::path Resolve(std::string_view path, bool& complete) {
  // Walks the parts on a stack, with the next part last; a link's target is pushed in the link's
  // place. Example: for /a/l/f with l -> ../b, done becomes /a, then .. gives /, then /b, then
  // /b/f.
  const fs::path start = Absolute(path);
  std::vector<fs::path> pending;  // the parts still to walk, the next one last
  const auto push = [&pending](const fs::path& p) {
    const std::vector<std::string> parts = Parts(p);
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) pending.emplace_back(*part);
  };
  push(start);
  fs::path done = start.root_path();
  int links = 0;
  complete = true;
  while (!pending.empty()) {
    const fs::path part = std::move(pending.back());
    pending.pop_back();
    // Climbs from the folder as resolved so far, as the system does, not from the folder as
    // written.
    if (part == "..") {
      done = done.parent_path();
      continue;
    }
    fs::path next = done / part;
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(next, ec))) {
      // Once kMaxLinks links have been followed, the next link is kept as it stands and complete
      // is cleared. A link that cannot be read is kept as well.
      if (links++ == kMaxLinks) {
        complete = false;
      } else if (const fs::path target = fs::read_symlink(next, ec); !ec) {
        // An absolute target restarts at its root; a relative one continues from done.
        if (target.is_absolute()) done = target.root_path();
        push(target);
        continue;
      }
    }
    done = std::move(next);
  }
  return done;
}

// file lies in folder or below it; then below holds the parts under folder.
bool Below(const fs::path& file, const fs::path& folder, std::vector<std::string>& below) {
  below = Parts(file);
  const std::vector<std::string> base = Parts(folder);
  // The folder itself is not below itself. Example: /p/rec.csv under /p leaves below = [rec.csv].
  if (file.root_path() != folder.root_path() || below.size() <= base.size()) return false;
  for (std::size_t i = 0; i < base.size(); ++i)
    if (below[i] != base[i]) return false;
  below.erase(below.begin(), below.begin() + static_cast<std::ptrdiff_t>(base.size()));
  return true;
}

bool AnyHidden(const std::vector<std::string>& parts) {
  for (const std::string& part : parts)
    if (part.size() > 1 && part.front() == '.' && part != "..") return true;
  return false;
}

// The parts of file below folder when it lies there, all of them otherwise,
// hold a hidden name; sets inside.
bool HiddenOnTheWay(const fs::path& file, const fs::path& folder, bool& inside) {
  std::vector<std::string> parts;
  inside = Below(file, folder, parts);
  // Inside the folder only the parts below it count, so a project kept in a hidden folder can
  // still write there.
  return AnyHidden(inside ? parts : Parts(file));
}

bool IsDateLine(std::string_view line) {
  return line.size() >= 8 && line.substr(0, 4) == "--- " && line.substr(line.size() - 4) == " ---";
}

TFileLook LookOfFirstLine(std::string_view start, bool complete) {
  const std::size_t end = start.find('\n');
  // No line end in a full buffer means the first line is longer than any writer's.
  if (end == std::string_view::npos && !complete) return TFileLook::Foreign;  // far too long
  std::string_view line = start.substr(0, end);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line == "sep=;" || IsDateLine(line)) return TFileLook::Recording;
  // The signature either stands alone or is followed by a space. The index is in range because the
  // line is longer than the signature.
  if (line == kCaptureSignature || (line.starts_with(kCaptureSignature) && line[kCaptureSignature.size()] == ' '))
    return TFileLook::Capture;
  return TFileLook::Foreign;
}

}  // namespace

std::string ResolveLinks(std::string_view path) {
  bool complete = true;
  return Resolve(path, complete).string();
}

TWriteTarget ResolveWriteTarget(std::string_view path, std::string_view folder) {
  std::error_code ec;
  const fs::path base = folder.empty() ? fs::current_path(ec) : Absolute(folder);
  bool complete = true, folderComplete = true;
  const fs::path resolved = Resolve(path.empty() ? std::string_view(".") : path, complete);
  const fs::path resolvedBase = Resolve(base.string(), folderComplete);
  TWriteTarget target;
  target.Path = resolved.string();
  bool writtenInside = false;
  // The path is also judged as written, only lexically normalised. Example: with .h a link to
  // data, .h/out.csv resolves to data/out.csv yet counts as Hidden.
  const bool hiddenAsWritten =
      HiddenOnTheWay(Absolute(path).lexically_normal(), base.lexically_normal(), writtenInside);
  const bool hiddenAsResolved = HiddenOnTheWay(resolved, resolvedBase, target.Inside);
  target.Hidden = hiddenAsWritten || hiddenAsResolved;
  // A loop of links is never taken for a place inside.
  target.Inside = target.Inside && complete && folderComplete;
  return target;
}

TFileLook LookAtFile(const std::string& path) {
  struct stat info {};
  // Missing means a new file can be made there; any other failure counts as something not to be
  // opened.
  if (::stat(path.c_str(), &info) != 0)
    return errno == ENOENT || errno == ENOTDIR ? TFileLook::Missing : TFileLook::NotAFile;
  if (!S_ISREG(info.st_mode)) return TFileLook::NotAFile;
  if (info.st_size == 0) return TFileLook::Empty;
  // A file that cannot be read cannot be told to be a writer's own.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return TFileLook::Foreign;
  // The two spare bytes hold the CR LF after a first line of kFirstLineMax characters.
  char start[kFirstLineMax + 2];
  std::size_t got = 0;
  bool complete = false;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return TFileLook::NotAFile;
  }
  // Reads until the buffer is full or the file ends, which complete records; a read interrupted by
  // EINTR is retried.
  while (got < sizeof start) {
    const ssize_t n = ::read(fd, start + got, sizeof start - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return TFileLook::Foreign;
    }
    if (n == 0) {
      complete = true;
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got == 0) return TFileLook::Empty;
  return LookOfFirstLine(std::string_view(start, got), complete);
}

bool MayWriteOver(TFileLook look, TFileKind kind) {
  switch (look) {
    case TFileLook::Missing:
    case TFileLook::Empty:
    case TFileLook::NotAFile:  // the opening refuses it
      return true;
    case TFileLook::Recording:
      return kind == TFileKind::Recording;
    case TFileLook::Capture:
      return kind == TFileKind::Capture;
    case TFileLook::Foreign:
      return false;
  }
  return false;
}

TWriteVerdict JudgeWrite(const TWriteTarget& target, bool chosen) {
  // The user's own choice wins even for a hidden file. Example: inside, hidden and not chosen
  // gives Refuse.
  if (chosen || (target.Inside && !target.Hidden)) return TWriteVerdict::Write;
  return target.Hidden ? TWriteVerdict::Refuse : TWriteVerdict::Ask;
}

bool MoveAside(const std::string& path, std::string_view stamp, std::string& backup, std::string& error) {
  constexpr int kMaxTries = 100;
  backup.clear();
  std::error_code ec;
  const fs::path file(path);
  // When there is nothing to keep (no regular file, an empty one, or a size that cannot be read),
  // the call succeeds with an empty backup.
  if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) == 0 || ec) return true;
  const std::string stem = file.stem().string() + "-" + std::string(stamp);
  for (int i = 1; i <= kMaxTries; ++i) {
    // Tries stem-stamp.ext, then stem-stamp-2.ext and so on up to -100, all in the file's own
    // folder.
    const fs::path candidate =
        file.parent_path() / (stem + (i > 1 ? "-" + std::to_string(i) : std::string()) + file.extension().string());
    // Any name already present, a dangling link included, is passed over rather than replaced.
    if (fs::exists(fs::symlink_status(candidate, ec))) continue;
    fs::rename(file, candidate, ec);
    if (ec) {
      error = ec.message();
      return false;
    }
    backup = candidate.string();
    return true;
  }
  error = UiText::Translate("WritePolicy", QT_TRANSLATE_NOOP("WritePolicy", "kein freier Name für die Sicherung"));
  return false;
}
