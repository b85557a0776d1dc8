/*
 * Tests a numeric display instrument built on a plain widget with a test host panel and a comma
 * decimal separator. They check the caption a new display shows, a table of formatted values, and
 * how the caption and value labels share the width. They also check that the unit is cut and that
 * a reset falls back to zero. Each formatting case sets decimals, fixed decimals, unit visibility
 * and value, then calls UpdateView before reading ValueCaption.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include <limits>

#include "../support/TestInstrumentHost.h"
#include "InstrumentTestSupport.h"
#include "instruments/TOVNumericDisp.h"

namespace {

struct NumericFixture : ::testing::Test {
  // Members initialise in declaration order, so the separator scope exists before the display is
  // built. Every expected caption uses a comma.
  SeparatorScope comma{','};
  TestInstrumentHost panel;
  QWidget sheet;
  TOVNumericDisp* display = new TOVNumericDisp(&sheet, panel);
};

}  // namespace

TEST_F(NumericFixture, NewDisplayShowsZero) {
  EXPECT_EQ(display->ValueCaption(), "0");
  EXPECT_EQ(display->size(), QSize(200, 50));
}

TEST_F(NumericFixture, FormattingTable) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    double value;
    int places;
    bool fixed;
    bool showUnit;
    const char* expected;
  };
  // Non-fixed rows drop trailing zeros (7 gives "7", 13.3 gives "13,3"). 12.349 at two places
  // gives "12,34", so surplus digits are cut rather than rounded. That is also why -0.5 at zero
  // places keeps its sign as "-0". NaN and the infinities become words, and a tiny value switches
  // to exponent form.
  const Row rows[] = {
      {13.3, 2, false, false, "13,3"},     {13.3, 2, true, false, "13,30"},    {13.3, 0, false, false, "13"},
      {13.3, 0, true, false, "13"},        {12.349, 2, false, false, "12,34"}, {7, 2, true, false, "7,00"},
      {7, 2, false, false, "7"},           {-0.5, 0, false, false, "-0"},      {13.3, 2, false, true, "13,3°C"},
      {nan, 2, true, false, "NaN"},        {inf, 2, false, true, "Inf°C"},     {-inf, 2, false, false, "-Inf"},
      {1.5e-7, 2, false, false, "1,5E-7"},
  };
  display->SetUnit("°C");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.expected);
    display->SetDecimals(r.places);
    display->SetFixedDecimals(r.fixed);
    display->SetShowUnit(r.showUnit);
    display->SetValue(r.value);
    // The caption is compared only after UpdateView, which is the step that turns the value into
    // text.
    display->UpdateView();
    EXPECT_EQ(display->ValueCaption(), QString::fromUtf8(r.expected));
  }
}

TEST_F(NumericFixture, CaptionTakesExactlyItsTextWidth) {
  display->SetName("Temp");
  display->SetSource("#5");
  EXPECT_EQ(display->CaptionText(), "");
  // With no caption the value label starts right at the frame width of 6.
  EXPECT_EQ(display->ValueLabel()->x(), 6);
  display->SetShowName(true);
  EXPECT_EQ(display->CaptionText(), "Temp=");
  display->SetShowSource(true);
  EXPECT_EQ(display->CaptionText(), "Temp=#5=");
  const int captionWidth = display->CaptionLabel()->width();
  EXPECT_GT(captionWidth, 0);
  EXPECT_EQ(display->ValueLabel()->x(), 6 + captionWidth);
  // 200 wide minus a 6-pixel frame on both sides, minus the caption: the value label gets what is
  // left.
  EXPECT_EQ(display->ValueLabel()->width(), 200 - 12 - captionWidth);
  // A caption wider than the instrument leaves the value no room at all.
  display->SetName(std::string(32, 'W'));
  // The width is clamped at 0 rather than going negative.
  EXPECT_EQ(display->ValueLabel()->width(), 0);
}

TEST_F(NumericFixture, UnitIsCutAndResetShowsZero) {
  display->SetUnit("Kilowattstunden");
  EXPECT_EQ(display->Unit(), "Kilowattst");
  display->SetDecimals(2);
  display->SetFixedDecimals(true);
  display->SetValue(42.5);
  display->UpdateView();
  EXPECT_EQ(display->ValueCaption(), "42,50");
  display->Reset();
  // The reset caption keeps the fixed two decimals, so zero reads "0,00".
  EXPECT_EQ(display->ValueCaption(), "0,00");
}
