#pragma once

#include <QObject>
#include <QWidget>

#include "app/TChSetList.h"

class QScrollArea;
class TChTitel;
class TChannelSet;
class TRecalculation;
class TRunSheet;
class TTerminal;

// Which channels the panel reads and which it sends on: two sorted lists of
// rows in a scroll box on the main window's right-hand area. ShowTable
// rebuilds the channel dependencies and the lists; a click on a row marks, in
// edit mode, the instruments that use the channel in that direction. It is a
// child of its area ("ChannelTable") and goes with it.
class TChannelTable : public QObject {
  Q_OBJECT

 public:
  static constexpr std::uint32_t kScrollBoxColor = 0xF0F0F0;
  static constexpr int kFirstRowTop = 26;

  // The table lives in area (PanelChannelArea), which it fills with its
  // scroll box.
  TChannelTable(QWidget* area, TRunSheet& runSheet, TRecalculation& recalc, TTerminal& terminal);
  ~TChannelTable() override;
  TChannelTable(const TChannelTable&) = delete;
  TChannelTable& operator=(const TChannelTable&) = delete;

  void ShowTable();
  void HideTable();
  void MouseClick(TChannelSet* row);

  TChTitel* InputTitle() const { return FInputTitle; }
  TChTitel* OutputTitle() const { return FOutputTitle; }
  const TChSetList& InputSets() const { return FInputSets; }
  const TChSetList& OutputSets() const { return FOutputSets; }
  TChannelSet* Highlighted() const { return FHighlighted; }
  QScrollArea* ScrollBox1() const { return FScrollBox; }

 private:
  void Connect(TChSetList& list);

  QWidget* FArea;
  TRunSheet& FRunSheet;
  TRecalculation& FRecalc;
  TTerminal& FTerminal;
  QScrollArea* FScrollBox;
  QWidget* FContent;
  TChTitel* FInputTitle;
  TChTitel* FOutputTitle;
  TChSetList FInputSets{TChSetList::kInput};
  TChSetList FOutputSets{TChSetList::kOutput};
  TChannelSet* FHighlighted = nullptr;
};
