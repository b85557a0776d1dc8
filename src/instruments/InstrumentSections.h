#pragma once

#include <functional>

#include "project/TFLObject.h"

class TFileLoad;

// Declares the project-file sections of the instrument kinds, in registration
// order. Reading a section creates a new instrument of its kind through
// create(kindCode), which places it on the current sheet.
using TInstrumentFactory = std::function<TFLObject*(int kindCode)>;

void DeclareInstrumentSections(TFileLoad& engine, const TInstrumentFactory& create);
