#pragma once

#include <string>
#include <vector>

#include "project/TFLObject.h"

class TFLSet;

// An object to be written together with the definition of its section; Set is
// nullptr for an instrument whose class declared none.
struct TFLStoredObject {
  const TFLObject* Object = nullptr;
  const TFLSet* Set = nullptr;
};

// The project as the engine walks it when saving, implemented by the layer that
// owns ports, sheets and instruments. Lists are read once per save, in order.
class TFLProject {
 public:
  virtual ~TFLProject() = default;

  // The ports in port-list order, each with its section.
  virtual std::vector<TFLStoredObject> Ports() const = 0;
  // The settings of the panel as a whole, written after the ports and before
  // the first sheet; none by default.
  virtual TFLStoredObject Panel() const { return {}; }
  // The sheets in sheet order.
  virtual std::vector<const TFLObject*> Sheets() const = 0;
  // The section of a sheet.
  virtual const TFLSet* SheetSet() const = 0;
  // The instruments of one sheet in list order, without the sub-elements that
  // another instrument stores in its own section.
  virtual std::vector<TFLStoredObject> Instruments(const TFLObject& sheet) const = 0;

  // Loading replaces objects the property editor may be showing: close it first.
  virtual void ClosePropertyEditor() = 0;
  // Shows a message to the user.
  virtual void ShowMessage(const std::string& text) = 0;
};
