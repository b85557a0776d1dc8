#pragma once

#include <QObject>
#include <QString>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// One step of the undo history: a change the user made, already done when it
// is recorded, that can be taken back (Undo) and done again (Redo) any number
// of times in turn. Text names it for the user ("3 Instrumente entfernen").
class TUndoStep {
 public:
  explicit TUndoStep(QString text) : FText(std::move(text)) {}
  virtual ~TUndoStep() = default;
  TUndoStep(const TUndoStep&) = delete;
  TUndoStep& operator=(const TUndoStep&) = delete;

  virtual void Undo() = 0;
  virtual void Redo() = 0;
  // What the step keeps, in bytes, for the history's memory budget.
  virtual std::size_t Bytes() const = 0;
  // Takes the next step into this one (arrow-key nudges of one selection in a
  // row): afterwards this step alone undoes both. False leaves both as they
  // are.
  virtual bool MergeWith(const TUndoStep& next) {
    (void)next;
    return false;
  }

  const QString& Text() const { return FText; }

 private:
  QString FText;
};

// The undo history of the panel: the steps in the order they were done and a
// position in them. Recording a step drops every step that was undone before;
// the history keeps at most kMaxSteps steps and kMaxBytes bytes and drops the
// oldest beyond either bound.
//
// The toolkit's QUndoStack offers no way to drop the oldest commands by size
// (its limit is a count fixed while the stack is empty), so the history keeps
// its own list.
//
// GUI thread only. While a step is undone or redone, Replaying() is true, and
// the recording hooks record nothing: what a step does is not a new step.
class TUndoHistory : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMaxSteps = 200;
  static constexpr std::size_t kMaxBytes = std::size_t{64} * 1024 * 1024;

  explicit TUndoHistory(QObject* parent = nullptr);
  ~TUndoHistory() override;

  // Records a step that was just done. Nothing while replaying.
  void Push(std::unique_ptr<TUndoStep> step);
  bool CanUndo() const { return FIndex > 0; }
  bool CanRedo() const { return FIndex < static_cast<int>(FSteps.size()); }
  // The name of the step Undo resp. Redo would act on; empty when none.
  QString UndoText() const;
  QString RedoText() const;
  void Undo();
  void Redo();
  // Forgets every step (a new project, a loaded one).
  void Clear();
  // The panel as it is now was saved: a later step does not merge into the
  // step before this point.
  void SetClean();

  bool Replaying() const { return FReplaying; }
  int Count() const { return static_cast<int>(FSteps.size()); }
  int Index() const { return FIndex; }
  std::size_t Bytes() const { return FBytes; }

  // Sets other bounds (tests and benchmarks); the current steps are trimmed.
  void SetLimits(int maxSteps, std::size_t maxBytes);

 signals:
  // After every change of the steps or the position.
  void Changed();

 private:
  void Trim();

  std::vector<std::unique_ptr<TUndoStep>> FSteps;
  int FIndex = 0;
  // The position of the last save; -1 when it was dropped or undone past.
  int FClean = 0;
  std::size_t FBytes = 0;
  int FMaxSteps = kMaxSteps;
  std::size_t FMaxBytes = kMaxBytes;
  bool FReplaying = false;
};
