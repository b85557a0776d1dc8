#pragma once

#include <functional>
#include <string>

#include "project/TFLProject.h"
#include "project/TFLSet.h"
#include "project/TFLSetList.h"
#include "project/TFLTextFile.h"

// The project-file engine: the registry of section definitions and the reading
// and writing of whole project files. Start-up creates one engine, declares all
// sections in it and keeps it for the whole run; everything runs on the GUI
// thread.
//
// File layout: one section per object, a header line holding the section name
// (every name starts with "OV"; any line starting with "O" is a header) followed
// by entry lines "key value". Saving writes the ports, then each sheet followed
// by its instruments. Loading creates one object per known header and feeds it
// the following lines; unknown sections, undeclared keys and values that do not
// convert are passed over and counted (LastLoad).
class TFileLoad {
 public:
  static constexpr const char* kMissingSetMessage = "OVFileLoadSet not assigned in Unit uInit!";

  // The section definitions in registration order.
  TFLSetList SetList;
  // The project file; empty when there is none.
  std::string FileName;

  // Writes the whole project to FileName. False when the file cannot be opened
  // (nothing is written then) or cannot be written completely; the previous
  // file stays as it was in both cases.
  bool SaveAll(TFLProject& project);
  // The text SaveAll would write, without touching any file.
  std::string SaveToText(TFLProject& project);
  // Reads FileName and creates its objects. False when the file cannot be read.
  bool LoadAll(TFLProject& project);
  // What the last LoadAll read.
  struct TLoadReport {
    std::size_t Sections = 0;      // sections of declared kinds
    std::size_t SkippedLines = 0;  // unknown sections and keys, values that did not convert
  };
  const TLoadReport& LastLoad() const noexcept { return FReport; }
  // Reads a file without creating anything: why it cannot be read (None when
  // it can), and how many sections of declared kinds it holds.
  struct TFileCheck {
    TFLTextFile::TReadFailure Failure = TFLTextFile::TReadFailure::None;
    std::size_t Sections = 0;
  };
  TFileCheck Inspect(const std::string& fileName) const;
  // Creates the objects of a project text as LoadAll does those of a file
  // (FileName names the project the text belongs to).
  bool LoadText(TFLProject& project, std::string text);

  // Writes one section: the name and every active entry of item.
  void SaveSet(const TFLSet& set, const TFLObject& item);
  // Creates the object of one section and applies the lines up to the next
  // header to it. Returns the object (nullptr when none was created).
  TFLObject* LoadSet(const TFLSet& set);

  // One section as text, line for line as SaveAll writes it into a file (the
  // clipboard carries instruments this way).
  std::string SaveSetText(const TFLSet& set, const TFLObject& item);
  // Reads the first section of text: when its header names a definition that
  // accept lets through, creates that object and applies the section's lines
  // to it. Lines before the first header and later sections are passed over.
  // Returns the object, or nullptr when none was created (or reading failed).
  TFLObject* LoadSetText(std::string text, const std::function<bool(const TFLSet&)>& accept);
  // The same, creating the object with create instead of the definition's own
  // creation, so that the caller decides where it goes (on which sheet).
  using TCreate = std::function<TFLObject*(const TFLSet& set)>;
  TFLObject* LoadSetText(std::string text, const std::function<bool(const TFLSet&)>& accept, const TCreate& create);
  // Applies the entries of the first section of text to an existing object,
  // as reading it would apply them to a new one; the header must name a
  // declared definition. False when it names none (nothing is applied then).
  bool ApplySetText(std::string text, TFLObject& item);

  // The object whose section is being read or written.
  const TFLObject* CurrentItem() const noexcept { return FCurrentItem; }
  // The line primitives behind SaveSet and LoadSet.
  TFLTextFile& File() noexcept { return FFile; }

 private:
  void WriteProject(TFLProject& project);
  // LoadAll and LoadText: open opens the file or text; false when it cannot.
  bool ReadProject(const std::function<bool()>& open);
  // Applies the lines up to the next header to item (when there is one).
  void ApplyLines(const TFLSet& set, TFLObject* item);
  // Reads the open text up to its first header: that header's set, or
  // nullptr for an unknown header or none.
  const TFLSet* FirstSetOfText();

  TFLTextFile FFile;
  TLoadReport FReport;
  const TFLObject* FCurrentItem = nullptr;
  std::string FLine;
};
