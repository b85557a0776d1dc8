#pragma once

#include <QKeySequence>

#include "app/TModePage.h"

class QPushButton;
class TRunSheet;

// The edit page ("Bearbeiten"): "Entfernen" deletes the marked instruments,
// "Rückgängig" and "Wiederholen" take changes back and make them again;
// one add button per instrument kind, in the registry's add-button order,
// six to a row; "Kanalliste" opens the channel table and "Hintergrund" the
// properties of the current sheet's background.
//
// Each add button has a key of its own, F2 to F12 in button order (while
// the page is shown): a click puts the new instrument in the first free spot
// of the sheet's visible area, the key where the pointer stands.
class TEditPage : public TModePage {
  Q_OBJECT

 public:
  explicit TEditPage(TRunSheet& runSheet);

  // The key of the add button at index (in button order).
  static QKeySequence AddKey(int index);

  QPushButton* UndoButton() const { return FUndo; }
  QPushButton* RedoButton() const { return FRedo; }

 signals:
  // The add button of a kind was clicked, or its key pressed (atPointer).
  void AddClicked(int kindCode, bool atPointer);
  void ChannelListClicked();

 private:
  QPushButton* FUndo = nullptr;
  QPushButton* FRedo = nullptr;
};
