/*
 * Keeps the rows of one direction of the channel table as raw pointers that it owns. Clear and the
 * destructor delete every row; Sort and Place only reorder and position them.
 */
#include "app/TChSetList.h"

#include <algorithm>

#include "app/TChannelSet.h"

TChSetList::~TChSetList() { Clear(); }

void TChSetList::Add(QWidget* parent, int channel) {
  // A linear scan keeps each channel to one row. A duplicate channel is ignored, and the new row
  // takes the list's kind.
  if (std::any_of(FSets.begin(), FSets.end(), [channel](const TChannelSet* s) { return s->Channel() == channel; }))
    return;
  FSets.push_back(new TChannelSet(parent, channel, FKind));
}

void TChSetList::Clear() {
  for (TChannelSet* set : FSets) delete set;
  FSets.clear();
}

void TChSetList::Sort() {
  std::sort(FSets.begin(), FSets.end(),
            [](const TChannelSet* a, const TChannelSet* b) { return a->Channel() < b->Channel(); });
}

int TChSetList::Place(int top) {
  int bottom = top;
  for (TChannelSet* set : FSets) {
    set->move(0, top);
    set->show();
    bottom = top + set->height();
    // Each row sits one pixel below the last. Starting at top 27 with rows 25 high, the first row
    // ends at 52 and the second starts at 53.
    top = bottom + 1;
  }
  return bottom;
}
