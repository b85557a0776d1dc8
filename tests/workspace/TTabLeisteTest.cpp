/*
 * Drives a sheet tab strip the way a user would, mostly through context menu commands, and checks
 * several things: captions, the single active tab, tab geometry, paging, renaming, painting, and
 * the TabChange, TabAdd, TabDelete and TabMove signals. The fixture builds a fresh 600 by 20 strip
 * per test, with one spy per signal. Command right-clicks a tab and triggers a menu item found by
 * its text, so most tests depend on the item texts checked in the first test. Captions and
 * ExpectOnlyActive read the whole strip back after each step.
 */
#include "workspace/TTabLeiste.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFocusEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "GuiTestApp.h"
#include "workspace/TTab.h"
#include "workspace/TTabArrow.h"
#include "workspace/TTabDummy.h"
#include "workspace/TabPalette.h"

namespace {

using TabPalette::ColorFromBgr;

class TabLeisteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    FStrip = std::make_unique<TTabLeiste>();
    FStrip->resize(600, 20);
    FStrip->show();
    FChange = std::make_unique<QSignalSpy>(FStrip.get(), &TTabLeiste::TabChange);
    FAdd = std::make_unique<QSignalSpy>(FStrip.get(), &TTabLeiste::TabAdd);
    FDelete = std::make_unique<QSignalSpy>(FStrip.get(), &TTabLeiste::TabDelete);
    FMove = std::make_unique<QSignalSpy>(FStrip.get(), &TTabLeiste::TabMove);
  }

  // Hides the shared context menu so a popup opened by a test is not left showing after it.
  void TearDown() override { FStrip->ContextMenu()->hide(); }

  void AddTabs(int n) {
    for (int i = 0; i < n; ++i) FStrip->AddTab();
  }

  // Right-clicks a tab and picks a menu item, as the user does.
  void Command(int tab, const QString& item) {
    SCOPED_TRACE(item.toStdString());
    QMenu* menu = FStrip->ContextMenu();
    ASSERT_NE(FStrip->Tab(tab), nullptr);
    // The click lands at (40, 10) inside the tab; a failed ASSERT here returns only from Command,
    // so the calling test keeps running.
    QTest::mouseClick(FStrip->Tab(tab), Qt::RightButton, {}, QPoint(40, 10));
    ASSERT_TRUE(menu->isVisible()) << "the context menu did not open";
    QAction* action = nullptr;
    for (QAction* candidate : menu->actions()) {
      // If two items share a text, the last one wins.
      if (candidate->text() == item) action = candidate;
    }
    ASSERT_NE(action, nullptr);
    action->trigger();
    menu->hide();
  }

  QStringList Captions() const {
    QStringList captions;
    for (int i = 0; i < FStrip->TabCount(); ++i) captions << FStrip->GetCaption(i);
    return captions;
  }

  void ExpectOnlyActive(int index) const {
    for (int i = 0; i < FStrip->TabCount(); ++i) EXPECT_EQ(FStrip->Tab(i)->Active(), i == index) << "tab " << i;
    EXPECT_EQ(FStrip->TabIndex(), index);
  }

  std::unique_ptr<TTabLeiste> FStrip;
  std::unique_ptr<QSignalSpy> FChange, FAdd, FDelete, FMove;
};

TEST_F(TabLeisteTest, StartsWithOneActiveTabAndTheMenuInOrder) {
  EXPECT_EQ(Captions(), QStringList{"Blatt 1"});
  ExpectOnlyActive(0);
  EXPECT_EQ(FStrip->height(), 20);
  // Out-of-range indices read as "-", and SetCaption on index 3 is ignored.
  EXPECT_EQ(FStrip->GetCaption(1), "-");
  EXPECT_EQ(FStrip->GetCaption(-1), "-");
  FStrip->SetCaption(3, "nirgends");
  FStrip->SetCaption(0, "Haupt");
  EXPECT_EQ(Captions(), QStringList{"Haupt"});

  QStringList items;
  for (const QAction* action : FStrip->ContextMenu()->actions())
    items << (action->isSeparator() ? "-" : action->text());
  // Command finds items by these texts, so renaming one affects every test that uses it.
  EXPECT_EQ(items, (QStringList{"Neues Blatt", "Blatt Löschen", "-", "Nach Links", "Nach Rechts", "-", "Umbenennen"}));
}

