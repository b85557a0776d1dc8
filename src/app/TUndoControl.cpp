/*
 * Connects the panel's undo history to the window's shortcuts and to optional edit-page buttons.
 * The constructor builds the history and the panel recorder, installs the recorder in the edit
 * module and the property editor's commit hooks, and creates both actions. From then on each
 * Changed signal of the history refreshes their enabled state and tooltips. Undo and Redo, from
 * keys or buttons, pass through MayAct to the panel recorder. The destructor removes every hook
 * before it deletes the recorder.
 */
#include "app/TUndoControl.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include <utility>

#include "portwidgets/TInterfaceSheet.h"
#include "portwidgets/TPortUndo.h"
#include "propedit/TPropertyEditor.h"
#include "services/TUndoHistory.h"
#include "workspace/TEditMode.h"
#include "workspace/TPanelUndo.h"
#include "workspace/TRunSheet.h"

TUndoControl::TUndoControl(QWidget& window, TRunSheet& runSheet, TFileLoad& engine,
                           std::function<bool(const TFLSet&)> isInstrumentSet)
    : QObject(&window),
      FRunSheet(runSheet),
      FHistory(new TUndoHistory(this)),
      FPanel(new TPanelUndo(runSheet, engine, std::move(isInstrumentSet), *FHistory)),
      FEngine(engine) {
  runSheet.EditModule()->SetUndo(FPanel);
  runSheet.Editor().CommitHooks().Begin = [this](TFLObject& item) { FPanel->BeginCommit(item); };
  runSheet.Editor().CommitHooks().End = [this](TFLObject& item) { FPanel->EndCommit(item); };

  FUndoAction = new QAction(tr("Rückgängig"), &window);
  FUndoAction->setObjectName(QStringLiteral("ActionUndo"));
  FUndoAction->setShortcuts(QKeySequence::Undo);
  FUndoAction->setShortcutContext(Qt::WindowShortcut);
  FRedoAction = new QAction(tr("Wiederholen"), &window);
  FRedoAction->setObjectName(QStringLiteral("ActionRedo"));
  QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
  // The platform's Redo bindings are kept, and Ctrl+Shift+Z and Ctrl+Y are added only where
  // missing, so no sequence is listed twice.
  for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
    if (!redoKeys.contains(key)) redoKeys.append(key);
  FRedoAction->setShortcuts(redoKeys);
  FRedoAction->setShortcutContext(Qt::WindowShortcut);
  window.addAction(FUndoAction);
  window.addAction(FRedoAction);
  connect(FUndoAction, &QAction::triggered, this, &TUndoControl::Undo);
  connect(FRedoAction, &QAction::triggered, this, &TUndoControl::Redo);
  connect(FHistory, &TUndoHistory::Changed, this, &TUndoControl::UpdateControls);
  // Brings both actions in line with the history before any Changed has arrived.
  UpdateControls();
}

TUndoControl::~TUndoControl() {
  // Empty hooks and a null undo stop the run sheet, the edit module and the interface sheet from
  // calling into recorders that are about to go.
  FRunSheet.Editor().CommitHooks() = {};
  FRunSheet.EditModule()->SetUndo(nullptr);
  if (FInterfaceSheet != nullptr) FInterfaceSheet->SetUndo(nullptr);
  // The buttons and actions may be gone already.
  FHistory->disconnect(this);
  FHistory->Clear();
  // The panel recorder is owned through a raw pointer and is deleted only here.
  delete FPanel;
}

void TUndoControl::AttachPorts(TInterfaceSheet& sheet) {
  FPorts = std::make_unique<TPortUndo>(FEngine, *FHistory, sheet);
  FInterfaceSheet = &sheet;
  sheet.SetUndo(FPorts.get());
}

void TUndoControl::AttachButtons(QAbstractButton* undo, QAbstractButton* redo) {
  FUndoButton = undo;
  FRedoButton = redo;
  // Null buttons are allowed; both the connections here and UpdateControls skip them.
  if (undo != nullptr) connect(undo, &QAbstractButton::clicked, this, &TUndoControl::Undo);
  if (redo != nullptr) connect(redo, &QAbstractButton::clicked, this, &TUndoControl::Redo);
  UpdateControls();
}

void TUndoControl::Undo() {
  // An empty MayAct lets every request through.
  if (MayAct && !MayAct()) return;
  FPanel->Undo();
}

void TUndoControl::Redo() {
  if (MayAct && !MayAct()) return;
  FPanel->Redo();
}

void TUndoControl::UpdateControls() {
  const bool canUndo = FHistory->CanUndo();
  const bool canRedo = FHistory->CanRedo();
  // With no step to act on, the tooltip is emptied instead of left naming an old step.
  const QString undoTip = canUndo ? tr("Rückgängig: ") + FHistory->UndoText() : QString();
  const QString redoTip = canRedo ? tr("Wiederholen: ") + FHistory->RedoText() : QString();
  FUndoAction->setEnabled(canUndo);
  FRedoAction->setEnabled(canRedo);
  if (FUndoButton != nullptr) {
    FUndoButton->setEnabled(canUndo);
    FUndoButton->setToolTip(undoTip);
  }
  if (FRedoButton != nullptr) {
    FRedoButton->setEnabled(canRedo);
    FRedoButton->setToolTip(redoTip);
  }
}
