#include "app/TConsolePage.h"

#include "app/TConsoleSheet.h"
#include "core/TTerminal.h"

TConsolePage::TConsolePage(TConsoleSheet& sheet, const TTerminal& terminal)
    : TViewPage({"PageConsole", "StatusFrame1", "CheckBox2", "Konsole aktiv", "ButtonClear1", "Memo1"},
                {QStringLiteral("Wenn aktiviert, zeigt die Konsole alle Werte und Zeichenketten an, die "),
                 QStringLiteral("über Kanal 0 eingehen. Kanal 0 ist reserviert für die Konsole.\n"),
                 QStringLiteral("Zeilenumbrüche werden mit \"\\n\" erzeugt.\n"),
                 QStringLiteral("Bsp: \"#0F12,3;\" (=\"12,3\") oder \"#0SEins\\n;\" (=\"Eins\" mit Umbruch)")}),
      FCons(*sheet.Memo(), StatusFrame()) {
  connect(this, &TViewPage::ActiveToggled, this, [this, &terminal](bool active) {
    FCons.SetActive(active);
    FCons.UpdateStatusFrame(terminal.IsConnected());
  });
  connect(this, &TViewPage::ClearClicked, this, [this] { FCons.Clear(); });
}
