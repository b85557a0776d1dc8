#pragma once

#include <memory>
#include <string_view>

class TFLSet;
class TFLSetList;
class TOVPort;
class TPortList;

// The project-file sections of the port kinds. Each kind adds its own entries
// (its static DeclareSection); the entries every kind shares follow them, so
// a setting of all ports is declared once, here.

// The entries every port kind shares, after its own: "reconnect", "capture",
// "silence".
void AddSharedPortEntries(TFLSet& set);
// Sets the shared keys that are written only when on ("capture", "silence")
// to off, the value a section without them means; before a section's text is
// applied to a port that exists.
void ResetOptionalPortEntries(TOVPort& port);

// Declares a port kind's section "key": reading one adds a new port made by
// create to the list and applies the section's lines to it. declareOwn adds
// the kind's own entries in file order; the shared entries follow.
TFLSet& DeclarePortSection(TFLSetList& sets, std::string_view key, TPortList& list,
                           std::unique_ptr<TOVPort> (*create)(), void (*declareOwn)(TFLSet& set));

// The create function of a port kind.
template <class T>
std::unique_ptr<TOVPort> NewPort() {
  return std::make_unique<T>();
}
