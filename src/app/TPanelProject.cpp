/*
 * Answers the file engine's walk from the run sheet, the port list and the display cycle it refers
 * to, copying each list out in its own order without changing anything.
 */
#include "app/TPanelProject.h"

#include "instruments/TOVElement.h"
#include "ports/TPortList.h"
#include "workspace/TDisplayCycle.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"

std::vector<TFLStoredObject> TPanelProject::Ports() const { return FPorts.StoredPorts(); }

TFLStoredObject TPanelProject::Panel() const {
  // Returned empty when no display cycle was named, or when the cycle is not to be stored.
  if (FDisplayCycle == nullptr || !FDisplayCycle->Stored()) return {};
  return {FDisplayCycle, FDisplayCycle->Section()};
}

std::vector<const TFLObject*> TPanelProject::Sheets() const {
  const std::vector<TSheet*>& list = FRunSheet.SheetList();
  return {list.begin(), list.end()};
}

const TFLSet* TPanelProject::SheetSet() const { return FRunSheet.SheetSet(); }

std::vector<TFLStoredObject> TPanelProject::Instruments(const TFLObject& sheet) const {
  std::vector<TFLStoredObject> stored;
  const auto* page = dynamic_cast<const TSheet*>(&sheet);
  // Anything that is not a TSheet has no instruments here.
  if (page == nullptr) return stored;
  // Reserves room for every element; skipped sub-elements only leave some capacity unused.
  stored.reserve(page->ElementList().size());
  for (const TOVElement* element : page->ElementList())
    if (!element->IsSubElement()) stored.push_back({element, element->FileSet()});
  return stored;
}

void TPanelProject::ClosePropertyEditor() {
  if (OnClosePropertyEditor) OnClosePropertyEditor();
}

void TPanelProject::ShowMessage(const std::string& text) {
  if (OnShowMessage) OnShowMessage(text);
}
