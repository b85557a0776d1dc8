/*
 * Manages the sheet tab strip. FTabs holds the tabs in sheet order, FTabIndex marks the active
 * one, and FFirstVisible and FLastVisible mark the visible range. All positions come from
 * TabGeometry::LayoutStrip in ScrollTo, which adding, deleting, moving, renaming, selecting and
 * resizing all end in. The context menu acts on FPopupTab, set when a tab asks for the menu.
 * Renaming uses one line edit laid over FRenameTab. Return, editingFinished, focus loss or a press
 * on any tab finishes it; Escape cancels it. Signals follow each change, except TabDeleting, which
 * comes before the removal.
 */
#include "workspace/TTabLeiste.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <cstddef>

#include "core/DebugLog.h"
#include "workspace/TTabArrow.h"
#include "workspace/TTabDummy.h"
#include "workspace/TabGeometry.h"
#include "workspace/TabPalette.h"

using TabPalette::ColorFromBgr;

namespace {

constexpr int kFirstTabLeft = 30;
constexpr int kFirstTabWidth = 150;
// Captions are capped at this length both in the rename field and in SetCaption.
constexpr int kMaxCaptionLength = 255;

QString SheetCaption(int number) { return TTabLeiste::tr("Blatt %1").arg(number); }

}  // namespace

TTabLeiste::TTabLeiste(QWidget* parent) : QWidget(parent), FStripColor(ColorFromBgr(TabPalette::kDefaultStripColor)) {
  setFixedHeight(TabGeometry::kStripHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);

  FLeftArrow = new TTabArrow(TTabArrow::Direction::Left, this);
  FRightArrow = new TTabArrow(TTabArrow::Direction::Right, this);
  FDummy = new TTabDummy(this);
  connect(FLeftArrow, &TTabArrow::Clicked, this, &TTabLeiste::PageBack);
  connect(FRightArrow, &TTabArrow::Clicked, this, &TTabLeiste::PageForward);
  connect(FDummy, &TTabDummy::Clicked, this, &TTabLeiste::DummyClicked);

  // The strip always keeps at least one tab: it is made here, DeleteTab refuses to remove the last
  // one, and ResetTabs keeps the front one.
  TTab* first = CreateTab(SheetCaption(1));
  first->SetActive(true);
  first->setGeometry(kFirstTabLeft, 0, kFirstTabWidth, TabGeometry::kStripHeight);

  FMenu = new QMenu(this);
  // TabAddChosen follows the TabAdd that AddTab emits, so the owner can tell a user's choice from
  // a programmatic append.
  FMenu->addAction(tr("Neues Blatt"), this, [this] {
    AddTab();
    emit TabAddChosen();
  });
  FMenu->addAction(tr("Blatt Löschen"), this, &TTabLeiste::DeletePopupTab);
  FMenu->addSeparator();
  FMenu->addAction(tr("Nach Links"), this, [this] { MovePopupTab(-1); });
  FMenu->addAction(tr("Nach Rechts"), this, [this] { MovePopupTab(+1); });
  FMenu->addSeparator();
  FMenu->addAction(tr("Umbenennen"), this, &TTabLeiste::StartRename);

  FRenameEdit = new QLineEdit(this);
  FRenameEdit->setMaxLength(kMaxCaptionLength);
  FRenameEdit->setFrame(false);
  FRenameEdit->setAlignment(Qt::AlignCenter);
  FRenameEdit->hide();
  FRenameEdit->installEventFilter(this);
  // Both editingFinished and returnPressed may arrive for one edit; FinishRename returns at once
  // once the field is hidden, so the second call does nothing.
  connect(FRenameEdit, &QLineEdit::editingFinished, this, &TTabLeiste::FinishRename);
  connect(FRenameEdit, &QLineEdit::returnPressed, this, &TTabLeiste::FinishRename);

  LayoutTabs();
}

TTabLeiste::~TTabLeiste() {
  // Tabs die with the strip; make sure no rename is finished on the way.
  FRenameTab = nullptr;
  // Without this, hiding the field while the strip is destroyed could run FinishRename on tabs
  // that are going away.
  disconnect(FRenameEdit, nullptr, this, nullptr);
}

TTab* TTabLeiste::CreateTab(const QString& caption) {
  auto* tab = new TTab(caption, this);
  tab->SetFillColor(FStripColor);
  connect(tab, &TTab::Pressed, this, &TTabLeiste::TabPressed);
  // The index is looked up at click time, because MoveTab changes positions after connection.
  connect(tab, &TTab::LeftClicked, this, [this](TTab* t) { SelectTab(IndexOf(t)); });
  connect(tab, &TTab::MenuRequested, this, &TTabLeiste::TabMenuRequested);
  FTabs.push_back(tab);
  tab->show();
  return tab;
}

int TTabLeiste::IndexOf(const TTab* tab) const {
  const auto found = std::find(FTabs.begin(), FTabs.end(), tab);
  // Gives -1 for a pointer not in the strip, including a cleared popup tab; DeleteTab and MoveTab
  // reject it.
  return found == FTabs.end() ? -1 : int(found - FTabs.begin());
}