TEST_F(TabLeisteTest, NewSheetIsAppendedUnselected) {
  Command(0, "Neues Blatt");
  Command(0, "Neues Blatt");
  EXPECT_EQ(Captions(), (QStringList{"Blatt 1", "Blatt 2", "Blatt 3"}));
  // Each new sheet is appended at the end and left unselected, so TabAdd fires once per sheet and
  // TabChange never fires.
  EXPECT_EQ(FAdd->count(), 2);
  EXPECT_EQ(FChange->count(), 0);
  ExpectOnlyActive(0);
  // The new tab follows the previous one without a gap.
  EXPECT_EQ(FStrip->Tab(2)->x(), FStrip->Tab(1)->geometry().right() + 1);
}

// One delete scenario on three tabs: the tab active before, the tab deleted, and the expected
// captions and selection afterwards.
struct DeleteCase {
  const char* name;
  int active;
  int deleted;
  int activeAfter;
  QStringList captionsAfter;
  int changeAt;  // TabIndex() seen by TabChange, -1 when none is emitted
};

class TabLeisteDelete : public TabLeisteTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(TabLeisteDelete, KeepsTheActiveSheetOrSelectsANeighbour) {
  const DeleteCase& c = GetParam();
  AddTabs(2);
  FStrip->SelectTab(c.active);
  // Clears the TabChange that SelectTab may have emitted, so only the delete is counted.
  FChange->clear();
  int changeAt = -1;
  // Records TabIndex at the moment TabChange fires. ActiveFirst sees 1 there, so the neighbour is
  // selected before the deleted tab is removed and the indices shift.
  QObject::connect(FStrip.get(), &TTabLeiste::TabChange, FStrip.get(), [&] { changeAt = FStrip->TabIndex(); });

  Command(c.deleted, "Blatt Löschen");

  EXPECT_EQ(Captions(), c.captionsAfter);
  ExpectOnlyActive(c.activeAfter);
  EXPECT_EQ(changeAt, c.changeAt);
  EXPECT_EQ(FChange->count(), c.changeAt < 0 ? 0 : 1);
  ASSERT_EQ(FDelete->count(), 1);
  EXPECT_EQ(FDelete->at(0).at(0).toInt(), c.deleted);
}

