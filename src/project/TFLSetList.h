#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "project/TFLSet.h"

// All section definitions in registration order. They live as long as the list;
// objects keep plain pointers to their kind's definition.
class TFLSetList {
 public:
  // Creates and appends a definition.
  TFLSet& Add(std::string_view name, TFLSet::CreateItem onCreateItem = {});

  // The first definition, in registration order, whose name is a prefix of the
  // header line (case-sensitive), or nullptr.
  const TFLSet* Match(std::string_view header) const noexcept;

  std::size_t Count() const noexcept { return FSets.size(); }
  const TFLSet& operator[](std::size_t i) const { return *FSets[i]; }

 private:
  std::vector<std::unique_ptr<TFLSet>> FSets;
};
