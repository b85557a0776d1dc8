#pragma once

#include <functional>
#include <type_traits>
#include <vector>

// The program's registrations with module-wide hooks and lists (the
// instruments' create and unregister hooks, the port list's terminal and
// message handlers, the formula language's sheet selector, the property
// editor, ...), each kept with the call that undoes it. The destructor undoes
// them in the reverse order in which they were made, so a later registration,
// which may rely on an earlier one, always goes first.
//
//   TRegistrations hooks;
//   hooks.Make([&] { TSendOutput::Attach(&terminal); }, [] { TSendOutput::Attach(nullptr); });
//   hooks.Set(&TSendOutput::Attach, &terminal);  // the same, for a setter undone by an empty value
class TRegistrations {
 public:
  TRegistrations() = default;
  ~TRegistrations();
  TRegistrations(const TRegistrations&) = delete;
  TRegistrations& operator=(const TRegistrations&) = delete;

  // Runs make now and keeps undo for the end.
  void Make(const std::function<void()>& make, std::function<void()> undo);

  // Hands value to a static setter now and an empty value (nullptr, an empty
  // std::function) at the end.
  template <class Value, class Argument>
  void Set(void (*setter)(Argument), Value value) {
    Make([setter, &value] { setter(std::move(value)); }, [setter] { setter(std::remove_cvref_t<Argument>{}); });
  }

 private:
  std::vector<std::function<void()>> FUndo;
};
