#pragma once

#include <string>
#include <string_view>

// File names stored in a project are kept relative to the project's folder
// where they lie inside it. Instruments, the sheet background and the file
// commands all go through these functions; they are plain text operations and
// accept both "/" and "\" as separators, so project files written on either
// kind of system keep their meaning.
//
// The project folder is set by the file commands (GUI thread) whenever the
// project file changes, and read on the GUI thread.

// Everything up to and including the last "/" or "\"; empty when there is none.
std::string ExtractProjectDir(std::string_view path);
// The path without the project folder when it lies directly in it, otherwise
// the path unchanged.
std::string MakeRelative(std::string_view path);
// Empty for an empty path; an absolute path (leading "/" or "\", or a drive
// letter with ":") unchanged; any other path taken from the project folder.
std::string MakeAbsolute(std::string_view path);
// A stored file name as it must read from the folder toDir to name the same
// file that it names from fromDir (both absolute, with or without a trailing
// separator): relative when the file lies in toDir or below it, absolute
// otherwise. Empty and absolute names stay as they are.
std::string RebasePath(std::string_view path, std::string_view fromDir, std::string_view toDir);
// The text before the last "."; the whole text when it holds none.
std::string StripExtension(std::string_view name);
// Leading "/" or "\" (also "\\server"), or a drive letter followed by ":".
bool IsAbsolutePath(std::string_view path) noexcept;

// The folder of the current project file with its trailing separator, or empty.
const std::string& ProjectDir() noexcept;
void SetProjectDir(std::string dir);
