#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formula/TCompiledFormula.h"

class TOVElement;
class TSheet;
class TTerminal;

// Connects channels to instruments.
//
// BuildDependencies compiles every formula and registers each instrument with
// the channels it reads (or, for output instruments, the channel it sends on),
// and rebuilds the display list. It holds the decoder lock for its whole run,
// so no decode or recalculation overlaps it. The display cycle (RefreshChanged)
// redraws the instruments whose changed mark is up.
class TRecalculation {
 public:
  explicit TRecalculation(TTerminal& terminal);
  TRecalculation(const TRecalculation&) = delete;
  TRecalculation& operator=(const TRecalculation&) = delete;

  void BuildDependencies(const std::vector<TSheet*>& sheets);
  // One display cycle: UpdateView of every changed member of the display list.
  void RefreshChanged();
  // A new connection begins, before the ports connect: every device counts as
  // present and the charts show no gap. A port that waits for its device from
  // its connect on announces it (NoteWaiting) while it connects, so it counts
  // as away from the first moment.
  void BeginConnection();
  void StartInstruments(const std::vector<TSheet*>& sheets);
  void StopInstruments(const std::vector<TSheet*>& sheets);

  const std::vector<TOVElement*>& DisplayList() const { return FDisplayList; }
  // Forgets an instrument that is about to be destroyed, with its
  // sub-elements: under the decoder lock they leave the display list and every
  // channel's dependents and outputs. Every other instrument stays registered
  // as the last dependency build left it.
  void Forget(TOVElement* element);
  // A port's device came back after a gap (on its receive thread): under the
  // decoder lock, every recorder of the display list marks the gap before its
  // next value.
  void NoteResumed();
  // A port's device went away (on its receive thread): under the decoder lock,
  // every chart of the display list shows a gap until every device that went
  // away is back, or until the next connection begins.
  void NoteWaiting();
  // GUI thread: every port fell silent (true) or one received again (false);
  // under the decoder lock, the charts show a gap while silent, as while a
  // device is away. Call with true and false in turn.
  void NoteSilence(bool silent);
  // GUI thread, on the same change: the instruments of the sheets that show
  // received values (a compiled formula reading channels; not the charts,
  // which show the gap, their hidden inputs, nor the recorders) look stale
  // while silent.
  static void ShowSilence(const std::vector<TSheet*>& sheets, bool silent);

  // Compiles a formula for an instrument of the given input kind
  // (TOVElement::kValue, kText or kOutput); touches no instrument.
  static TCompiledFormula CompileFormula(const std::string& source, std::int32_t inputKind);
  // Compiles one instrument's formula and hands the outcome to the instrument
  // in one call; registers nothing.
  static void Compile(TOVElement& element);
  // The same while receive threads may decode: compiled outside the decoder
  // lock, handed over under it (a receive thread may read the formula it
  // replaces). A formula set in the editor, pasted or loaded shows its
  // compile state at once, before any mode change.
  void CompileNow(TOVElement& element);

 private:
  TTerminal& FTerminal;
  std::vector<TOVElement*> FDisplayList;
  int FDevicesAway = 0;  // under the decoder lock
  void SetChartGaps(bool gap);
};