INSTANTIATE_TEST_SUITE_P(ThreeTabs, TabLeisteDelete,
                         ::testing::Values(DeleteCase{"ActiveMiddle", 1, 1, 0, {"Blatt 1", "Blatt 3"}, 0},
                                           DeleteCase{"ActiveFirst", 0, 0, 0, {"Blatt 2", "Blatt 3"}, 1},
                                           DeleteCase{"ActiveLast", 2, 2, 1, {"Blatt 1", "Blatt 2"}, 1},
                                           DeleteCase{"LeftOfActive", 2, 0, 1, {"Blatt 2", "Blatt 3"}, -1},
                                           DeleteCase{"RightOfActive", 0, 2, 0, {"Blatt 1", "Blatt 2"}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TabLeisteTest, CaptionsRepeatAfterDeletionAndTheLastTabStays) {
  AddTabs(2);
  Command(1, "Blatt Löschen");
  Command(0, "Neues Blatt");
  // After Blatt 2 is deleted, the new sheet is again called Blatt 3, so captions can repeat.
  EXPECT_EQ(Captions(), (QStringList{"Blatt 1", "Blatt 3", "Blatt 3"}));

  Command(2, "Blatt Löschen");
  Command(1, "Blatt Löschen");
  FDelete->clear();
  // Deleting the only tab is refused and emits no TabDelete.
  Command(0, "Blatt Löschen");
  EXPECT_EQ(Captions(), QStringList{"Blatt 1"});
  EXPECT_EQ(FDelete->count(), 0);
  ExpectOnlyActive(0);
}

TEST_F(TabLeisteTest, MovesExchangeNeighboursAndKeepTheActiveTab) {
  struct Case {
    const char* name;
    int tab;
    const char* item;
    QStringList captions;
    int active;  // TabIndex() after the move; tab 1 ("Blatt 2") starts active
    int a, b;    // TabMove arguments, -1 when nothing moves
  } const cases[] = {
      {"active tab left", 1, "Nach Links", {"Blatt 2", "Blatt 1", "Blatt 3"}, 0, 0, 1},
      {"active tab right", 1, "Nach Rechts", {"Blatt 1", "Blatt 3", "Blatt 2"}, 2, 1, 2},
      {"neighbour onto the active place", 0, "Nach Rechts", {"Blatt 2", "Blatt 1", "Blatt 3"}, 0, 0, 1},
      {"first tab left", 0, "Nach Links", {"Blatt 1", "Blatt 2", "Blatt 3"}, 1, -1, -1},
      {"last tab right", 2, "Nach Rechts", {"Blatt 1", "Blatt 2", "Blatt 3"}, 1, -1, -1},
  };
  // The active flag follows the tab, not the place: moving Blatt 1 right puts Blatt 2 at 0, and
  // TabIndex becomes 0. TabMove carries the two exchanged indices, lower first in every case here.
  // Moves past either end change nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case rebuilds three tabs from scratch, with the middle one, Blatt 2, active.
    FStrip->ResetTabs();
    AddTabs(2);
    FStrip->SelectTab(1);
    FMove->clear();

    Command(c.tab, c.item);

    EXPECT_EQ(Captions(), c.captions);
    ExpectOnlyActive(c.active);
    if (c.a < 0) {
      EXPECT_EQ(FMove->count(), 0);
    } else {
      ASSERT_EQ(FMove->count(), 1);
      EXPECT_EQ(FMove->at(0).at(0).toInt(), c.a);
      EXPECT_EQ(FMove->at(0).at(1).toInt(), c.b);
    }
    // The tabs are laid out in their new order.
    for (int i = 1; i < FStrip->TabCount(); ++i) EXPECT_LT(FStrip->Tab(i - 1)->x(), FStrip->Tab(i)->x());
  }
}

TEST_F(TabLeisteTest, LeftClickSelectsAndTheActiveTabReachesOverItsNeighbour) {
  AddTabs(2);
  const QRect before = FStrip->Tab(2)->geometry();
  QTest::mouseClick(FStrip->Tab(2), Qt::LeftButton, {}, QPoint(40, 10));
  EXPECT_EQ(FChange->count(), 1);
  ExpectOnlyActive(2);
  const QRect after = FStrip->Tab(2)->geometry();
  // The active tab reaches 10 pixels leftwards over its neighbour, so tab 1 still ends where tab 2
  // began before.
  EXPECT_EQ(after.left(), before.left() - 10);
  EXPECT_EQ(after.width(), before.width() + 10);
  EXPECT_EQ(FStrip->Tab(1)->geometry().right(), before.left() - 1) << "the old tab narrowed";

  // Clicking the active tab again, and selecting index 7 or -1, leave TabChange at one emission.
  QTest::mouseClick(FStrip->Tab(2), Qt::LeftButton, {}, QPoint(40, 10));
  FStrip->SelectTab(7);
  FStrip->SelectTab(-1);
  EXPECT_EQ(FChange->count(), 1);
}

TEST_F(TabLeisteTest, APressThatMovesMoreThanTenPixelsIsNoClick) {
  AddTabs(1);
  TTab* tab = FStrip->Tab(1);
  QMenu* menu = FStrip->ContextMenu();
  struct Case {
    const char* name;
    Qt::MouseButton button;
    QPoint to;
    bool clicks;
  } const cases[] = {
      {"right, 11 px across", Qt::RightButton, QPoint(31, 5), false},
      {"right, 11 px down", Qt::RightButton, QPoint(20, 16), false},
      {"right, 10 px", Qt::RightButton, QPoint(30, 15), true},
      {"left, 11 px", Qt::LeftButton, QPoint(31, 5), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The press is at (20, 5). Points (31, 5) and (20, 16) are 11 pixels off on one axis and
    // cancel the click. Point (30, 15) is 10 off on both axes and still clicks, although its
    // straight distance is about 14 pixels.
    QTest::mousePress(tab, c.button, {}, QPoint(20, 5));
    // Through the far point and back: only the movement counts.
    QTest::mouseMove(tab, c.to);
    // Right releases return to the press point; left releases stay at the far point.
    QTest::mouseRelease(tab, c.button, {}, c.button == Qt::RightButton ? QPoint(20, 5) : c.to);
    if (c.button == Qt::RightButton)
      EXPECT_EQ(menu->isVisible(), c.clicks);
    else
      EXPECT_EQ(FStrip->TabIndex(), c.clicks ? 1 : 0);
    menu->hide();
  }
}

TEST_F(TabLeisteTest, ArrowsPageThroughManyTabs) {
  AddTabs(15);  // 16 tabs of 80 pixels; six fit whole on 600 pixels
  // The active tab is 80 plus 10 pixels wide.
  ASSERT_EQ(FStrip->Tab(0)->width(), 90);
  EXPECT_EQ(FStrip->LastVisible(), 5);
  EXPECT_TRUE(FStrip->RightArrow()->ArrowEnabled());
  EXPECT_FALSE(FStrip->LeftArrow()->ArrowEnabled());
  // The dummy reports Start while the first tab is in view.
  EXPECT_TRUE(FStrip->Dummy()->Start());

  struct Step {
    TTabArrow* arrow;
    int first, last;
  } const steps[] = {
      {FStrip->RightArrow(), 6, 11},
      {FStrip->RightArrow(), 10, 15},  // the rest fits: the last page ends with the last tab
      {FStrip->RightArrow(), 10, 15},  // disabled now
      {FStrip->LeftArrow(), 4, 9},     // the tab before the first becomes the last
      {FStrip->LeftArrow(), 0, 5},
      {FStrip->LeftArrow(), 0, 5},
  };
  // Right paging makes the tab after the last one the first: from 5 it gives 6..11. Next it would
  // give 12..17, which is clamped so the page ends at tab 15, giving 10..15. Left paging makes the
  // tab before the first one the last: 10 gives 4..9. From 4 it would give -2..3, which is clamped
  // to 0..5.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.first);
    QTest::mouseClick(s.arrow, Qt::LeftButton);
    EXPECT_EQ(FStrip->FirstVisible(), s.first);
    EXPECT_EQ(FStrip->LastVisible(), s.last);
    EXPECT_EQ(FStrip->LeftArrow()->ArrowEnabled(), s.first > 0);
    EXPECT_EQ(FStrip->RightArrow()->ArrowEnabled(), s.last < 15);
    EXPECT_EQ(FStrip->Dummy()->Start(), s.first == 0);
    for (int i = 0; i < FStrip->TabCount(); ++i)
      EXPECT_EQ(FStrip->Tab(i)->isVisible(), i >= s.first && i <= s.last + 1) << "tab " << i;
  }
  EXPECT_EQ(FChange->count(), 0) << "paging selects nothing";

  // Selecting a tab beyond the row scrolls it into view as the last one.
  FStrip->SelectTab(15);
  EXPECT_EQ(FStrip->LastVisible(), 15);
  EXPECT_EQ(FStrip->FirstVisible(), 10);

  // The dummy brings back the tab before the first visible one.
  QTest::mouseClick(FStrip->Dummy(), Qt::LeftButton);
  // The dummy selects tab 9 and scrolls it to the front. TabChange has now fired twice, counting
  // SelectTab(15).
  ExpectOnlyActive(9);
  EXPECT_EQ(FStrip->FirstVisible(), 9);
  EXPECT_EQ(FChange->count(), 2);
}

TEST_F(TabLeisteTest, RenameSetsTheCaptionAndTheWidthFollowsUpTo200) {
  AddTabs(1);
  const QString longText(60, QChar('W'));
  struct Case {
    const char* name;
    int tab;
    QString text;
    int width;
  } const cases[] = {
      {"long text, inactive", 1, longText, 200},
      {"long text, active", 0, longText, 210},
      {"one letter", 1, "X", 80},
  };
  // Width follows the caption up to 200 pixels, plus the active tab's 10-pixel reach (210), and
  // never drops below 80, as the one-letter case shows.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Command(c.tab, "Umbenennen");
    QLineEdit* field = FStrip->RenameField();
    ASSERT_TRUE(field->isVisible());
    // The editor lies exactly over the tab being renamed and starts with that tab's caption.
    EXPECT_EQ(field->geometry(), FStrip->Tab(c.tab)->geometry());
    EXPECT_EQ(field->text(), FStrip->GetCaption(c.tab));
    QTest::keyClicks(field, c.text);  // the whole old caption is selected
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(field->isVisible());
    EXPECT_EQ(FStrip->GetCaption(c.tab), c.text);
    EXPECT_EQ(FStrip->Tab(c.tab)->width(), c.width);
  }

  // Escape leaves the caption as it was; leaving the field keeps the text.
  QLineEdit* field = FStrip->RenameField();
  Command(1, "Umbenennen");
  QTest::keyClicks(field, "Verworfen");
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_FALSE(field->isVisible());
  EXPECT_EQ(FStrip->GetCaption(1), "X");

  Command(1, "Umbenennen");
  QFocusEvent focusOut(QEvent::FocusOut, Qt::MouseFocusReason);
  // Focus loss is delivered by sending the event directly, with the text left unchanged.
  QApplication::sendEvent(field, &focusOut);
  EXPECT_FALSE(field->isVisible()) << "an unchanged field must close as well";
  EXPECT_EQ(FStrip->GetCaption(1), "X");

  // A press on a tab ends editing too; a reset drops an edit under way.
  Command(1, "Umbenennen");
  QTest::keyClicks(field, "Zweites");
  QTest::mousePress(FStrip->Tab(0), Qt::LeftButton, {}, QPoint(40, 10));
  QTest::mouseRelease(FStrip->Tab(0), Qt::LeftButton, {}, QPoint(40, 10));
  EXPECT_FALSE(field->isVisible());
  // The typed text is committed, not dropped, when another tab is pressed.
  EXPECT_EQ(FStrip->GetCaption(1), "Zweites");
  Command(1, "Umbenennen");
  FStrip->ResetTabs();
  EXPECT_FALSE(field->isVisible());
  EXPECT_EQ(Captions(), QStringList{"Blatt 1"});
}

