#pragma once

#include "app/TModePage.h"

class TStatusShape;

// The make-up the console and terminal pages share: an "aktiv" check box in
// a status frame (its colour tells whether the view is active and connected)
// with the "Anzeige Löschen" button, the connect group and a help memo.
// TConsolePage and TTerminalPage tie the check box and the button to their
// view's logic.
class TViewPage : public TModePage {
  Q_OBJECT

 signals:
  void ActiveToggled(bool active);
  void ClearClicked();

 protected:
  struct TNames {
    const char* page;
    const char* frame;
    const char* check;
    const char* checkCaption;
    const char* clear;
    const char* memo;
  };
  TViewPage(const TNames& names, const QStringList& help);

  // The frame around the check box.
  TStatusShape* StatusFrame() const noexcept { return FStatusFrame; }

 private:
  TStatusShape* FStatusFrame;
};
