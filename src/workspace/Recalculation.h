#pragma once

#include <vector>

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
  explicit TRecalculation(TTerminal& terminal) : FTerminal(terminal) {}

  void BuildDependencies(const std::vector<TSheet*>& sheets);
  // One display cycle: UpdateView of every changed member of the display list.
  void RefreshChanged();
  void StartInstruments(const std::vector<TSheet*>& sheets);
  void StopInstruments(const std::vector<TSheet*>& sheets);

  const std::vector<TOVElement*>& DisplayList() const { return FDisplayList; }
  // Forgets an instrument that is being destroyed: it leaves the display list,
  // and every channel registration is dropped under the decoder lock (the next
  // dependency build registers the remaining instruments again). Instruments
  // are destroyed only while editing or replacing the project.
  void Forget(TOVElement* element);

  // Compiles one instrument's formula into its token, code and channel lists
  // and sets its compile state; registers nothing.
  static void Compile(TOVElement& element);

 private:
  TTerminal& FTerminal;
  std::vector<TOVElement*> FDisplayList;
};
