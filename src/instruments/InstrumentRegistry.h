#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "project/TFLObject.h"

class TFileLoad;
class TPropertyEditor;
struct TInstrumentKind;

// The instrument kinds in start-up order: their sections and listings are
// declared in this order. A new kind adds one line with its record
// (TInstrumentKind, defined next to its class) and its add-button place to
// the list in InstrumentRegistry.cpp.
std::span<const TInstrumentKind* const> InstrumentKinds();
// The same kinds in the order of the add buttons of the edit page.
std::span<const TInstrumentKind* const> AddButtonKinds();

// The caption of a kind's add button in the program's language.
QString AddButtonText(const TInstrumentKind& kind);

// The record of a kind code; nullptr for a code no kind has.
const TInstrumentKind* FindInstrumentKind(std::int32_t kindCode);
// The record of the kind whose section is named key; nullptr for none.
const TInstrumentKind* FindInstrumentKindOfSection(std::string_view key);

// Declares the project-file section of every kind. Reading a section creates
// a new instrument of its kind through create(kindCode), which places it on
// the current sheet.
using TInstrumentFactory = std::function<TFLObject*(int kindCode)>;
void DeclareInstrumentSections(TFileLoad& engine, const TInstrumentFactory& create);

// Declares the property listing of every kind in the editor; called once by
// the main window when it has made the editor.
void DeclareInstrumentListings(TPropertyEditor& editor);
