/*
 * Tests the send glyph helpers and the string-send instrument. The generated 120 × 120 picture
 * must hold only two colours, with two chevrons centred in it. Area-average scaling is checked
 * pixel by pixel on a 3 × 2 grey source, and the scaled glyph must turn its background
 * transparent. Then the instrument's layout, its title text and a save and load round trip through
 * the section engine are checked.
 */
#include <gtest/gtest.h>

#include "SectionTestSupport.h"
#include "instruments/SendGlyph.h"
#include "instruments/TFrameShape.h"

TEST(SendGlyph, Ausgang4Picture) {
  const QImage picture = Ausgang4Picture();
  ASSERT_EQ(picture.size(), QSize(120, 120));
  EXPECT_EQ(picture.depth(), 24);
  // The start values sit outside the picture, so the first chevron pixel found sets each bound.
  int left = 120, right = -1, top = 120, bottom = -1;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 120; ++x) {
      const QRgb p = picture.pixel(x, y);
      ASSERT_TRUE(p == kAusgang4Background || p == kAusgang4Chevron) << x << "," << y;
      if (p == kAusgang4Chevron) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  EXPECT_EQ(right - left + 1, 82);
  EXPECT_EQ(bottom - top + 1, 59);
  // A left plus right sum within 1 of 119 puts the box centre at 59.5 ± 0.5, the picture's middle.
  EXPECT_LE(std::abs((left + right) - 119), 1);
  EXPECT_LE(std::abs((top + bottom) - 119), 1);
  // Two chevrons: a row through the middle crosses two separate runs of the dark colour.
  int runs = 0;
  // This starts at x 1 so x - 1 stays inside, and counts each dark pixel that follows a non-dark
  // one.
  for (int x = 1; x < 120; ++x)
    if (picture.pixel(x, 45) == kAusgang4Chevron && picture.pixel(x - 1, 45) != kAusgang4Chevron) ++runs;
  EXPECT_EQ(runs, 2);
}

// Each target pixel is the area-weighted mean of the source pixels it covers.
TEST(SendGlyph, AreaAveraging) {
  QImage source(3, 2, QImage::Format_RGB32);
  const int grey[2][3] = {{0, 90, 240}, {30, 60, 120}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) source.setPixel(x, y, qRgb(grey[y][x], grey[y][x], grey[y][x]));
  struct Row {
    QSize size;
    QPoint at;
    int expected;
  };
  // From 3 × 2 down to 2 wide, each target column covers 1.5 source columns, so the middle column
  // is split half and half.
  const Row rows[] = {
      {{1, 1}, {0, 0}, 90},   // (0+90+240+30+60+120) / 6
      {{3, 1}, {2, 0}, 180},  // (240+120) / 2
      {{2, 2}, {0, 0}, 30},   // (0 + 90/2) / 1.5
      {{2, 2}, {1, 1}, 100},  // (60/2 + 120) / 1.5
      {{2, 1}, {1, 0}, 145},  // rows first: 190 and 100, then their mean
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.size.width() << "x" << r.size.height());
    const QImage scaled = ScaleByAreaAverage(source, r.size.width(), r.size.height());
    ASSERT_EQ(scaled.size(), r.size);
    EXPECT_EQ(qRed(scaled.pixel(r.at)), r.expected);
  }
  // A zero width yields a null image rather than an empty one of some size.
  EXPECT_TRUE(ScaleByAreaAverage(source, 0, 4).isNull());
}

TEST(SendGlyph, BackgroundBecomesTransparent) {
  const QImage glyph = TransparentGlyph(Ausgang4Picture(), 30, kAusgang4Background);
  ASSERT_EQ(glyph.size(), QSize(30, 30));
  EXPECT_EQ(qAlpha(glyph.pixel(0, 0)), 0);
  EXPECT_EQ(glyph.pixel(13, 15) | 0u, kAusgang4Chevron);  // inside the first chevron's stroke
}

// Both widgets are shown so that geometry and isVisibleTo reflect a live layout.
struct StringSendFixture : ::testing::Test {
  SectionEngine sections;
  TOVStringSend* sender = static_cast<TOVStringSend*>(sections.Create(TOVStringSend::kKindCode));
  StringSendFixture() {
    sections.sheet.show();
    sender->show();
  }
};

TEST_F(StringSendFixture, LayoutAndTitle) {
  // 200 × 50, frame 6: field 188 × 38, edit 149 wide, a square button of 40 with a 36-pixel glyph.
  EXPECT_EQ(sender->FieldShape()->geometry(), QRect(6, 6, 188, 38));
  // The edit sits 1 pixel inside the field. It runs 7 to 155 and so ends where the button begins,
  // while the button reaches 1 pixel past the field on each side.
  EXPECT_EQ(sender->Edit()->geometry(), QRect(7, 7, 149, 36));
  EXPECT_EQ(sender->SendButton()->geometry(), QRect(155, 5, 40, 40));
  EXPECT_EQ(sender->Glyph().size(), QSize(36, 36));

  sender->SetName("Ventil");
  sender->SetSource("#5");
  sender->SetShowName(true);
  sender->SetShowSource(true);
  EXPECT_EQ(sender->TitleLabel()->text(), "Ventil => #5");
  const int title = sender->TitleHeight();
  EXPECT_GT(title, 0);
  // The title pushes the field down with a 5-pixel gap, and the height shrinks by the same amount
  // so the bottom stays at 44.
  EXPECT_EQ(sender->FieldShape()->y(), 6 + title + 5);
  EXPECT_EQ(sender->FieldShape()->height(), 50 - (6 + title + 5) - 6);

  sender->SetName("");
  sender->SetShowSource(false);
  EXPECT_TRUE(sender->TitleLabel()->isVisibleTo(sender));  // shown but empty
  EXPECT_EQ(sender->TitleLabel()->text(), "");
}

TEST_F(StringSendFixture, SettingsRoundTrip) {
  // The ';' and '#' test that the text survives saving as a quoted value.
  sender->SetEditText("Hallo; #1");
  sender->SetEditColor(0x00FFEE);
  sender->SetBackColor(0x112233);
  const std::string text = sections.Save(*sender);
  EXPECT_NE(text.find("edittext \"Hallo; #1\"\n"), std::string::npos) << text;
  TOVStringSend* loaded = sections.Load<TOVStringSend>(text);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->EditText(), "Hallo; #1");
  // The colours come back as unsigned values, hence the u suffix.
  EXPECT_EQ(loaded->EditColor(), 0x00FFEEu);
  EXPECT_EQ(loaded->GetBackColor(), 0x112233u);
}
