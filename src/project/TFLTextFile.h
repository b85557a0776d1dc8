#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// The one text file of the project-file engine, open for writing or for reading.
// Lines are written with CR LF and read with CR LF or LF alone, byte for byte.
// Reading takes the whole file into memory at once, so memory stays bounded by
// the file's size; one line can be pushed back.
//
// Writing never touches the named file until the new text is complete: lines go
// to a temporary file beside it, which replaces the named file only when it was
// written, flushed and closed without error. A failed or abandoned write leaves
// the previous file as it was.
class TFLTextFile {
 public:
  // Why a file could not be read.
  enum class TReadFailure { None, NotFound, NoPermission, NotAFile, TooLarge, Unreadable };

  // Larger files are refused: no project comes near it, and reading stays
  // bounded whatever name the user picks.
  static constexpr std::size_t kMaxFileSize = 64u * 1024u * 1024u;

  TFLTextFile() = default;
  ~TFLTextFile();
  TFLTextFile(const TFLTextFile&) = delete;
  TFLTextFile& operator=(const TFLTextFile&) = delete;

  // Starts writing the file (through a temporary file in the same folder). False
  // when that cannot be created, or when the name stands for something other
  // than a regular file; nothing is written then.
  bool OpenWrite(const std::string& fileName);
  // Starts writing into text (appended to) instead of a file.
  void OpenWriteText(std::string& text);
  // False when the file is not a regular file, is larger than kMaxFileSize,
  // or cannot be opened or read; ReadFailure tells which.
  bool OpenRead(const std::string& fileName);
  // Why the last OpenRead failed; None after one that succeeded.
  TReadFailure ReadFailure() const noexcept { return FReadFailure; }
  // Reads the lines of a text held in memory.
  void OpenReadText(std::string text);
  // Closes the file and empties the push-back buffer; a written file replaces
  // the named one now. False when it could not be written completely (the named
  // file is unchanged then).
  bool CloseFile();
  // Closes the file; a file being written is thrown away, the named file stays
  // as it was.
  void DiscardFile();

  // Removes trailing characters of code 32 or less, then writes the line and CR LF.
  void WriteLine(std::string_view text);
  // Writes the bytes as they are.
  void WriteBytes(std::string_view bytes);
  // The pushed-back line if there is one, else the next line. False at the end.
  bool ReadLine(std::string& text);
  // Pushes one line back; the next ReadLine returns it.
  void UnreadLine(std::string text);

 private:
  bool FinishWrite(bool commit);

  std::FILE* FOut = nullptr;
  std::string* FOutText = nullptr;
  std::string FTarget;
  std::string FTemp;
  bool FWriteFailed = false;
  std::string FData;
  std::size_t FPos = 0;
  std::string FPushedBack;
  bool FHasPushedBack = false;
  TReadFailure FReadFailure = TReadFailure::None;
};
