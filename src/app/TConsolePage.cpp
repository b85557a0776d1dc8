/*
 * Sets up the console page from TViewPage's widget names and tooltip lines, and owns the TCons
 * that writes into the sheet's memo and colours the page's status frame.
 */
#include "app/TConsolePage.h"

#include "app/TConsoleSheet.h"
#include "core/TTerminal.h"

TConsolePage::TConsolePage(TConsoleSheet& sheet, const TTerminal& terminal)
    : TViewPage({"PageConsole", "StatusFrame1", "CheckBox2", QT_TRANSLATE_NOOP("TViewPage", "Konsole aktiv"),
                 "ButtonClear1", "Memo1"},
                {tr("Wenn aktiviert, zeigt die Konsole alle Werte und Zeichenketten an, die "),
                 tr("über Kanal 0 eingehen. Kanal 0 ist reserviert für die Konsole.\n"),
                 tr("Zeilenumbrüche werden mit \"\\n\" erzeugt.\n"),
                 tr("Bsp: \"#0F12,3;\" (=\"12,3\") oder \"#0SEins\\n;\" (=\"Eins\" mit Umbruch)")}),
      FCons(*sheet.Memo(), StatusFrame()) {
  // Switching the checkbox also recolours the frame, because its colour depends on both the active
  // state and the connection state.
  connect(this, &TViewPage::ActiveToggled, this, [this, &terminal](bool active) {
    FCons.SetActive(active);
    FCons.UpdateStatusFrame(terminal.IsConnected());
  });
  connect(this, &TViewPage::ClearClicked, this, [this] { FCons.Clear(); });
}
