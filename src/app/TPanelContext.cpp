#include "app/TPanelContext.h"

#include "instruments/InstrumentRegistry.h"
#include "instruments/TInstrumentKind.h"
#include "instruments/TOVElement.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"

TPanelContext::TPanelContext() = default;

TPanelContext::~TPanelContext() { FPorts.Clear(); }

TOVElement* TPanelContext::CreateInstrument(std::int32_t kindCode, TSheet& sheet) {
  const TInstrumentKind* kind = FindInstrumentKind(kindCode);
  if (kind == nullptr) return nullptr;
  TOVElement* element = kind->Create(sheet.Canvas(), *this);
  sheet.AddElement(element);
  for (TOVElement* sub : element->SubElements()) sheet.AddElement(sub);
  element->show();
  return element;
}

TOVElement* TPanelContext::CreateOnCurrentSheet(std::int32_t kindCode) {
  TSheet* sheet = FSheets != nullptr ? FSheets->CurrentSheet() : nullptr;
  return sheet != nullptr ? CreateInstrument(kindCode, *sheet) : nullptr;
}

TSheetSelector* TPanelContext::SheetSelector() noexcept { return FSheets; }

bool TPanelContext::EditMode() const { return FSheets != nullptr && FSheets->EditMode(); }

void TPanelContext::PortMessage(const std::string& text) {
  if (OnPortMessage) OnPortMessage(text);
}
