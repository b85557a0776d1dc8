#pragma once

#include "app/TTerm.h"
#include "app/TViewPage.h"

class TPortList;
class TTerminalSheet;

// The terminal page ("Terminal") and the terminal view's logic it drives:
// "Terminal aktiv" (CheckBox1 in StatusFrame) makes the first port of the
// port list the terminal source, "Anzeige Löschen" (ButtonClear) empties the
// view.
class TTerminalPage : public TViewPage {
  Q_OBJECT

 public:
  TTerminalPage(TTerminalSheet& sheet, TPortList& ports);

  TTerm& Term() noexcept { return FTerm; }

 private:
  TTerm FTerm;
};
