#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

#include "workspace/TTab.h"

class QAction;
class QLineEdit;
class QMenu;
class TTabArrow;
class TTabDummy;

// The sheet tab strip along the bottom of the run sheet: one tab per sheet,
// scroll arrows at both ends and a context menu ("Neues Blatt", "Blatt
// Löschen", "Nach Links", "Nach Rechts", "Umbenennen"). It only manages tabs;
// the sheets follow its signals:
//   TabChange()          after the active tab changed (TabIndex() is the new one)
//   TabAdd()             after a tab was appended
//   TabAddChosen()       after the user appended one with "Neues Blatt"
//   TabDelete(index)     after the tab at index was removed
//   TabMove(a, a + 1)    after two adjacent tabs were exchanged
//   TabDeleting(index)   before the tab at index is removed
//   TabRenamed(index, old) after the user gave the tab at index a new caption
class TTabLeiste : public QWidget {
  Q_OBJECT
 public:
  explicit TTabLeiste(QWidget* parent = nullptr);
  ~TTabLeiste() override;

  // "-" for an index out of range.
  QString GetCaption(int index) const;
  // Ignored for an index out of range.
  void SetCaption(int index, const QString& text);
  // Appends "Blatt <count + 1>" right of the last tab; it is not selected.
  void AddTab();
  // Makes the tab at index active; nothing for the active one or out of range.
  void SelectTab(int index);
  // Removes the tab at index as "Blatt Löschen" does (never the last one).
  void DeleteTab(int index);
  // Exchanges the tab at index with its neighbour in direction (-1 or +1), as
  // "Nach Links" and "Nach Rechts" do.
  void MoveTab(int index, int direction);
  // Back to the single active tab "Blatt 1".
  void ResetTabs();
  // Fill of the active tab, set to the current sheet's run or edit colour.
  void SetStripColor(const QColor& color);
  QColor StripColor() const { return FStripColor; }

  int TabIndex() const { return FTabIndex; }
  int TabCount() const { return int(FTabs.size()); }
  int FirstVisible() const { return FFirstVisible; }
  int LastVisible() const { return FLastVisible; }

  // Sets every tab's width from its caption, then ScrollTo(FirstVisible()).
  void LayoutTabs();
  // Lays the tabs out with `first` as the first visible one.
  void ScrollTo(int first);
  // What the arrows do when clicked.
  void PageForward();
  void PageBack();

  // Parts of the strip, for the owner's layout and for tests.
  TTab* Tab(int index) const;
  TTabArrow* LeftArrow() const { return FLeftArrow; }
  TTabArrow* RightArrow() const { return FRightArrow; }
  TTabDummy* Dummy() const { return FDummy; }
  QMenu* ContextMenu() const { return FMenu; }
  QLineEdit* RenameField() const { return FRenameEdit; }

  QSize sizeHint() const override;

 signals:
  void TabChange();
  void TabAdd();
  void TabAddChosen();
  void TabDelete(int index);
  void TabMove(int a, int b);
  void TabDeleting(int index);
  void TabRenamed(int index, const QString& oldCaption);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TTab* CreateTab(const QString& caption);
  int IndexOf(const TTab* tab) const;
  std::vector<int> BaseWidths() const;

  void TabPressed();
  void TabMenuRequested(TTab* tab, const QPoint& globalPos);
  void DummyClicked();
  void DeletePopupTab();
  void MovePopupTab(int direction);
  void StartRename();
  void FinishRename();
  void CancelRename();

  std::vector<TTab*> FTabs;
  int FTabIndex = 0;
  int FFirstVisible = 0;
  int FLastVisible = 0;
  TTabArrow* FLeftArrow = nullptr;
  TTabArrow* FRightArrow = nullptr;
  TTabDummy* FDummy = nullptr;
  QPointer<TTab> FPopupTab;
  QColor FStripColor;
  QMenu* FMenu = nullptr;
  QLineEdit* FRenameEdit = nullptr;
  QPointer<TTab> FRenameTab;
};
