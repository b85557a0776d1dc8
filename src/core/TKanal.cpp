#include "TKanal.h"

#include <algorithm>

void TKanal::AddDependent(TChannelDependent* instrument) {
  if (std::find(FDependents.begin(), FDependents.end(), instrument) == FDependents.end())
    FDependents.push_back(instrument);
}

void TKanal::AddOutput(TChannelDependent* instrument) {
  if (std::find(FDependents.begin(), FDependents.end(), instrument) == FDependents.end())
    FOutputs.push_back(instrument);
}
