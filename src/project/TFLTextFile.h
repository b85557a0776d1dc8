#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// The one text file of the project-file engine, open for writing or for reading.
// Lines are written with CR LF and read with CR LF or LF alone, byte for byte.
// Reading takes the whole file into memory at once, so memory stays bounded by
// the file's size; one line can be pushed back.
class TFLTextFile {
 public:
  // Larger files are refused: no project comes near it, and reading stays
  // bounded whatever name the user picks.
  static constexpr std::size_t kMaxFileSize = 64u * 1024u * 1024u;

  TFLTextFile() = default;
  ~TFLTextFile();
  TFLTextFile(const TFLTextFile&) = delete;
  TFLTextFile& operator=(const TFLTextFile&) = delete;

  // Creates or truncates the file. False when it cannot be opened; nothing is
  // written then.
  bool OpenWrite(const std::string& fileName);
  // False when the file is not a regular file, is larger than kMaxFileSize,
  // or cannot be opened or read.
  bool OpenRead(const std::string& fileName);
  // Writes into memory instead of a file; TakeText hands the lines over.
  void OpenWriteText();
  std::string TakeText();
  // Reads the lines of a text held in memory.
  void OpenReadText(std::string text);
  // Closes the file and empties the push-back buffer. False when a written file
  // could not be written completely.
  bool CloseFile();

  // Removes trailing characters of code 32 or less, then writes the line and CR LF.
  void WriteLine(std::string_view text);
  // The pushed-back line if there is one, else the next line. False at the end.
  bool ReadLine(std::string& text);
  // Pushes one line back; the next ReadLine returns it.
  void UnreadLine(std::string text);

 private:
  std::FILE* FOut = nullptr;
  bool FWriteFailed = false;
  bool FToText = false;
  std::string FWritten;
  std::string FData;
  std::size_t FPos = 0;
  std::string FPushedBack;
  bool FHasPushedBack = false;
};
