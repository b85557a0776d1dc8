#pragma once

#include <cstdint>

#include "core/TTerminal.h"
#include "instruments/TInstrumentHost.h"

// The panel of instruments under test: a channel store of its own, no sheets,
// nothing compiled before the test compiles it and nothing forgotten, unless
// the test sets what it needs.
class TestInstrumentHost : public TInstrumentHost {
 public:
  TTerminal& Terminal() override { return FTerminal; }
  TSheetSelector* SheetSelector() noexcept override { return FSheets; }
  void CompileNow(TOVElement&) override {}
  void Forget(TOVElement&) override {}
  TOVElement* CreateOnCurrentSheet(std::int32_t) override { return nullptr; }
  bool EditMode() const override { return FEditMode; }

  TTerminal FTerminal;
  TSheetSelector* FSheets = nullptr;
  bool FEditMode = false;
};