TEST_F(TabLeisteTest, ResetLeavesTheFirstTabAsBlatt1) {
  AddTabs(3);
  FStrip->SelectTab(2);
  // Even a renamed first tab comes back as Blatt 1.
  FStrip->SetCaption(0, "Erstes");
  FChange->clear();
  FStrip->ResetTabs();
  EXPECT_EQ(Captions(), QStringList{"Blatt 1"});
  ExpectOnlyActive(0);
  // ResetTabs emits neither TabChange nor TabDelete.
  EXPECT_EQ(FChange->count() + FDelete->count(), 0);
  FStrip->AddTab();
  // Numbering restarts, so the next sheet is Blatt 2.
  EXPECT_EQ(FStrip->GetCaption(1), "Blatt 2");
}

TEST_F(TabLeisteTest, PaintsActiveTabInStripColourAndInactiveSilver) {
  AddTabs(1);
  const QColor runColor = ColorFromBgr(0xE9DCD1);
  for (const QColor& strip : {ColorFromBgr(TabPalette::kDefaultStripColor), runColor}) {
    SCOPED_TRACE(strip.name().toStdString());
    FStrip->SetStripColor(strip);
    const QImage image = FStrip->grab().toImage();
    const QRect active = FStrip->Tab(0)->geometry();
    const QRect inactive = FStrip->Tab(1)->geometry();
    // Each sample is 4 pixels in from a tab's right edge and 5 down, inside the tab body.
    EXPECT_EQ(image.pixelColor(active.right() - 4, 5), strip);
    EXPECT_EQ(image.pixelColor(inactive.right() - 4, 5), ColorFromBgr(TabPalette::kSilver));
    EXPECT_EQ(image.pixelColor(inactive.right(), 10), ColorFromBgr(TabPalette::kOutline));
    // Right of the tabs, row 0 carries the outline line and row 10 shows the strip background.
    EXPECT_EQ(image.pixelColor(inactive.right() + 40, 0), ColorFromBgr(TabPalette::kOutline));
    EXPECT_EQ(image.pixelColor(inactive.right() + 40, 10), ColorFromBgr(TabPalette::kStripBackground));
  }
  // ColorFromBgr reads the low byte as red: 0xE9DCD1 gives red 0xD1, green 0xDC, blue 0xE9.
  EXPECT_EQ(ColorFromBgr(0xE9DCD1), QColor(0xD1, 0xDC, 0xE9));

  // A tab created after the active one and moved to its left stays under
  // the active tab's slanted edge.
  FStrip->AddTab();
  // Blatt 3 moves from index 2 to 0, leaving Blatt 1 active at index 1, overlapping tab 0.
  Command(2, "Nach Links");
  Command(1, "Nach Links");
  ASSERT_EQ(FStrip->TabIndex(), 1);
  const QImage image = FStrip->grab().toImage();
  const QRect active = FStrip->Tab(1)->geometry();
  ASSERT_LT(active.left(), FStrip->Tab(0)->geometry().right());
  // The active tab is painted over the later-created tab 0 where the two overlap, using the last
  // strip colour set.
  EXPECT_EQ(image.pixelColor(active.left() + 8, 3), runColor);
}

