#pragma once

#include <functional>
#include <string>
#include <vector>

#include "project/TFLProject.h"

class TDisplayCycle;
class TPortList;
class TRunSheet;

// The project as the file engine walks it: the port list, the sheets of the run
// sheet in tab order and each sheet's instruments in list order. Every kind of
// instrument that declared a section is stored, without further registration
// here; sub-elements are left to the instrument that owns them.
class TPanelProject : public TFLProject {
 public:
  TPanelProject(const TRunSheet& runSheet, const TPortList& ports) : FRunSheet(runSheet), FPorts(ports) {}

  std::vector<TFLStoredObject> Ports() const override;
  // The display cycle, once SetPanel named it, when it is to be stored.
  TFLStoredObject Panel() const override;
  std::vector<const TFLObject*> Sheets() const override;
  const TFLSet* SheetSet() const override;
  std::vector<TFLStoredObject> Instruments(const TFLObject& sheet) const override;
  void ClosePropertyEditor() override;
  void ShowMessage(const std::string& text) override;

  void SetPanel(const TDisplayCycle* cycle) { FDisplayCycle = cycle; }

  // What ClosePropertyEditor and ShowMessage do; nothing while unset.
  std::function<void()> OnClosePropertyEditor;
  std::function<void(const std::string&)> OnShowMessage;

 private:
  const TRunSheet& FRunSheet;
  const TPortList& FPorts;
  const TDisplayCycle* FDisplayCycle = nullptr;
};
