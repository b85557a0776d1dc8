/*
 * Decides whether a writer may open its target, in a fixed order: first what lies there, then
 * where it lies together with any consent, then moving aside a file that a fresh write replaces.
 */
#include "project/TWriteGate.h"

TWriteGate::TOpening TWriteGate::Open(const TWriteTarget& target, bool fresh, std::string_view stamp) const {
  TOpening opening;
  // What is there decides first: no consent makes a foreign file writable.
  const TFileLook look = LookAtFile(target.Path);
  if (!MayWriteOver(look, FKind)) {
    opening.Result = TResult::Foreign;
    return opening;
  }
  const TWriteVerdict verdict = JudgeWrite(target, Chosen(target));
  const bool agreed = FAnswer && FAnswer->Path == target.Path && FAnswer->Allowed;
  if (verdict != TWriteVerdict::Write && !agreed) {
    opening.Result = verdict == TWriteVerdict::Refuse ? TResult::Hidden : TResult::NotAgreed;
    return opening;
  }
  // Only Empty, Recording and Capture looks get here; MoveAside itself keeps nothing when the file
  // is empty.
  if (fresh && look != TFileLook::Missing && look != TFileLook::NotAFile &&
      !MoveAside(target.Path, stamp, opening.Backup, opening.Error))
    opening.Result = TResult::BackupFailed;
  return opening;
}
