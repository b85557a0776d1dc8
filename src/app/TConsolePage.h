#pragma once

#include "app/TCons.h"
#include "app/TViewPage.h"

class TConsoleSheet;
class TTerminal;

// The console page ("Konsole") and the console view's logic it drives:
// "Konsole aktiv" (CheckBox2 in StatusFrame1) lets channel 0 reach the
// console, "Anzeige Löschen" (ButtonClear1) empties it.
class TConsolePage : public TViewPage {
  Q_OBJECT

 public:
  TConsolePage(TConsoleSheet& sheet, const TTerminal& terminal);

  TCons& Cons() noexcept { return FCons; }

 private:
  TCons FCons;
};
