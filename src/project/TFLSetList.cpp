/*
 * Registers section definitions and maps header lines to them.
 */
#include "project/TFLSetList.h"

#include <utility>

TFLSet& TFLSetList::Add(std::string_view name, TFLSet::CreateItem onCreateItem) {
  FSets.push_back(std::make_unique<TFLSet>(name, std::move(onCreateItem)));
  return *FSets.back();
}

const TFLSet* TFLSetList::Match(std::string_view header) const noexcept {
  // The first prefix match wins, so an earlier shorter name shadows a later longer one.
  for (const auto& set : FSets)
    if (header.starts_with(set->Name())) return set.get();
  return nullptr;
}
