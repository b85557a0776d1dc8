#pragma once

#include <cstddef>

class TEEListing;

// Declares the property listings of the instrument kinds, one table of rows
// per kind in display order (see TPropertyEditor.h for how a kind declares
// its listing and hides or shows rows at run time). Called once by the main
// window after the property editor is set up.
void DeclareInstrumentListings();

// Of the count indexed rows starting at row first, shows the first shown rows
// and hides the others; restacks the listing when that changed anything.
void ShowIndexedRows(const TEEListing* listing, std::size_t first, int count, int shown);
