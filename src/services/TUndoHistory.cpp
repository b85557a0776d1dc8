/*
 * Keeps the steps in a vector, with FIndex counting those currently done: steps below it can be
 * undone and the rest redone. FBytes mirrors the sum of Bytes(), FClean marks the saved position,
 * and Trim shifts both when the oldest steps go.
 */
#include "services/TUndoHistory.h"

#include <algorithm>

namespace {

// Sets a flag for the lifetime of the guard, also when a step throws.
class ReplayGuard {
 public:
  explicit ReplayGuard(bool& flag) : FFlag(flag) { FFlag = true; }
  ~ReplayGuard() { FFlag = false; }
  ReplayGuard(const ReplayGuard&) = delete;
  ReplayGuard& operator=(const ReplayGuard&) = delete;

 private:
  bool& FFlag;
};

}  // namespace

TUndoHistory::TUndoHistory(QObject* parent) : QObject(parent) {}

TUndoHistory::~TUndoHistory() = default;

void TUndoHistory::Push(std::unique_ptr<TUndoStep> step) {
  if (FReplaying || step == nullptr) return;
  // What was undone is gone once something new is done.
  while (static_cast<int>(FSteps.size()) > FIndex) {
    FBytes -= FSteps.back()->Bytes();
    FSteps.pop_back();
  }
  // A save point inside the dropped redo steps can no longer be reached.
  if (FClean > FIndex) FClean = -1;
  // Not merging into the step at the save point keeps the saved state reachable by undo.
  if (FIndex > 0 && FClean != FIndex) {
    TUndoStep& top = *FSteps[static_cast<std::size_t>(FIndex - 1)];
    const std::size_t before = top.Bytes();
    if (top.MergeWith(*step)) {
      FBytes = FBytes - before + top.Bytes();
      emit Changed();
      return;
    }
  }
  FBytes += step->Bytes();
  FSteps.push_back(std::move(step));
  ++FIndex;
  Trim();
  emit Changed();
}

void TUndoHistory::Trim() {
  // The oldest steps go first; the newest one always stays.
  std::size_t drop = 0;
  std::size_t bytes = FBytes;
  // Example: with 201 steps and FMaxSteps 200, one step is dropped; a lone step stays even above
  // FMaxBytes.
  while (FSteps.size() - drop > 1 && (static_cast<int>(FSteps.size() - drop) > FMaxSteps || bytes > FMaxBytes)) {
    bytes -= FSteps[drop]->Bytes();
    ++drop;
  }
  if (drop == 0) return;
  FSteps.erase(FSteps.begin(), FSteps.begin() + static_cast<std::ptrdiff_t>(drop));
  FBytes = bytes;
  FIndex = std::max(FIndex - static_cast<int>(drop), 0);
  // A save point among the dropped steps becomes -1.
  FClean = FClean >= static_cast<int>(drop) ? FClean - static_cast<int>(drop) : -1;
}

QString TUndoHistory::UndoText() const {
  return CanUndo() ? FSteps[static_cast<std::size_t>(FIndex - 1)]->Text() : QString();
}

QString TUndoHistory::RedoText() const {
  return CanRedo() ? FSteps[static_cast<std::size_t>(FIndex)]->Text() : QString();
}

void TUndoHistory::Undo() {
  if (!CanUndo() || FReplaying) return;
  {
    // FReplaying stays true while the step runs, so any Push that the step causes is ignored.
    const ReplayGuard guard(FReplaying);
    // Decremented first so that the undone step is FSteps[FIndex], where Redo finds it.
    --FIndex;
    FSteps[static_cast<std::size_t>(FIndex)]->Undo();
  }
  emit Changed();
}

void TUndoHistory::Redo() {
  if (!CanRedo() || FReplaying) return;
  {
    const ReplayGuard guard(FReplaying);
    FSteps[static_cast<std::size_t>(FIndex)]->Redo();
    ++FIndex;
  }
  emit Changed();
}

void TUndoHistory::Clear() {
  FSteps.clear();
  FIndex = 0;
  FClean = 0;
  FBytes = 0;
  emit Changed();
}

void TUndoHistory::SetClean() { FClean = FIndex; }

void TUndoHistory::SetLimits(int maxSteps, std::size_t maxBytes) {
  FMaxSteps = std::max(maxSteps, 1);
  FMaxBytes = maxBytes;
  Trim();
  emit Changed();
}
