#pragma once

#include <cstddef>
#include <functional>
#include <string>

class TFileLoad;
class TFLSet;
class TOVElement;
class TRunSheet;
class TSheet;

// Copies one instrument to the system clipboard and pastes it back as a new
// instrument on the current sheet at (0, 0).
//
// The payload is the instrument's whole project-file section (its header and
// every entry) as the project-file engine writes it into a saved file, in
// UTF-8; so a pasted copy keeps its formula and every setting of its kind, also
// between two running copies of the program. Pasting reads it with the
// engine's own section reading: the instrument is created on the sheet the
// paste names and the entries apply through the setters, which refuse what is
// out of range.
class TCopyPaste {
 public:
  // The format's name where the system registers names, and the MIME type it
  // travels under.
  static constexpr const char* kFormatName = "CF_OVELEMENT";
  static constexpr const char* kMimeType = "application/x-orvana-element";
  // A payload below this size counts as empty; one above the upper bound is
  // no instrument section of ours.
  static constexpr std::size_t kMinPayload = 4;
  static constexpr std::size_t kMaxPayload = 1024 * 1024;

  // isInstrumentSet tells the instrument sections from the others (sheets,
  // ports), which a payload must never create; sheets creates the pasted
  // instruments.
  TCopyPaste(TFileLoad& engine, std::function<bool(const TFLSet&)> isInstrumentSet, TRunSheet& sheets);

  // Puts the instrument's section on the clipboard. False when the instrument
  // has no section.
  bool Copy(const TOVElement& element);
  // The new instrument on target, or nullptr when the clipboard holds no
  // instrument of ours (nothing is created then).
  TOVElement* Paste(TSheet& target);

  // The payload of the last copy or paste.
  const std::string& Stream() const { return FStream; }

 private:
  TFileLoad& FEngine;
  std::function<bool(const TFLSet&)> FIsInstrumentSet;
  TRunSheet& FSheets;
  std::string FStream;
};
