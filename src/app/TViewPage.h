#pragma once

#include "app/TModePage.h"

class TStatusShape;

// The console and terminal pages, which share their make-up: an "aktiv" check
// box in a status frame (its colour tells whether the view is active and
// connected) with the "Anzeige Löschen" button, the connect group and a help
// memo. The main window ties the check box and the button to the view's
// logic (TCons, TTerm).
class TViewPage : public TModePage {
  Q_OBJECT

 public:
  // "Konsole" (PageConsole) and "Terminal" (PageTerm).
  static TViewPage* NewConsolePage();
  static TViewPage* NewTerminalPage();

  // The frame around the check box.
  TStatusShape* StatusFrame() const noexcept { return FStatusFrame; }

 signals:
  void ActiveToggled(bool active);
  void ClearClicked();

 private:
  struct TNames {
    const char* page;
    const char* frame;
    const char* check;
    const char* checkCaption;
    const char* clear;
    const char* memo;
  };
  TViewPage(const TNames& names, const QStringList& help);

  TStatusShape* FStatusFrame;
};
