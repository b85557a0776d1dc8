#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QAbstractButton;
class QAction;
class QWidget;
class TFLSet;
class TFileLoad;
class TInterfaceSheet;
class TPanelUndo;
class TPortUndo;
class TRunSheet;
class TUndoHistory;

// The panel's undo and redo as the user reaches them: the shortcuts (the
// toolkit's Undo and Redo sequences, and Ctrl+Y) on the main window and the
// buttons "Rückgängig" and "Wiederholen", enabled only when there is a step
// to act on and naming it in their tooltip ("Rückgängig: 3 Instrumente
// entfernen"). It makes the history and the recorder and installs the
// recording hooks: edit mode, the property editor's commits, the tab strip.
//
// Undo acts only where the panel is edited (MayAct, set by the main window:
// edit mode and the interface page while disconnected); run mode does not
// change the panel.
class TUndoControl : public QObject {
  Q_OBJECT

 public:
  TUndoControl(QWidget& window, TRunSheet& runSheet, TFileLoad& engine,
               std::function<bool(const TFLSet&)> isInstrumentSet);
  // Takes the hooks back; runs while the run sheet still exists.
  ~TUndoControl() override;

  TUndoHistory& History() const { return *FHistory; }
  TPanelUndo& Panel() const { return *FPanel; }
  // The port list's steps, once AttachPorts ran.
  TPortUndo* Ports() const { return FPorts.get(); }

  // Records the interface page's changes from now on.
  void AttachPorts(TInterfaceSheet& sheet);

  // The buttons of the edit page; they follow the history from now on.
  void AttachButtons(QAbstractButton* undo, QAbstractButton* redo);
  void Undo();
  void Redo();

  QAction* UndoAction() const { return FUndoAction; }
  QAction* RedoAction() const { return FRedoAction; }

  std::function<bool()> MayAct;

 private:
  void UpdateControls();

  TRunSheet& FRunSheet;
  TUndoHistory* FHistory;
  TPanelUndo* FPanel;
  TFileLoad& FEngine;
  TInterfaceSheet* FInterfaceSheet = nullptr;
  std::unique_ptr<TPortUndo> FPorts;
  QAction* FUndoAction;
  QAction* FRedoAction;
  QAbstractButton* FUndoButton = nullptr;
  QAbstractButton* FRedoButton = nullptr;
};