TEST_F(TabLeisteTest, ArrowImagesPointTheirWayAndGreyOut) {
  // Counts the pixels below the lightness threshold in one half, skipping row 0. For width 21 it
  // also skips the middle column 10.
  auto darkPixels = [](const QImage& image, bool leftHalf) {
    int dark = 0;
    for (int y = 1; y < image.height(); ++y)
      for (int x = leftHalf ? 0 : image.width() / 2 + 1; x < (leftHalf ? image.width() / 2 : image.width()); ++x)
        dark += image.pixelColor(x, y).lightness() < 0x90;
    return dark;
  };
  const QImage right = TTabArrow::Image("aktiv_rechts").toImage();
  const QImage left = TTabArrow::Image("aktiv_links").toImage();
  ASSERT_EQ(right.size(), QSize(21, 20));
  // The broad back of the triangle lies away from where it points.
  EXPECT_GT(darkPixels(right, true), darkPixels(right, false));
  EXPECT_GT(darkPixels(left, false), darkPixels(left, true));
  for (const char* name : {"inaktiv_rechts", "inaktiv_links"}) {
    SCOPED_TRACE(name);
    const QImage grey = TTabArrow::Image(name).toImage();
    ASSERT_EQ(grey.size(), QSize(21, 20));
    // Greyed arrows have no dark pixels, yet they are not blank: their centre differs from the
    // strip background.
    EXPECT_EQ(darkPixels(grey, true) + darkPixels(grey, false), 0);
    EXPECT_NE(grey.pixelColor(10, 10), ColorFromBgr(TabPalette::kStripBackground)) << "no glyph";
  }
  // A name outside the known set gives a null image.
  EXPECT_TRUE(TTabArrow::Image("rechts").isNull());
}

}  // namespace
