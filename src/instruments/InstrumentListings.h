#pragma once

// Declares the property listings of the instrument kinds, one table of rows
// per kind in display order (see TPropertyEditor.h for how a kind declares
// its listing and hides or shows rows at run time). Called once by the main
// window after the property editor is set up.
void DeclareInstrumentListings();
