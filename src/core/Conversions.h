#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Number and text conversions shared by the decoder, the project file, the
// property editor and the displays. None of them throws; failure is reported
// through the ok flag.

// The decimal separator of the user's locale ("," or "."). The application sets
// it once at start-up; every conversion below reads it.
void SetDecimalSeparator(char separator) noexcept;
char DecimalSeparator() noexcept;

// Digits only, not empty, within 0..2147483647. Signs, blanks and hex are refused.
std::int32_t StrToIntStrict(std::string_view text, bool& ok) noexcept;

// "." and "," both count as the decimal mark; 1.234,5 (two marks) fails. Accepts
// leading blanks, a sign, digits with one decimal mark and an exponent.
double StrToFloatAny(std::string_view text, bool& ok) noexcept;

// Shortest general text with up to 15 significant digits, the decimal mark
// replaced by the locale's separator: 13,3  -0,25  12  1E20  1,5E-7.
std::string NumberText(double value, bool& ok);
std::string NumberText(double value);
// The same text written to out without allocating; returns its length, 0 when
// it does not fit (32 characters always do).
std::size_t NumberTextTo(char* out, std::size_t size, double value) noexcept;

// Integer syntax of the run-time library: optional blanks and sign, decimal or
// "$"/"0x" hexadecimal (up to 32 bits, taken as a bit pattern).
std::int32_t StrToIntSafe(std::string_view text, bool& ok) noexcept;

// Text beginning with "true" or "false" (case-sensitive).
bool StrToBoolText(std::string_view text, bool& ok) noexcept;
std::string BoolToText(bool value);

// "$" and exactly eight upper-case hex digits.
std::string IntToHexText(std::uint32_t value);

// Cuts or pads the fraction of a number text to the given decimal places; the
// fraction is cut, not rounded.
std::string FormatDecimals(std::string_view text, int decimals, bool fixed);

// The first maxChars characters of a UTF-8 text (whole code points); used to
// cut names, formulas and units to their capacity.
std::string Utf8Left(std::string_view text, std::size_t maxChars);
