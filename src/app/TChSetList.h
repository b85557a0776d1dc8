#pragma once

#include <vector>

class QWidget;
class TChannelSet;

// The rows of one direction of the channel table: each channel once, in the
// order of adding until Sort.
class TChSetList {
 public:
  enum Kind { kInput = 1, kOutput = 2 };

  explicit TChSetList(int kind) : FKind(kind) {}
  ~TChSetList();
  TChSetList(const TChSetList&) = delete;
  TChSetList& operator=(const TChSetList&) = delete;

  int Kind() const { return FKind; }
  const std::vector<TChannelSet*>& Sets() const { return FSets; }

  // Appends a row on parent unless the channel has one already.
  void Add(QWidget* parent, int channel);
  // Destroys every row.
  void Clear();
  // Ascending channel numbers.
  void Sort();
  // Places the rows one below the other from top with 1-pixel gaps; returns
  // the bottom of the last row (top itself for none).
  int Place(int top);

 private:
  int FKind;
  std::vector<TChannelSet*> FSets;
};
