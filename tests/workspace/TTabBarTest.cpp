/*
 * Checks a tab bar with five elements of 100 pixels each: where each element sits, which one is
 * active, when Change fires, and how the bar paints. SetUp gives all five their width and caption
 * before one LayoutBar call. Each test then reads the positions through ExpectLayout. The spy only
 * sees signals raised after SetUp.
 */
#include "workspace/TTabBar.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "GuiTestApp.h"
#include "workspace/TTabElement.h"
#include "workspace/TabPalette.h"

namespace {

using TabPalette::ColorFromBgr;

class TabBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    FBar = std::make_unique<TTabBar>(nullptr, 5);
    FBar->setGeometry(120, 0, 700, 30);
    const char* captions[] = {"Ausführen", "Bearbeiten", "Konsole", "Terminal", "Schnittstelle"};
    for (int i = 0; i < 5; ++i) {
      FBar->SetElementWidth(i, 100);
      FBar->SetElementCaption(i, QString::fromUtf8(captions[i]));
    }
    FBar->LayoutBar();
    FBar->show();
    FSpy = std::make_unique<QSignalSpy>(FBar.get(), &TTabBar::Change);
  }

  void ExpectLayout(int active) const {
    // Each element starts 1 pixel after the previous one ends: 2, then 2 + 100 + 1 = 103, then
    // 204, and so on.
    const int lefts[] = {2, 103, 204, 305, 406};
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(FBar->ElementLeft(i), lefts[i]);
      EXPECT_EQ(FBar->Element(i)->Active(), i == active);
      // The active element grows 2 pixels on each side and reaches the top, giving 104 by 30;
      // inactive ones keep width 100 and sit 4 pixels lower, 26 high.
      EXPECT_EQ(FBar->Element(i)->geometry(),
                i == active ? QRect(lefts[i] - 2, 0, 104, 30) : QRect(lefts[i], 4, 100, 26));
    }
    EXPECT_EQ(FBar->TabIndex(), active);
  }

  std::unique_ptr<TTabBar> FBar;
  std::unique_ptr<QSignalSpy> FSpy;
};

TEST_F(TabBarTest, ClicksAndSetTabIndexSwitchTheActiveElement) {
  ExpectLayout(0);
  EXPECT_EQ(FBar->Element(4)->Caption(), "Schnittstelle");

  QTest::mouseClick(FBar->Element(3), Qt::LeftButton);
  ExpectLayout(3);
  FBar->SetTabIndex(1);
  ExpectLayout(1);
  ASSERT_EQ(FSpy->count(), 2);
  EXPECT_EQ(FSpy->at(0).at(0).toInt(), 3);
  EXPECT_EQ(FSpy->at(1).at(0).toInt(), 1);

  // The active element, the current index and indices out of range change nothing.
  QTest::mouseClick(FBar->Element(1), Qt::LeftButton);
  for (const int index : {1, -1, 5}) FBar->SetTabIndex(index);
  ExpectLayout(1);
  EXPECT_EQ(FSpy->count(), 2);
}

TEST_F(TabBarTest, WidthsAndCaptionsTakeEffectOnLayout) {
  FBar->SetElementWidth(0, 60);
  FBar->SetElementWidth(9, 60);
  FBar->SetElementCaption(-1, "nichts");
  // Stored widths move nothing until LayoutBar runs, and the calls with index 9 and -1 are
  // ignored.
  EXPECT_EQ(FBar->ElementLeft(1), 103);
  FBar->LayoutBar();
  // After layout, element 1 starts at 2 + 60 + 1 = 63, and active element 0 spans 60 + 4 from x 0.
  EXPECT_EQ(FBar->ElementLeft(1), 63);
  EXPECT_EQ(FBar->Element(0)->geometry(), QRect(0, 0, 64, 30));
  EXPECT_EQ(FBar->Element(9), nullptr);

  // A negative count gives an empty bar; layout and selection on it must not fail, and TabIndex
  // stays 0.
  TTabBar empty(nullptr, -3);
  EXPECT_EQ(empty.TabCount(), 0);
  empty.LayoutBar();
  empty.SetTabIndex(0);
  EXPECT_EQ(empty.TabIndex(), 0);
}

TEST_F(TabBarTest, ActiveElementIsWhiteAndInactiveOnesCarryAGradient) {
  FBar->SetTabIndex(1);
  const QImage image = FBar->grab().toImage();
  const QColor frame = ColorFromBgr(TabPalette::kBarFrame);
  // Active: white inside, frame at the top, open at the bottom.
  EXPECT_EQ(image.pixelColor(110, 2), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(110, 0), frame);
  EXPECT_EQ(image.pixelColor(110, 29), QColor(Qt::white));
  // Inactive (element 2 at left 204, top 4): framed, light at the top,
  // darker towards the bottom.
  EXPECT_EQ(image.pixelColor(210, 4), frame);
  // Element 2's frame is at y 4, so y 5 is its first inner row and y 27 lies near its bottom.
  const QColor top = image.pixelColor(210, 5);
  const QColor low = image.pixelColor(210, 27);
  EXPECT_EQ(top, QColor(0xF5, 0xF5, 0xF5));
  EXPECT_LT(low.lightness(), top.lightness() - 40);
  // The bar itself: its colour with a line along the bottom.
  EXPECT_EQ(image.pixelColor(650, 10), ColorFromBgr(TabPalette::kSilver));
  EXPECT_EQ(image.pixelColor(650, 29), frame);
}

}  // namespace
