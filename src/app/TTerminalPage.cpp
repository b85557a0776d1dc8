/*
 * Hands TViewPage the page's object names and help texts and builds the terminal logic with the
 * page's status frame. Toggling the active box sets the logic's flag, recolours the frame from the
 * terminal's connection, and selects the terminal port; the clear button empties the view.
 */
#include "app/TTerminalPage.h"

#include "app/TTerminalSheet.h"
#include "core/TTerminal.h"
#include "ports/TPortList.h"

TTerminalPage::TTerminalPage(TTerminalSheet& sheet, TPortList& ports)
    : TViewPage({"PageTerm", "StatusFrame", "CheckBox1", QT_TRANSLATE_NOOP("TViewPage", "Terminal aktiv"),
                 "ButtonClear", "Memo3"},
                {tr("Wenn aktiviert, zeigt das Terminal alle eingehenden Zeichen jener "),
                 tr("Schnittstelle an, welche in der Schnittstellenliste an erster Stelle steht.\n"),
                 tr("Gültige Befehle werden im rechten Fenster aufgelistet.\n"),
                 tr("Das 'x' zeigt an, dass der Befehl an ein Instrument weitergeleitet wurde.")}),
      FTerm(sheet, StatusFrame()) {
  // The flag is set before the frame is recoloured, because UpdateStatusFrame reads it.
  connect(this, &TViewPage::ActiveToggled, this, [this, &ports](bool active) {
    FTerm.SetActive(active);
    FTerm.UpdateStatusFrame(ports.Terminal().IsConnected());
    // The port list receives 1 while active and 0 otherwise.
    ports.SelectTerminalPort(active ? 1 : 0);
  });
  connect(this, &TViewPage::ClearClicked, this, [this] { FTerm.Clear(); });
}
