#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "project/TFLAccessor.h"
#include "project/TFLObject.h"
#include "propedit/TEEEPaarFeld.h"

class TEEListing;
class TFLSet;

// The settings every instrument kind shares (name, formula, position, size,
// background and frame), written once: as project-file entries and as
// property-editor rows. Each kind places them in its section and listing
// where its own order puts them.

// --- project-file entries ---
void AddNameEntry(TFLSet& set);       // "denom"
void AddSourceEntry(TFLSet& set);     // "source"
void AddPlaceEntries(TFLSet& set);    // "position", "size"
void AddBackColorEntry(TFLSet& set);  // "bckGndColor"
void AddFrameEntries(TFLSet& set);    // "frameColor", "framewidth"

// --- property-editor rows ---
// The bindings of name and formula, for kinds with rows of their own around
// them.
TFLAccessor<std::string> NameAccess();
TFLAccessor<std::string> SourceAccess();
// The title and the line under it: the head of every listing.
void AddTitleRows(TEEListing& listing, std::string_view title);
// "Name" with its "Zeigen" box, bound to the kind's own show setting.
void AddNameRow(TEEListing& listing, TFLAccessor<bool> showName);
// The formula of an input (with the last compile error) or of an output.
void AddInputRow(TEEListing& listing, TFLAccessor<bool> showSource);
void AddOutputRow(TEEListing& listing, TFLAccessor<bool> showSource);
// "Einheit" with its "Zeigen" box.
void AddUnitRow(TEEListing& listing, TFLAccessor<std::string> unit, TFLAccessor<bool> showUnit);
// "Position", "Abmaße"; returns the "Abmaße" row.
TEEEIntPaar& AddPlaceRows(TEEListing& listing);
void AddBackColorRow(TEEListing& listing);  // "Hintergrundfarbe"
void AddFrameRows(TEEListing& listing);     // "Rahmenfarbe", "Rahmenbreite"
// The description between two lines: the foot of every listing.
void AddDescriptionRows(TEEListing& listing, int height, std::string_view text);

// The objects an indexed entry or row of a family (LED colours, picture files,
// switch captions) belongs to: those whose own count is at least index
// (TFLEintrag::SetActiveFor, TEEEintrag::SetActiveFor). An object of another
// class is not refused here; its entries decide for it.
template <class T>
std::function<bool(const TFLObject& item)> WithinCount(std::int32_t index, std::int32_t (T::*count)() const) {
  return [index, count](const TFLObject& item) {
    const auto* owner = dynamic_cast<const T*>(&item);
    return owner == nullptr || index <= (owner->*count)();
  };
}
