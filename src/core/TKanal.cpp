/*
 * Manages one channel's two instrument lists: AddDependent keeps dependents unique, AddOutput
 * checks only against dependents, and Remove erases every copy from both lists.
 */
#include "core/TKanal.h"

#include <algorithm>

void TKanal::AddDependent(TChannelDependent* instrument) {
  if (std::find(FDependents.begin(), FDependents.end(), instrument) == FDependents.end())
    FDependents.push_back(instrument);
}

void TKanal::Remove(const TChannelDependent* instrument) {
  std::erase(FDependents, instrument);
  std::erase(FOutputs, instrument);
}

void TKanal::AddOutput(TChannelDependent* instrument) {
  // Only the dependents are searched here, not the outputs.
  if (std::find(FDependents.begin(), FDependents.end(), instrument) == FDependents.end())
    FOutputs.push_back(instrument);
}
