/*
 * Keeps a listing's rows in a scroll area: Append stacks each new row under the last, Relayout
 * packs the visible rows, and LoadAll fills every row from one object.
 */
#include "propedit/TEEListing.h"

#include "propedit/TEEEintrag.h"
#include "services/ToolkitConversions.h"

TEEListing::TEEListing(TPropertyEditor& editor) : FEditor(editor), FPanel(new QScrollArea), FContent(new QWidget) {
  FPanel->setFrameShape(QFrame::NoFrame);
  FPanel->setAutoFillBackground(true);
  SetPaletteColor(FPanel, QPalette::Window, ToQColor(kPanelColor));
  // The content keeps the size Append and Relayout give it; its 380 width leaves no need for a
  // horizontal bar.
  FPanel->setWidgetResizable(false);
  FPanel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FPanel->setFocusPolicy(Qt::StrongFocus);
  FContent->setAutoFillBackground(true);
  SetPaletteColor(FContent, QPalette::Window, ToQColor(kPanelColor));
  FContent->resize(TEEEintrag::kRowWidth, 0);
  FPanel->setWidget(FContent);
  FPanel->hide();
}

// Deleting the panel deletes the content and its rows with it, as they are its children.
TEEListing::~TEEListing() { delete FPanel.data(); }

void TEEListing::Append(TEEEintrag* row, int height) {
  row->setGeometry(0, FNextRowTop, TEEEintrag::kRowWidth, height);
  FRows.push_back(row);
  // Shown explicitly, so that isHidden() marks only the rows a listing has
  // hidden: a child of a panel never shown counts as hidden as well.
  row->show();
  // Rows of heights 40, 1 and 40 get tops 0, 40 and 41, and the content becomes 81 high.
  FNextRowTop += height;
  FContent->resize(TEEEintrag::kRowWidth, FNextRowTop);
}

void TEEListing::Relayout() const {
  int top = 0;
  for (TEEEintrag* row : FRows) {
    if (row->isHidden()) continue;
    row->move(0, top);
    top += row->height();
  }
  FContent->resize(TEEEintrag::kRowWidth, top);
}

void TEEListing::LoadAll(const TFLObject& item) const {
  // Hidden rows are loaded as well.
  for (TEEEintrag* row : FRows) row->LoadFrom(item);
}
