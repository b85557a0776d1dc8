#pragma once

#include <string>
#include <string_view>

// Where a file that a project names may be written, and what it may replace.
// A project can come from someone else: on its own it writes only inside its
// own folder, never to a hidden file or folder, and never over a file that is
// not of its writer's kind. Plain decisions on real paths, no user interface:
// the main window asks the user where these say so (TWriteGate).

// The file a writer opens: its absolute path with every "..", "." and
// symbolic link resolved (a link whose target does not exist yet included,
// since opening it would create that target), and where it lies.
struct TWriteTarget {
  std::string Path;
  // In the folder the project may write to (the project file's, or the
  // working folder while there is none) or below it, after resolving both.
  bool Inside = false;
  // A file or folder on the way begins with ".": below the folder when
  // Inside, anywhere otherwise, in the name as written or as resolved.
  bool Hidden = false;
};

// path as a writer would open it (absolute, or relative to the working
// folder) judged against folder (the same; empty: the working folder).
TWriteTarget ResolveWriteTarget(std::string_view path, std::string_view folder);

// The absolute path with "..", "." and symbolic links resolved, also those
// after a part that does not exist yet; a chain longer than kMaxLinks (a
// loop) is left as it stands there.
std::string ResolveLinks(std::string_view path);
inline constexpr int kMaxLinks = 40;

// What kind of file a writer makes: a recording begins with the line "sep=;"
// or a date line "--- … ---", a capture with a line "# Orvana capture" and
// its version and kind (core/CaptureFormat.h), whichever version it is.
enum class TFileKind { Recording, Capture };

// What lies at a path now. Only regular files are read (their first line);
// anything else is NotAFile, which no writer opens (it refuses what is not a
// regular file), so nothing here can wait on a pipe or a device.
enum class TFileLook { Missing, Empty, Recording, Capture, Foreign, NotAFile };
TFileLook LookAtFile(const std::string& path);
// A first line longer than this is no recording's nor capture's.
inline constexpr std::size_t kFirstLineMax = 256;

// A writer of kind may replace or extend what it finds: nothing, an empty
// file, or a file of its own kind.
bool MayWriteOver(TFileLook look, TFileKind kind);

// Whether a project may write to target without asking: Write inside its
// folder or where the user chose the file himself, Refuse for a hidden target,
// Ask for anything else outside.
enum class TWriteVerdict { Write, Ask, Refuse };
TWriteVerdict JudgeWrite(const TWriteTarget& target, bool chosen);

// Moves a non-empty regular file aside to name-<stamp>.ext in its folder
// (with -2, -3 … should that name be taken), so that a new file can take its
// place. The new path in backup, empty when there was nothing to keep; false
// with the reason in error when the move failed.
bool MoveAside(const std::string& path, std::string_view stamp, std::string& backup, std::string& error);
