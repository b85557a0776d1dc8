/*
 * Shows the channel table: the input and output channels used by compiled instruments on all
 * sheets, each under its own heading. ShowTable rebuilds every row on each showing. Clicking a row
 * highlights it and marks, in edit mode, the instruments that use that channel. FHighlighted
 * points into the rows, so it is reset before the lists delete them.
 */
#include "app/TChannelTable.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <mutex>
#include <vector>

#include "app/TChTitel.h"
#include "app/TChannelSet.h"
#include "core/TTerminal.h"
#include "instruments/TOVElement.h"
#include "services/ToolkitConversions.h"
#include "workspace/Recalculation.h"
#include "workspace/TEditMode.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"

// The QObject parent is area, so the table is destroyed along with area. area stays hidden until
// ShowTable.
TChannelTable::TChannelTable(QWidget* area, TRunSheet& runSheet, TRecalculation& recalc, TTerminal& terminal)
    : QObject(area), FArea(area), FRunSheet(runSheet), FRecalc(recalc), FTerminal(terminal) {
  setObjectName(QStringLiteral("ChannelTable"));
  auto* layout = new QVBoxLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  FScrollBox = new QScrollArea(area);
  FScrollBox->setObjectName(QStringLiteral("ScrollBox1"));
  FScrollBox->setFrameShape(QFrame::NoFrame);
  layout->addWidget(FScrollBox);
  FContent = new QWidget;
  FContent->setAutoFillBackground(true);
  SetPaletteColor(FContent, QPalette::Window, ToQColor(kScrollBoxColor));
  FScrollBox->setWidget(FContent);
  FInputTitle = new TChTitel(FContent, tr("Verwendete Eingangskanäle"));
  FOutputTitle = new TChTitel(FContent, tr("Verwendete Ausgangskanäle"));
  FOutputTitle->move(0, FInputTitle->height() + 2);
  FArea->hide();
}

TChannelTable::~TChannelTable() {
  // Reset before the lists delete the rows, so no pointer to a deleted row remains.
  FHighlighted = nullptr;
  FInputSets.Clear();
  FOutputSets.Clear();
}

void TChannelTable::Connect(TChSetList& list) {
  for (TChannelSet* row : list.Sets())
    if (!row->OnClick) row->OnClick = [this](TChannelSet* r) { MouseClick(r); };
}

void TChannelTable::ShowTable() {
  FHighlighted = nullptr;
  FInputSets.Clear();
  FOutputSets.Clear();
  // The dependencies are rebuilt from all sheets on each showing, before the rows are gathered.
  FRecalc.BuildDependencies(FRunSheet.SheetList());
  for (TSheet* sheet : FRunSheet.SheetList())
    for (const TOVElement* element : sheet->ElementList())
      if (element->Compiled())
        for (int channel : element->Channels()) FInputSets.Add(FContent, channel);
  // An output channel of 0 means the instrument has no output, so it gets no row.
  for (TSheet* sheet : FRunSheet.SheetList())
    for (const TOVElement* element : sheet->ElementList())
      if (element->Compiled() && element->OutChannel() != 0) FOutputSets.Add(FContent, element->OutChannel());
  // OnClick is set only where it is still empty, and every row here is new after the Clear above.
  Connect(FInputSets);
  Connect(FOutputSets);

  FInputSets.Sort();
  // Without input rows the output title follows the input title directly.
  const int bottom = FInputSets.Sets().empty() ? FInputTitle->height() : FInputSets.Place(kFirstRowTop);
  FOutputTitle->move(0, bottom + 2);
  FOutputSets.Sort();
  // With the input bottom at 100, the output title sits at 102 and its rows start at 128, which is
  // the 25-pixel title plus one. Without output rows the content ends at 127.
  const int end = FOutputSets.Sets().empty() ? bottom + 2 + FOutputTitle->height() : FOutputSets.Place(bottom + 28);
  FContent->setMinimumSize(TChTitel::kWidth, end + 1);
  FArea->show();
  FArea->raise();
}

void TChannelTable::HideTable() {
  FArea->hide();
  if (FHighlighted != nullptr) FHighlighted->SetHighlighted(false);
  FHighlighted = nullptr;
}

void TChannelTable::MouseClick(TChannelSet* row) {
  if (FHighlighted != nullptr) FHighlighted->SetHighlighted(false);
  FHighlighted = row;
  row->SetHighlighted(true);
  TEditMode* edit = FRunSheet.EditModule();
  // Old marks go first, so only the users of the clicked channel end up marked.
  edit->ClearMarks();
  std::vector<TChannelDependent*> users;
  {
    // The user list is copied under the decoder lock and walked after the lock is released.
    std::lock_guard<std::mutex> lock(FTerminal.DecoderLock());
    const TKanal& channel = FTerminal.Channel(row->Channel());
    // Input rows list the channel's dependents; output rows list the channel's outputs.
    users = row->Kind() == TChSetList::kInput ? channel.FDependents : channel.FOutputs;
  }
  for (TChannelDependent* user : users) {
    auto* element = dynamic_cast<TOVElement*>(user);
    // A part of another instrument stands for the instrument that holds it.
    while (element != nullptr && element->IsSubElement()) element = dynamic_cast<TOVElement*>(element->parentWidget());
    edit->AddMarkFor(element);
  }
}
