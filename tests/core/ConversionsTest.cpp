/*
 * Table tests for the text and number conversions: strict and lenient integer parsing, float
 * parsing that accepts either decimal mark, number formatting, cutting decimals and cutting UTF-8
 * prefixes. SeparatorScope sets the decimal separator for its lifetime, so functions that depend
 * on it are run under both comma and point. Each parse row starts ok at the opposite of the
 * expected result, proving the function writes ok in both directions.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "CoreTestSupport.h"

TEST(Conversions, StrToIntStrict) {
  struct Row {
    const char* text;
    int value;
    bool ok;
  };
  // Only plain decimal digits pass: no sign, no space, no $ hex; 2147483648 exceeds int and fails,
  // and a failure returns 0.
  const Row rows[] = {
      {"0", 0, true},
      {"007", 7, true},
      {"2147483647", 2147483647, true},
      {"2147483648", 0, false},
      {"99999999999999999999", 0, false},
      {"", 0, false},
      {"-1", 0, false},
      {"+1", 0, false},
      {" 1", 0, false},
      {"1 ", 0, false},
      {"$10", 0, false},
      {"1a", 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    bool ok = !r.ok;
    EXPECT_EQ(StrToIntStrict(r.text, ok), r.value);
    EXPECT_EQ(ok, r.ok);
  }
}

TEST(Conversions, StrToFloatAnyUnderBothSeparators) {
  struct Row {
    const char* text;
    double value;
    bool ok;
  };
  // Either mark is taken whatever the separator, but not both together as in 1.234,5; a leading
  // space is allowed, a trailing one is not; nan, inf, hex and the overflowing 1e999 are rejected.
  const Row rows[] = {
      {"12,3", 12.3, true},     {"12.3", 12.3, true},   {"-0.25", -0.25, true}, {"+5", 5, true},   {"1E20", 1e20, true},
      {"1,5E-7", 1.5e-7, true}, {"1.5e+3", 1500, true}, {"5.", 5, true},        {".5", 0.5, true}, {" 7", 7, true},
      {"1.234,5", 0, false},    {"1.000,5", 0, false},  {"", 0, false},         {"-", 0, false},   {"1e", 0, false},
      {"7 ", 0, false},         {"1 0", 0, false},      {"nan", 0, false},      {"inf", 0, false}, {"0x10", 0, false},
      {"1e999", 0, false},      {"#2F5", 0, false},
  };
  for (char separator : {',', '.'}) {
    SeparatorScope scope(separator);
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(r.text) + " separator " + separator);
      bool ok = !r.ok;
      const double v = StrToFloatAny(r.text, ok);
      EXPECT_EQ(ok, r.ok);
      EXPECT_DOUBLE_EQ(v, r.value);
    }
  }
  bool ok = false;
  // A hundred integer digits still parse, and 111...1,5 rounds to 1.1111111111111111e99.
  EXPECT_DOUBLE_EQ(StrToFloatAny(std::string(100, '1').append(",5"), ok), 1.1111111111111111e99);
  EXPECT_TRUE(ok);
}

// Short numbers take a quicker road than long ones; both must give the
// correctly rounded double, bit for bit, as the full conversion does.
TEST(Conversions, StrToFloatAnyRoundsShortAndLongNumbersExactly) {
  std::mt19937_64 random(20261215);
  for (int n = 0; n < 200000; ++n) {
    // From 1 to 18 digits; mark places the decimal mark, from -1 (none) up to digits (a trailing
    // point).
    const int digits = 1 + static_cast<int>(random() % 18);
    const int mark = static_cast<int>(random() % static_cast<unsigned>(digits + 2)) - 1;  // -1: none
    // One text in eight gets a leading space, and one in three a sign.
    std::string text = random() % 8 == 0 ? " " : "";
    if (random() % 3 == 0) text += random() % 2 ? '-' : '+';
    for (int d = 0; d < digits; ++d) {
      if (d == mark) text += random() % 2 ? ',' : '.';
      text += static_cast<char>('0' + random() % 10);
    }
    if (mark == digits) text += '.';
    std::string plain = text;
    for (char& c : plain)
      if (c == ',') c = '.';
    // from_chars takes neither a leading space nor '+', so both are skipped, while '-' stays for
    // it to read.
    const std::size_t start = plain.find_first_not_of(" +");
    double expected = 0;
    // from_chars gives the correctly rounded double, which serves as the reference.
    std::from_chars(plain.data() + start, plain.data() + plain.size(), expected);
    bool ok = false;
    const double value = StrToFloatAny(text, ok);
    ASSERT_TRUE(ok) << text;
    // Comparing bits also tells -0 from +0, which an equality test on doubles would treat as the
    // same.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected)) << text;
  }
}

TEST(Conversions, NumberTextForms) {
  struct Row {
    double value;
    const char* comma;
    const char* point;
  };
  // Shows 15 significant digits, so 1/3 gives fifteen 3s and 0.1 + 0.2 gives 0.3. Exponent form
  // starts at 1E15 and below 0.0001, and carries no plus sign or padding.
  const Row rows[] = {
      {13.3, "13,3", "13.3"},
      {-0.25, "-0,25", "-0.25"},
      {12, "12", "12"},
      {1e20, "1E20", "1E20"},
      {1.5e-7, "1,5E-7", "1.5E-7"},
      {0, "0", "0"},
      {0.0001, "0,0001", "0.0001"},
      {1e-5, "1E-5", "1E-5"},
      {123456789012345.0, "123456789012345", "123456789012345"},
      {1e15, "1E15", "1E15"},
      {0.1 + 0.2, "0,3", "0.3"},
      {1.0 / 3, "0,333333333333333", "0.333333333333333"},
      {-1.25e-100, "-1,25E-100", "-1.25E-100"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.point);
    bool ok = false;
    {
      SeparatorScope scope(',');
      EXPECT_EQ(NumberText(r.value, ok), r.comma);
      EXPECT_TRUE(ok);
    }
    SeparatorScope scope('.');
    EXPECT_EQ(NumberText(r.value), r.point);
  }
  // NaN and infinities have fixed words.
  EXPECT_EQ(NumberText(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(NumberText(-std::numeric_limits<double>::infinity()), "-Inf");
}

TEST(Conversions, StrToIntSafeBoolAndHex) {
  struct Row {
    const char* text;
    int value;
    bool ok;
  };
  // $ and 0x both mean hex; $8000000F fills all 32 bits and comes out negative; nine hex digits,
  // overflow, a bare $ and trailing text fail; space may precede a sign but not follow it.
  const Row rows[] = {
      {"12", 12, true},
      {"-5", -5, true},
      {" +7", 7, true},
      {"$00D2EAEC", 0x00D2EAEC, true},
      {"$8000000F", static_cast<int>(0x8000000Fu), true},
      {"0x1f", 31, true},
      {"-2147483648", -2147483647 - 1, true},
      {"2147483648", 0, false},
      {"$100000000", 0, false},
      {"", 0, false},
      {"$", 0, false},
      {"12x", 0, false},
      {"- 1", 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    bool ok = !r.ok;
    EXPECT_EQ(StrToIntSafe(r.text, ok), r.value);
    EXPECT_EQ(ok, r.ok);
  }
  bool ok = false;
  // Case sensitive: True fails, while trueish is taken as true.
  EXPECT_TRUE(StrToBoolText("trueish", ok));
  EXPECT_TRUE(ok);
  EXPECT_FALSE(StrToBoolText("false", ok));
  EXPECT_TRUE(ok);
  EXPECT_FALSE(StrToBoolText("True", ok));
  EXPECT_FALSE(ok);
  EXPECT_EQ(BoolToText(true), "true");
  EXPECT_EQ(BoolToText(false), "false");
  // $ followed by eight upper-case hex digits, zero padded.
  EXPECT_EQ(IntToHexText(0x00D2EAEC), "$00D2EAEC");
  EXPECT_EQ(IntToHexText(0xFFFFFFFF), "$FFFFFFFF");
  EXPECT_EQ(IntToHexText(0), "$00000000");
}

TEST(Conversions, FormatDecimals) {
  struct Row {
    const char* text;
    int places;
    bool fixed;
    const char* expected;
  };
  // Extra decimals are cut, not rounded: 12,349 gives 12,34 and -0,5 gives -0. Fixed pads with
  // zeros, and negative places cut into the integer part, so 123,45 gives 12 at -1 and nothing at
  // -9. In exponent form the mantissa is cut or padded and the exponent kept. NaN and -Inf pass
  // unchanged, and a huge place count is capped.
  const Row rows[] = {
      {"13,3", 2, false, "13,3"},     {"13,3", 2, true, "13,30"},
      {"13,3", 0, false, "13"},       {"13,3", 0, true, "13"},
      {"12,349", 2, false, "12,34"},  {"7", 2, true, "7,00"},
      {"7", 2, false, "7"},           {"-0,5", 0, false, "-0"},
      {"123,45", -1, false, "12"},    {"123,45", -9, false, ""},
      {"1,5E-7", 2, false, "1,5E-7"}, {"1,5E-7", 2, true, "1,50E-7"},
      {"1E20", 2, true, "1,00E20"},   {"NaN", 2, true, "NaN"},
      {"-Inf", 3, true, "-Inf"},      {"0,1", 1000000, true, "0,100000000000000000000000000000"},
  };
  SeparatorScope scope(',');
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.text) + " places " + std::to_string(r.places));
    EXPECT_EQ(FormatDecimals(r.text, r.places, r.fixed), r.expected);
  }
}

TEST(Conversions, Utf8LeftCutsWholeCharacters) {
  // The count is in characters, not bytes.
  EXPECT_EQ(Utf8Left(std::string(40, 'a'), 32), std::string(32, 'a'));
  EXPECT_EQ(Utf8Left("\xC2\xB0"
                     "Cabc",
                     2),
            "\xC2\xB0"
            "C");  // "°C": the degree sign is one character
  // Four characters take six bytes here, since the last two are two bytes each.
  EXPECT_EQ(Utf8Left("Gr\xC3\xB6\xC3\x9F"
                     "e",
                     4),
            "Gr\xC3\xB6\xC3\x9F");
  // A count beyond the length returns everything; zero returns nothing.
  EXPECT_EQ(Utf8Left("abc", 10), "abc");
  EXPECT_EQ(Utf8Left("abc", 0), "");
}
