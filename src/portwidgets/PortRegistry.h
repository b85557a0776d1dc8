#pragma once

#include <QString>

#include <cstdint>
#include <span>

class TFileLoad;
class TFLSet;
class TPortList;
struct TPortKind;

// The port kinds in the order of their add buttons and their sections. A new
// kind adds one line with its record (TPortKind, defined next to its settings
// page) to the list in PortRegistry.cpp.
std::span<const TPortKind* const> PortKinds();

// The caption of a kind's add button in the program's language.
QString AddButtonText(const TPortKind& kind);

// The record of a kind code; nullptr for a code no kind has.
const TPortKind* FindPortKind(std::int32_t kindCode);

// Declares the section of every kind, with the entries all kinds share after
// the kind's own. Reading a section adds a new port of its kind to the list.
void DeclarePortSections(TFileLoad& engine, TPortList& list);
// Whether the set is the section of a port kind.
bool IsPortSection(const TFLSet& set);