TTab* TTabLeiste::Tab(int index) const {
  return index >= 0 && index < TabCount() ? FTabs[std::size_t(index)] : nullptr;
}

QString TTabLeiste::GetCaption(int index) const {
  if (const TTab* tab = Tab(index)) return tab->Caption();
  DebugLog("GetCaption:aIndex:", index);
  return QStringLiteral("-");
}

void TTabLeiste::SetCaption(int index, const QString& text) {
  if (TTab* tab = Tab(index)) {
    // The caption decides the tab's width, so the strip is laid out again.
    tab->SetCaption(text.left(kMaxCaptionLength));
    LayoutTabs();
  }
}

void TTabLeiste::AddTab() {
  // The number comes from the count, not the existing captions: with two tabs the new one is
  // "Blatt 3", whatever the others are called.
  CreateTab(SheetCaption(TabCount() + 1));
  emit TabAdd();
  LayoutTabs();
}

void TTabLeiste::SelectTab(int index) {
  if (index == FTabIndex || index < 0 || index >= TabCount()) return;
  if (TTab* old = Tab(FTabIndex)) old->SetActive(false);
  FTabIndex = index;
  TTab* tab = Tab(index);
  tab->SetActive(true);
  // The layout runs first so the visible range reflects the new active tab. A tab right of the
  // range is then scrolled into view via FirstVisibleFor, and one left of it becomes the first
  // visible tab.
  LayoutTabs();
  if (index > FLastVisible)
    ScrollTo(TabGeometry::FirstVisibleFor(index, BaseWidths(), FTabIndex, {width()}));
  else if (index < FFirstVisible)
    ScrollTo(index);
  emit TabChange();
}

void TTabLeiste::ResetTabs() {
  CancelRename();
  FTabIndex = 0;
  // Deleting the tabs clears any popup QPointer to them; the rename was cancelled first.
  while (FTabs.size() > 1) {
    delete FTabs.back();
    FTabs.pop_back();
  }
  TTab* first = FTabs.front();
  first->SetActive(true);
  first->SetCaption(SheetCaption(1));
  FFirstVisible = 0;
  LayoutTabs();
}

void TTabLeiste::SetStripColor(const QColor& color) {
  if (color == FStripColor) return;
  FStripColor = color;
  // Every tab takes the colour, though TTab repaints only the active one.
  for (TTab* tab : FTabs) tab->SetFillColor(color);
}

std::vector<int> TTabLeiste::BaseWidths() const {
  std::vector<int> widths;
  widths.reserve(FTabs.size());
  // Widths are measured again from the bold captions on each call.
  for (const TTab* tab : FTabs) widths.push_back(tab->PreferredWidth());
  return widths;
}

void TTabLeiste::LayoutTabs() { ScrollTo(FFirstVisible); }

void TTabLeiste::ScrollTo(int first) {
  const int h = TabGeometry::kStripHeight;
  const TabGeometry::StripLayout layout = TabGeometry::LayoutStrip(BaseWidths(), FTabIndex, first, {width()});
  for (std::size_t i = 0; i < FTabs.size(); ++i) {
    TTab* tab = FTabs[i];
    tab->setGeometry(layout.left[i], 0, layout.width[i], h);
    tab->setVisible(layout.visible[i]);
  }
  // LayoutStrip may settle on another first tab than asked, so both ends of the range are taken
  // from its result.
  FFirstVisible = layout.firstVisible;
  FLastVisible = layout.lastVisible;

  FLeftArrow->setGeometry(0, 0, TabGeometry::kArrowWidth, h);
  FDummy->setGeometry(TabGeometry::kArrowWidth, 0, TabGeometry::DummyWidth(h), h);
  FRightArrow->setGeometry(width() - TabGeometry::kArrowWidth, 0, TabGeometry::kArrowWidth, h);
  FLeftArrow->SetArrowEnabled(layout.leftArrowEnabled);
  FDummy->SetStart(layout.dummyStart);
  FRightArrow->SetArrowEnabled(layout.rightArrowEnabled);
  // The active tab lies over its left neighbour, the right arrow over the
  // tab that runs under it, whatever order the tabs were created in.
  if (TTab* active = Tab(FTabIndex)) active->raise();
  FRightArrow->raise();

  // The open rename field follows its tab when the layout moves it.
  if (FRenameTab && FRenameEdit->isVisible()) {
    FRenameEdit->setGeometry(FRenameTab->geometry());
    FRenameEdit->raise();
  }
}

void TTabLeiste::PageForward() {
  if (!FRightArrow->ArrowEnabled() || FLastVisible >= TabCount() - 1) return;
  const std::vector<int> widths = BaseWidths();
  const TabGeometry::StripMetrics metrics{width()};
  // At least one step, even when not a single tab fits the strip.
  const int next = std::max(FLastVisible + 1, FFirstVisible + 1);
  // If starting at next would already show the last tab, the smaller of next and the first start
  // that still shows the last tab is used, so the strip does not scroll past its end.
  if (TabGeometry::LayoutStrip(widths, FTabIndex, next, metrics).lastVisible >= TabCount() - 1)
    ScrollTo(std::min(next, TabGeometry::FirstVisibleFor(TabCount() - 1, widths, FTabIndex, metrics)));
  else
    ScrollTo(next);
}

