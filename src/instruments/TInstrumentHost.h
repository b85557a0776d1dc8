#pragma once

#include <cstdint>

class TOVElement;
class TSheetSelector;
class TTerminal;

// What an instrument needs of the panel it belongs to. Every instrument is made
// with one and keeps it; the program's panel context implements it, a test
// implements what it needs.
class TInstrumentHost {
 public:
  // The channel store output instruments send through (while connected it
  // passes every frame to the ports).
  virtual TTerminal& Terminal() = 0;
  // The tab strip the formula function sheet asks; null: there is one sheet.
  // Read on the decoding thread.
  virtual TSheetSelector* SheetSelector() noexcept = 0;
  // Compiles the instrument's formula at once, so that its compile state and
  // error are current before the next dependency build; registers nothing.
  virtual void CompileNow(TOVElement& element) = 0;
  // The instrument is about to be destroyed: it and its sub-elements leave
  // every channel's dependents and outputs and the display list, under the
  // decoder lock, so that no decoding thread reaches any part of it.
  virtual void Forget(TOVElement& element) = 0;
  // A new instrument of a kind on the current sheet, in its element list and
  // shown; null when there is none to put it on.
  virtual TOVElement* CreateOnCurrentSheet(std::int32_t kindCode) = 0;
  // The panel is being edited (edit mode).
  virtual bool EditMode() const = 0;

 protected:
  ~TInstrumentHost() = default;
};
