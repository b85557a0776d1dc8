#pragma once

#include <memory>

class QColor;
class QKeySequence;
class QString;
class QWidget;
class TIconButton;
class TStatusDisplay;

// The buttons and the status display of the main window's tool row: the
// project buttons IconButton1 to IconButton4 (new, open, save as, save) at
// the left, the connection status right of centre and IconButton5 ("Über
// Orvana") at the right edge. The mode bar between them is the window's.
class TToolRow {
 public:
  enum Button { kNew = 0, kOpen = 1, kSaveAs = 2, kSave = 3, kAbout = 4 };
  static constexpr int kIconSize = 26;

  // The buttons are children of window; their pictures treat alpha as
  // transparent.
  TToolRow(QWidget* window, const QColor& alpha);
  ~TToolRow();

  TIconButton* IconButton(Button button) const { return FButtons[button]; }
  // The button's tooltip names its key ("Projekt öffnen (Strg+O)").
  void NameShortcut(Button button, const QKeySequence& key);
  // A key as a German keyboard names it: "Strg+Umschalt+S".
  static QString GermanKeyText(const QKeySequence& key);
  TStatusDisplay& Status() const { return *FStatus; }

  // Places the buttons for a window width and the status display with its
  // right edge at statusRight, free to grow left to statusMinLeft.
  void Place(int width, int statusMinLeft, int statusRight);

 private:
  TIconButton* FButtons[5] = {};
  std::unique_ptr<TStatusDisplay> FStatus;
};
