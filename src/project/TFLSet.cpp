/*
 * Section definition construction and whole-object value copying.
 */
#include "project/TFLSet.h"

TFLSet::TFLSet(std::string_view name, CreateItem onCreateItem)
    : OnCreateItem(std::move(onCreateItem)), FName(FLNameText(name)) {}

void TFLSet::ValueCopy(TFLObject& dest, const TFLObject& source) const {
  // Each entry's false result is ignored and copying continues.
  for (const auto& entry : FEntries) entry->ValueCopy(dest, source);
}
