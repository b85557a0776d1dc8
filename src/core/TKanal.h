#pragma once

#include <atomic>
#include <string>

#include "core/Lists.h"
#include "core/TChannelDependent.h"

// One channel of the store: the last number and the last text received, the
// instruments that read it and the output instruments that send on it.
//
// FValue is an atomic so that a reader outside the decoder lock (the channel
// table on the GUI thread) never sees half a double; relaxed order is enough,
// as nothing else is published with it. FText and both lists are touched only
// under the decoder lock (or on the GUI thread while no port is connected).
struct TKanal {
  TKanal() { FText.reserve(256); }  // a frame's text never reallocates

  std::atomic<double> FValue{0.0};
  std::string FText;
  TPtrList<TChannelDependent> FDependents;
  TPtrList<TChannelDependent> FOutputs;

  // Appends unless already there.
  void AddDependent(TChannelDependent* instrument);
  // Appends unless the instrument already reads this channel.
  void AddOutput(TChannelDependent* instrument);
  // Takes the instrument out of both lists; the others stay as they are.
  void Remove(const TChannelDependent* instrument);
};