void TTabLeiste::PageBack() {
  if (!FLeftArrow->ArrowEnabled() || FFirstVisible <= 0) return;
  // Scrolls so the tab just left of the first visible one comes into view.
  ScrollTo(TabGeometry::FirstVisibleFor(FFirstVisible - 1, BaseWidths(), FTabIndex, {width()}));
}

void TTabLeiste::DummyClicked() {
  if (FDummy->Start() || FFirstVisible <= 0) return;
  const int index = FFirstVisible - 1;
  // SelectTab may already have scrolled; ScrollTo then makes the chosen tab the first visible one
  // in any case.
  SelectTab(index);
  ScrollTo(index);
}

QSize TTabLeiste::sizeHint() const { return QSize(400, TabGeometry::kStripHeight); }

void TTabLeiste::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ColorFromBgr(TabPalette::kStripBackground));
  p.setPen(ColorFromBgr(TabPalette::kOutline));
  p.drawLine(0, 0, width() - 1, 0);
}

void TTabLeiste::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutTabs();
}

bool TTabLeiste::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FRenameEdit) {
    // Escape leaves the rename field without changing the caption.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      CancelRename();
      // Returning true keeps Escape from reaching the line edit.
      return true;
    }
    // Leaving the field finishes editing, changed or not (not every Qt
    // version reports an unchanged field as finished).
    if (event->type() == QEvent::FocusOut) FinishRename();
  }
  return QWidget::eventFilter(watched, event);
}

// A press on any tab finishes an open rename before its click is handled.
void TTabLeiste::TabPressed() { FinishRename(); }

void TTabLeiste::TabMenuRequested(TTab* tab, const QPoint& globalPos) {
  // FPopupTab is a QPointer, so it clears if the tab goes away while the menu is open.
  FPopupTab = tab;
  FMenu->popup(globalPos);
}

void TTabLeiste::DeletePopupTab() { DeleteTab(IndexOf(FPopupTab)); }

void TTabLeiste::DeleteTab(int b) {
  if (TabCount() <= 1 || b < 0 || b >= TabCount()) return;
  // Emitted with the old index, before FTabIndex or FTabs change.
  emit TabDeleting(b);
  TTab* tab = FTabs[std::size_t(b)];
  // Example for deleting the active first tab of four: SelectTab(1) emits TabChange with index 1.
  // FTabIndex is then reset to 0, because after the erase the former tab 1 sits at 0. An inactive
  // tab left of the active one just shifts FTabIndex down by one.
  if (!tab->Active()) {
    if (b < FTabIndex) --FTabIndex;
  } else if (b > 0) {
    SelectTab(b - 1);
  } else {
    SelectTab(1);
    FTabIndex = 0;
  }
  // A rename of the tab being deleted is dropped instead of finished.
  if (FRenameTab == tab) CancelRename();
  FTabs.erase(FTabs.begin() + b);
  delete tab;
  DebugLog("TabDelete:", b);
  LayoutTabs();
  emit TabDelete(b);
}

void TTabLeiste::MovePopupTab(int direction) { MoveTab(IndexOf(FPopupTab), direction); }

void TTabLeiste::MoveTab(int b, int direction) {
  const int other = b + direction;
  if (b < 0 || other < 0 || other >= TabCount()) return;
  std::swap(FTabs[std::size_t(b)], FTabs[std::size_t(other)]);
  // The active index follows its tab to the new position.
  if (FTabIndex == b)
    FTabIndex = other;
  else if (FTabIndex == other)
    FTabIndex = b;
  LayoutTabs();
  // The smaller index always comes first in the signal.
  emit TabMove(std::min(b, other), std::max(b, other));
}

void TTabLeiste::StartRename() {
  if (!FPopupTab) return;
  FRenameTab = FPopupTab;
  FRenameEdit->setText(FRenameTab->Caption());
  // The field covers the tab exactly, and its whole text is selected so typing replaces it.
  FRenameEdit->setGeometry(FRenameTab->geometry());
  FRenameEdit->show();
  FRenameEdit->raise();
  FRenameEdit->setFocus();
  FRenameEdit->selectAll();
}

void TTabLeiste::FinishRename() {
  if (FRenameEdit->isHidden()) return;
  // The tab is copied before CancelRename clears FRenameTab, and the QPointer turns null if the
  // tab was deleted meanwhile.
  const QPointer<TTab> tab = FRenameTab;
  const QString text = FRenameEdit->text();
  // Hiding the focused field finishes editing once more; by then FRenameTab
  // is clear and that call changes nothing.
  CancelRename();
  if (tab) {
    const QString old = tab->Caption();
    tab->SetCaption(text);
    LayoutTabs();
    // TabRenamed comes only for a real change, with the tab's index looked up afresh.
    if (tab->Caption() != old) emit TabRenamed(IndexOf(tab), old);
  }
}

void TTabLeiste::CancelRename() {
  FRenameTab = nullptr;
  FRenameEdit->hide();
}
