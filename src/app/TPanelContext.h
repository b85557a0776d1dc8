#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/TTerminal.h"
#include "instruments/TInstrumentHost.h"
#include "ports/TPortEvents.h"
#include "ports/TPortList.h"
#include "workspace/Recalculation.h"

class TRunSheet;

// What the layers of one panel need from above, in one object: the channel
// store and its decoder, the recalculation, the port list, the sheet list
// with its edit-mode state, and the sending step of the output instruments.
// The main window owns it by value and hands it by reference to the parts it
// makes; the instruments reach it as their TInstrumentHost, the ports as their
// TPortEvents. Tests build the context they need in the same way.
//
// GUI thread, except where the interfaces say otherwise (SheetSelector,
// DeviceResumed and DeviceWaiting run on receive threads).
class TPanelContext final : public TInstrumentHost, public TPortEvents {
 public:
  TPanelContext();
  // Disconnects and deletes the ports first: their receive threads decode
  // into the channel store and report to the recalculation.
  ~TPanelContext();
  TPanelContext(const TPanelContext&) = delete;
  TPanelContext& operator=(const TPanelContext&) = delete;

  TRecalculation& Recalculation() noexcept { return FRecalc; }
  bool Connected() const noexcept { return FTerminal.IsConnected(); }
  TPortList& Ports() noexcept { return FPorts; }
  // The sheets of the panel, once the window made them; null before.
  TRunSheet* Sheets() const noexcept { return FSheets; }
  // The window's run sheet, which the context serves from now on (once, at
  // start-up, before any port connects).
  void AttachSheets(TRunSheet& sheets) noexcept { FSheets = &sheets; }

  // Where PortMessage goes (the window's message box); nothing while unset.
  std::function<void(const std::string& text)> OnPortMessage;

  // TInstrumentHost
  TTerminal& Terminal() override { return FTerminal; }
  TSheetSelector* SheetSelector() noexcept override;
  void CompileNow(TOVElement& element) override { FRecalc.CompileNow(element); }
  void Forget(TOVElement& element) override { FRecalc.Forget(&element); }
  TOVElement* CreateOnCurrentSheet(std::int32_t kindCode) override;
  bool EditMode() const override;

  // TPortEvents
  void DeviceResumed() override { FRecalc.NoteResumed(); }
  void DeviceWaiting() override { FRecalc.NoteWaiting(); }
  void PortMessage(const std::string& text) override;

 private:
  TTerminal FTerminal;
  TRecalculation FRecalc{FTerminal};
  TPortList FPorts{FTerminal, this};
  TRunSheet* FSheets = nullptr;
};
