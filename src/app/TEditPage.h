#pragma once

#include "app/TModePage.h"

class QPushButton;
class TRunSheet;

// The edit page ("Bearbeiten"): "Entfernen" deletes the marked instruments,
// "Rückgängig" and "Wiederholen" take changes back and make them again;
// one add button per instrument kind, in the registry's add-button order,
// six to a row; "Kanalliste" opens the channel table and "Hintergrund" the
// properties of the current sheet's background.
class TEditPage : public TModePage {
  Q_OBJECT

 public:
  explicit TEditPage(TRunSheet& runSheet);

  QPushButton* UndoButton() const { return FUndo; }
  QPushButton* RedoButton() const { return FRedo; }

 signals:
  // The add button of a kind was clicked.
  void AddClicked(int kindCode);
  void ChannelListClicked();

 private:
  QPushButton* FUndo = nullptr;
  QPushButton* FRedo = nullptr;
};
