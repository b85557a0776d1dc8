/*
 * Forwards to the attached run sheet and to the message callback; before these are set, each call
 * gives null, false or nothing.
 */
#include "app/TPanelContext.h"

#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"

TPanelContext::TPanelContext() = default;

TPanelContext::~TPanelContext() { FPorts.Clear(); }

TOVElement* TPanelContext::CreateOnCurrentSheet(std::int32_t kindCode) {
  TSheet* sheet = FSheets != nullptr ? FSheets->CurrentSheet() : nullptr;
  return sheet != nullptr ? FSheets->CreateInstrument(kindCode, *sheet) : nullptr;
}

TSheetSelector* TPanelContext::SheetSelector() noexcept { return FSheets; }

bool TPanelContext::EditMode() const { return FSheets != nullptr && FSheets->EditMode(); }

void TPanelContext::PortMessage(const std::string& text) {
  if (OnPortMessage) OnPortMessage(text);
}
