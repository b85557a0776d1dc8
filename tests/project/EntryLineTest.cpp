/*
 * Table-driven check of how entry lines under a section header are read into a fake instrument or
 * sheet. Each row gives a header, the lines, a probe that turns one loaded field into text, and
 * the text expected. The test loads the header alone and the header with the lines into two fresh
 * fake workspaces, then runs the probe on both. A row with a null expected value passes only if
 * the field keeps the value the baseline loaded, so "ignored" is measured against the loader's own
 * default. The rows cover integers, reals with comma or point, booleans, colours, x/y pairs,
 * quoted strings, fonts and enumerations, each with malformed variants.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iomanip>
#include <memory>
#include <sstream>

#include "ProjectTestSupport.h"

namespace {

using Probe = std::function<std::string(TFakeWorkspace&)>;

TFakeLed& Led(TFakeWorkspace& ws) { return ws.Instrument<TFakeLed>(0, 0); }
TFakeGauge& Gauge(TFakeWorkspace& ws) { return ws.Instrument<TFakeGauge>(0, 0); }

const Probe kFrameWidth = [](TFakeWorkspace& ws) { return std::to_string(Led(ws).frameWidth); };
// With precision 15 the value prints as 12.5 and in exponent form as 1.5e-07, the texts the real
// rows expect.
const Probe kMinValue = [](TFakeWorkspace& ws) {
  std::ostringstream out;
  out << std::setprecision(15) << Gauge(ws).minValue;
  return out.str();
};
const Probe kShowDenom = [](TFakeWorkspace& ws) { return BoolToText(Led(ws).showDenom); };
// Colours print as "$" and eight hex digits of the 32-bit value: 255 gives "$000000FF" and -1
// gives "$FFFFFFFF".
const Probe kLedOff = [](TFakeWorkspace& ws) { return IntToHexText(Led(ws).ledOff); };
// Rows set colours 1 and 10 and leave 2 alone. Index 2 then still shows its default "$00000020",
// and "ledColor10" lands at 10 rather than at 1.
const Probe kColors1_2_10 = [](TFakeWorkspace& ws) {
  const auto& c = Led(ws).colors;
  return IntToHexText(c[1]) + " " + IntToHexText(c[2]) + " " + IntToHexText(c[10]);
};
const Probe kPosition = [](TFakeWorkspace& ws) {
  return std::to_string(Led(ws).left) + "," + std::to_string(Led(ws).top);
};
const Probe kDenom = [](TFakeWorkspace& ws) { return Led(ws).denom; };
// Style letters are appended in the fixed order B, I, U, S, so every style set gives "BIUS"
// whatever order the line lists them in.
const Probe kFont = [](TFakeWorkspace& ws) {
  const TFontDesc& f = Led(ws).font;
  return f.Name + "|" + std::to_string(f.Size) + "|" + IntToHexText(f.Color) + "|" + (f.Bold ? "B" : "") +
         (f.Italic ? "I" : "") + (f.Underline ? "U" : "") + (f.StrikeOut ? "S" : "");
};
const Probe kScale = [](TFakeWorkspace& ws) { return std::to_string(Gauge(ws).scale); };
const Probe kPicMode = [](TFakeWorkspace& ws) { return std::to_string(ws.Sheet(0).picMode); };

// One table case. name becomes the test's name suffix, so each must be unique and may only use
// characters gtest accepts.
struct Row {
  const char* name;
  const char* header;
  const char* lines;
  const Probe* probe;
  const char* expected;  // nullptr: the lines are ignored, the default stays
};

// Entry lines of every kind with the value they give or "ignored".
const Row kRows[] = {
    {"IntegerPlain", "OVLED", "framewidth 12", &kFrameWidth, "12"},
    {"IntegerNegativeMended", "OVLED", "framewidth -5", &kFrameWidth, "-5"},
    {"IntegerMostNegative", "OVLED", "framewidth -2147483648", &kFrameWidth, "-2147483648"},
    {"IntegerPlusSign", "OVLED", "framewidth +5", &kFrameWidth, nullptr},
    {"IntegerDoubleMinus", "OVLED", "framewidth --5", &kFrameWidth, nullptr},
    {"IntegerOverflow", "OVLED", "framewidth 2147483648", &kFrameWidth, nullptr},
    {"IntegerTrailingBlank", "OVLED", "framewidth 1 ", &kFrameWidth, nullptr},
    {"IntegerHex", "OVLED", "framewidth $10", &kFrameWidth, nullptr},
    {"IntegerEmptyValue", "OVLED", "framewidth ", &kFrameWidth, nullptr},
    {"IntegerBareKey", "OVLED", "framewidth", &kFrameWidth, nullptr},
    {"IntegerLongerKey", "OVLED", "framewidthx 3", &kFrameWidth, nullptr},
    {"DuplicateKeyLastWins", "OVLED", "framewidth 3\nframewidth 4", &kFrameWidth, "4"},
    {"RealComma", "OVANALOGDISP", "minValue 12,5", &kMinValue, "12.5"},
    {"RealPoint", "OVANALOGDISP", "minValue -12.5", &kMinValue, "-12.5"},
    {"RealExponent", "OVANALOGDISP", "minValue 1,5E-7", &kMinValue, "1.5e-07"},
    {"RealTwoMarks", "OVANALOGDISP", "minValue 1.234,5", &kMinValue, nullptr},
    {"RealText", "OVANALOGDISP", "minValue abc", &kMinValue, nullptr},
    {"BoolFalse", "OVLED", "showDenom false", &kShowDenom, "false"},
    {"BoolPrefix", "OVLED", "showDenom falsely", &kShowDenom, "false"},
    {"BoolCase", "OVLED", "showDenom False", &kShowDenom, nullptr},
    {"BoolDigit", "OVLED", "showDenom 0", &kShowDenom, nullptr},
    {"ColorHex", "OVLED", "ledOff $00ABCDEF", &kLedOff, "$00ABCDEF"},
    {"ColorSystem", "OVLED", "ledOff $8000000F", &kLedOff, "$8000000F"},
    {"ColorDecimal", "OVLED", "ledOff 255", &kLedOff, "$000000FF"},
    {"ColorNegative", "OVLED", "ledOff -1", &kLedOff, "$FFFFFFFF"},
    {"ColorBadHex", "OVLED", "ledOff $0G", &kLedOff, nullptr},
    {"ColorFamilyByIndex", "OVLED", "ledColor1 $00000001\nledColor10 $0000000A", &kColors1_2_10,
     "$00000001 $00000020 $0000000A"},
    {"IntXYPlain", "OVLED", "position x=10 y=20", &kPosition, "10,20"},
    {"IntXYNoY", "OVLED", "position x=10", &kPosition, nullptr},
    {"IntXYNoX", "OVLED", "position x= y=20", &kPosition, nullptr},
    {"IntXYAnySeparator", "OVLED", "position x=10,y=20", &kPosition, "10,20"},
    {"IntXYNegativeMended", "OVLED", "position x=-10 y=-20", &kPosition, "-10,-20"},
    {"IntXYTrailingText", "OVLED", "position x=10 y=20abc", &kPosition, "10,20"},
    {"IntXYUpperX", "OVLED", "position X=10 y=20", &kPosition, nullptr},
    {"IntXYTwoSeparators", "OVLED", "position x=10  y=20", &kPosition, nullptr},
    {"IntXYEmptyY", "OVLED", "position x=10 y=", &kPosition, nullptr},
    {"IntXYLoneMinus", "OVLED", "position x=- y=3", &kPosition, nullptr},
    {"IntXYOverflow", "OVLED", "position x=99999999999 y=1", &kPosition, nullptr},
    {"StringEmpty", "OVLED", "denom \"\"", &kDenom, ""},
    {"StringBareKey", "OVLED", "denom", &kDenom, nullptr},
    {"StringQuoteInside", "OVLED", "denom \"a\"b\"", &kDenom, "a\"b"},
    {"StringLoneQuote", "OVLED", "denom \"", &kDenom, ""},
    {"StringUnclosed", "OVLED", "denom \"abc", &kDenom, nullptr},
    {"StringBlankBeforeQuote", "OVLED", "denom  \"x\"", &kDenom, nullptr},
    {"StringKeepsInnerBlanks", "OVLED", "denom \" x\t\"", &kDenom, " x\t"},
    {"FontFull", "OVLED", "font name=\"Segoe UI\" size=10 color=$000000FF style=bold", &kFont,
     "Segoe UI|10|$000000FF|B"},
    {"FontNoStyle", "OVLED", "font name=\"Segoe UI\" size=10 color=$00000000", &kFont, "Segoe UI|10|$00000000|"},
    {"FontUnderlineWordStrikesOut", "OVLED", "font style=underline", &kFont, "Sans Serif|10|$00000000|S"},
    {"FontStrikeoutWordUnderlines", "OVLED", "font style=strikeout", &kFont, "Sans Serif|10|$00000000|U"},
    {"FontAllStyles", "OVLED", "font style=bold,italic,strikeout,underline", &kFont, "Sans Serif|10|$00000000|BIUS"},
    {"FontStyleCaseSensitive", "OVLED", "font style=Bold", &kFont, "Sans Serif|10|$00000000|"},
    {"FontNegativeSizeMended", "OVLED", "font name=\"A\" size=-12 color=$00000000", &kFont, "A|-12|$00000000|"},
    {"FontSizeAtEnd", "OVLED", "font size=12", &kFont, "Sans Serif|12|$00000000|"},
    {"FontUnclosedName", "OVLED", "font name=\"Arial size=12", &kFont, "Sans Serif|12|$00000000|"},
    {"FontGarbageGivesDefaults", "OVLED", "font name=\"\" size=x color=zz", &kFont, "Sans Serif|10|$00000000|"},
    {"EnumExact", "OVANALOGDISP", "scale Segmented", &kScale, "2"},
    {"EnumIgnoresCase", "OVANALOGDISP", "scale LOG", &kScale, "1"},
    {"EnumTrailingBlank", "OVANALOGDISP", "scale log ", &kScale, nullptr},
    {"EnumIndexDigit", "OVANALOGDISP", "scale 1", &kScale, nullptr},
    {"EnumSheetStretch", "OVSHEET", "picMode Stretch", &kPicMode, "0"},
};

class EntryLine : public ::testing::TestWithParam<Row> {};

// LoadText must succeed for the ignored rows too, so a line that is skipped never fails the whole
// load.
TEST_P(EntryLine, LoadsTheValueOrIgnoresTheLine) {
  const Row& row = GetParam();
  auto baseline = std::make_unique<TFakeWorkspace>();
  ASSERT_TRUE(baseline->LoadText(std::string(row.header) + "\n"));
  auto ws = std::make_unique<TFakeWorkspace>();
  ASSERT_TRUE(ws->LoadText(std::string(row.header) + "\n" + row.lines + "\n"));
  const std::string before = (*row.probe)(*baseline);
  const std::string after = (*row.probe)(*ws);
  if (row.expected == nullptr)
    EXPECT_EQ(after, before) << "line should be ignored";
  else
    EXPECT_EQ(after, row.expected);
}

// The suffix generator uses the row's name, giving test names such as
// AllKinds/EntryLine.LoadsTheValueOrIgnoresTheLine/IntegerHex.
INSTANTIATE_TEST_SUITE_P(AllKinds, EntryLine, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
