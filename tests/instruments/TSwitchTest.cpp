/*
 * Exercises TSwitch and the TOVSwitch bar built from it. Each look is checked by grabbing the
 * control and reading pixel colours back. The caption's position is found by comparing grabs taken
 * before and after the caption is set. The bar tests cover how its inner length is split among
 * switches and how switch size survives a change of orientation, a title line and clamping of the
 * quantity. The mode and captions go through SectionEngine Save and Load.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "SectionTestSupport.h"
#include "instruments/TSwitch.h"

namespace {

QColor Grey(int level) { return QColor(level, level, level); }

}  // namespace

// Both looks as painted on screen, read back from the grabbed control.
TEST(TSwitch, PaintsBothLooks) {
  QWidget host;
  host.resize(100, 100);
  auto* sw = new TSwitch(&host);
  sw->setGeometry(0, 0, 40, 30);  // upper band 11 rows (245 … 221), lower band 17 rows (220 … 205)
  host.show();
  struct Probe {
    int x, y;
    QColor color;
  };
  // In the released look the right column and bottom row are grey A0 all the way, so they take the
  // corners (39,0) and (0,29) from the white top and left lines. Between these lines the greys
  // fall from 245 to 205 down the rows.
  const Probe released[] = {
      {0, 0, Qt::white},   {38, 0, Qt::white}, {0, 28, Qt::white}, {39, 0, Grey(0xA0)}, {39, 29, Grey(0xA0)},
      {0, 29, Grey(0xA0)}, {5, 1, Grey(245)},  {38, 1, Grey(245)}, {5, 6, Grey(233)},   {5, 11, Grey(221)},
      {5, 12, Grey(220)},  {5, 20, Grey(213)}, {5, 28, Grey(205)},
  };
  const QImage up = sw->grab().toImage();
  for (const Probe& p : released) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_EQ(up.pixelColor(p.x, p.y), p.color);
  }
  // Pressing must switch the reported look as well as the painting checked below.
  sw->SetPressed(true);
  EXPECT_EQ(sw->LookOf(), TSwitch::kPressedLook);
  // The pressed look has two rings. The outer column or row differs from the one inside it, and
  // the left and top pair differ from the right and bottom pair. (5,5) probes the fill.
  const Probe pressed[] = {
      {5, 5, QColor(135, 179, 250)},  {0, 5, QColor(130, 156, 176)},  {5, 0, QColor(130, 156, 176)},
      {39, 5, QColor(226, 237, 245)}, {5, 29, QColor(226, 237, 245)}, {1, 5, QColor(143, 167, 184)},
      {5, 1, QColor(143, 167, 184)},  {38, 5, QColor(199, 219, 235)}, {5, 28, QColor(199, 219, 235)},
  };
  const QImage down = sw->grab().toImage();
  for (const Probe& p : pressed) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_EQ(down.pixelColor(p.x, p.y), p.color);
  }
}

TEST(TSwitch, CaptionIsCentredAndClicksDoNotChangeTheLook) {
  QWidget host;
  auto* sw = new TSwitch(&host);
  sw->setGeometry(0, 0, 60, 30);
  host.show();
  int clicks = 0;
  QObject::connect(sw, &TSwitch::Clicked, [&](TSwitch*) { ++clicks; });
  // Grabbed before the caption is set, so every pixel that differs afterwards belongs to the
  // glyphs.
  const QImage blank = sw->grab().toImage();
  sw->SetCaption(QStringLiteral("Ein"));
  const QImage captioned = sw->grab().toImage();
  int minX = 60, maxX = -1;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x)
      if (captioned.pixel(x, y) != blank.pixel(x, y)) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
  ASSERT_GE(maxX, minX);
  // At width 60 a centred span gives minX + maxX = 59: for example, ink from 20 to 39 sums to 59.
  // A tolerance of 4 allows about two pixels of drift.
  EXPECT_LE(std::abs((minX + maxX) - 59), 4);  // centred within a few pixels of glyph bearing
  QTest::mouseClick(sw, Qt::LeftButton);
  QTest::mouseDClick(sw, Qt::LeftButton);
  // A release with no press before it must not flip the look either.
  QTest::mouseRelease(sw, Qt::LeftButton);
  EXPECT_GE(clicks, 2);
  // Clicks emit Clicked but never leave the switch pressed.
  EXPECT_FALSE(sw->Pressed());
}

struct SwitchFixture : ::testing::Test {
  SectionEngine sections;
  // sections is declared first, so it exists when Create runs here. The result is cast by its kind
  // code.
  TOVSwitch* bar = static_cast<TOVSwitch*>(sections.Create(TOVSwitch::kKindCode));
  SwitchFixture() {
    sections.sheet.show();
    bar->show();
  }
};

TEST(TOVSwitchLayout, SplitLengthGivesRemainderToTheFirst) {
  // 100 / 3 is 33 with remainder 1, so the first switch gets 34.
  EXPECT_EQ(TOVSwitch::SplitLength(100, 3), (std::vector<int>{34, 33, 33}));
  EXPECT_EQ(TOVSwitch::SplitLength(108, 2), (std::vector<int>{54, 54}));
  // With more switches than pixels, each of the first five switches gets one pixel and the rest
  // get none.
  EXPECT_EQ(TOVSwitch::SplitLength(5, 10), (std::vector<int>{1, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
}

TEST_F(SwitchFixture, LaysOutAndKeepsSwitchSizeAcrossOrientations) {
  EXPECT_TRUE(bar->Switch(0)->Pressed());
  EXPECT_EQ(bar->Switch(0)->Caption(), "Aus");
  EXPECT_EQ(bar->Switch(1)->Caption(), "Ein");
  // A margin of 6 on each side: 112 − 12 = 100 wide and 50 − 12 = 38 high. The switches start at x
  // = 6, 6 + 34 = 40 and 40 + 33 = 73.
  bar->setGeometry(0, 0, 112, 50);  // inner width 100
  bar->SetSwitchQty(3);
  EXPECT_EQ(bar->Switch(0)->geometry(), QRect(6, 6, 34, 38));
  EXPECT_EQ(bar->Switch(1)->geometry(), QRect(40, 6, 33, 38));
  EXPECT_EQ(bar->Switch(2)->geometry(), QRect(73, 6, 33, 38));
  // A fourth switch exists beyond the quantity but stays hidden.
  EXPECT_FALSE(bar->Switch(3)->isVisibleTo(bar));

  bar->setGeometry(0, 0, 132, 42);  // three switches of 40 × 30
  // Going vertical keeps each switch at 40 × 30 and stacks them. The width is 40 + 12 and the
  // third switch sits at y = 6 + 2 × 30 = 66.
  bar->SetIsVert(1);
  EXPECT_EQ(bar->size(), QSize(52, 90 + 12));
  EXPECT_EQ(bar->Switch(2)->geometry(), QRect(6, 66, 40, 30));
  bar->SetIsVert(0);
  EXPECT_EQ(bar->size(), QSize(132, 42));

  // A title line adds its height on top and takes it away again.
  bar->SetName("Ventil");
  bar->SetShowDenom(true);
  const int title = bar->TitleHeight();
  EXPECT_GT(title, 0);
  EXPECT_EQ(bar->height(), 42 + title);
  EXPECT_EQ(bar->Switch(0)->y(), 6 + title);
  bar->SetShowDenom(false);
  EXPECT_EQ(bar->height(), 42);

  // The quantity is clamped to the range 1 to 10.
  bar->SetSwitchQty(0);
  EXPECT_EQ(bar->SwitchQty(), 1);
  bar->SetSwitchQty(15);
  EXPECT_EQ(bar->SwitchQty(), 10);
}

TEST_F(SwitchFixture, SavesTheCaptionsOfItsSwitchesAndIgnoresOthers) {
  bar->SetSwitchQty(3);
  bar->SetCaption(2, "Auto");
  // Index 5 lies beyond the three switches, so the caption is dropped and reads back empty.
  bar->SetCaption(5, "hidden");
  EXPECT_EQ(bar->Caption(5), "");
  bar->SetMode(TOVSwitch::kDipSwitch);
  const std::string text = sections.Save(*bar);
  EXPECT_NE(text.find("mode dipSwitch\n"), std::string::npos) << text;
  EXPECT_NE(text.find("caption2 \"Auto\"\n"), std::string::npos) << text;
  // No caption line is written past the last switch, index 2.
  EXPECT_EQ(text.find("caption3"), std::string::npos) << text;

  // A caption beyond the switch count in a file is read and ignored.
  TOVSwitch* loaded = sections.Load<TOVSwitch>(text + "caption7 \"Zu\"\n");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->SwitchQty(), 3);
  EXPECT_EQ(loaded->Mode(), TOVSwitch::kDipSwitch);
  EXPECT_EQ(loaded->Caption(2), "Auto");
  EXPECT_EQ(loaded->Caption(7), "");
}
