#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "project/WritePolicy.h"

// What a writer of a file that the project names keeps between the user's
// choice, the main window's answer at connect and the opening, and the one
// check before it writes (Open). A recorder and a capture hold one each; the
// main window reaches them through TTargetWriter.
//
// Without an answer a writer writes only where JudgeWrite lets it: inside the
// project's folder, not hidden, or a file the user typed or picked himself.
// Whatever it finds there must be empty or of its own kind; a file of its own
// kind that a new file replaces is moved aside first. GUI thread.
class TWriteGate {
 public:
  enum class TResult {
    Write,         // go ahead; Backup names where the old file went, if anywhere
    NotAgreed,     // outside the project's folder, and the user did not agree
    Hidden,        // a hidden file or folder the user did not choose
    Foreign,       // the file there is not of this writer's kind: left as it is
    BackupFailed,  // the old file could not be moved aside: Error says why
  };
  struct TOpening {
    TResult Result = TResult::Write;
    std::string Backup;
    std::string Error;
  };

  explicit TWriteGate(TFileKind kind) : FKind(kind) {}

  TFileKind Kind() const { return FKind; }
  // The user typed or picked the file that target names: it counts as agreed,
  // hidden or not, for as long as the writer lives.
  void Choose(const TWriteTarget& target) { FChosen.insert(target.Path); }
  bool Chosen(const TWriteTarget& target) const { return FChosen.count(target.Path) != 0; }
  // The main window's answer for the file at path, until the next answer.
  void Answer(const std::string& path, bool allowed) { FAnswer = {path, allowed}; }

  // Before writing target: fresh when a new file replaces what is there,
  // otherwise the writer appends. stamp goes into the name of a backup.
  TOpening Open(const TWriteTarget& target, bool fresh, std::string_view stamp) const;

 private:
  struct TAnswer {
    std::string Path;
    bool Allowed = false;
  };

  TFileKind FKind;
  std::set<std::string> FChosen;
  std::optional<TAnswer> FAnswer;
};
