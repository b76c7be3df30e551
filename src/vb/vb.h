// The one numbers module: the conversions, rounding and formatting of the
// original runtime that the import code relies on, written once and never
// dependent on the C library's locale ("." is the decimal point, "," the
// thousands separator, "$" the currency sign).
//
// Every routine takes and returns UTF-8 text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bp {

// ---- conversions -----------------------------------------------------------

// Val: the number at the start of a text. Blanks, tabs and line feeds are
// skipped anywhere; reading stops at the first character that cannot continue
// the number. Accepts a sign, digits, one ".", an exponent ("E" or "D") and the
// radix prefixes "&H" (hex) and "&O" (octal); hex/octal values that fit in 16
// bits are read as a 16-bit signed integer, else as 32-bit (so "&HFFFF" = -1).
// A text without a number gives 0; a number beyond the range of a double
// throws VbError 6 "Overflow", as the runtime does.
//   Val("  12abc") = 12, Val("&H1F") = 31, Val("1e3") = 1000, Val("1 2") = 12
double Val(std::string_view text);

// IsNumeric: True when the whole text (blanks around it allowed) reads as a
// number: optional sign in front or behind, optional "$", parentheses for a
// negative, digits with "," group separators, one ".", an exponent, or a
// "&H"/"&O" literal. Empty text, "." and "-" alone are not numeric.
bool IsNumeric(std::string_view text);

// IsDecimalNumber: the strict form the amount and index clean-ups accept: an
// optional sign, digits with at most one ".", an optional exponent, blanks
// around it allowed; no "$", ",", brackets, trailing sign or "&H".
bool IsDecimalNumber(std::string_view text);

// CDbl: the number of a numeric text (as IsNumeric accepts it); anything else
// throws VbError 13 "Type mismatch".
double CDbl(std::string_view text);

// CLng / CInt: round half to even, then check the range (32 and 16 bits);
// out of range throws VbError 6 "Overflow". The text overloads go through CDbl.
int32_t CLng(double value);
int32_t CLng(std::string_view text);
int16_t CInt(double value);
int16_t CInt(std::string_view text);

// Round: half to even at the given number of decimals (0..22), on the decimal
// value of the number as the runtime shows it (15 significant digits), so
// Round(2.5) = 2, Round(3.5) = 4, Round(0.125, 2) = 0.12, Round(2.675, 2) = 2.68.
double Round(double value, int decimals = 0);

// CStr: a number as the runtime shows it: up to 15 significant digits, no
// trailing zeros, "0.5" for a half, exponent form ("1E+16") for very large or
// small numbers.
std::string CStr(double value);

// Str: like CStr but with a leading blank for a number >= 0 and without the
// zero before the point (Str(0.5) = " .5", Str(-3) = "-3").
std::string Str(double value);

// ---- formatting --------------------------------------------------------------

// Format of a number with a numeric pattern: "0" a digit always shown, "#" a
// digit shown only when significant, "." the decimal point, "," anywhere in
// the integer part groups thousands, "%" multiplies by 100; other characters
// are copied; up to three sections "positive;negative;zero". Rounds half away
// from zero on the 15-digit decimal value (Format(0.125, "0.00") = "0.13").
//   Format(1234.5, "#,##0.00") = "1,234.50", Format(7, "00") = "07",
//   Format(12.3, "0000.00000") = "0012.30000"
std::string Format(double value, std::string_view pattern);

// Format of a text: a numeric text is formatted as its number (Format("5",
// "0.00") = "5.00"); any other text comes back unchanged.
std::string Format(std::string_view text, std::string_view pattern);

// ---- dates (the runtime's Date: days since 1899-12-30, time as the fraction) --

using VbDate = double;

// The date of a year, month and day; month and day may run over and roll
// into the next month/year as in the runtime (DateSerial(2024, 13, 1) is
// 2025-01-01). Two-digit years are NOT widened here.
VbDate DateSerial(int year, int month, int day);
VbDate TimeSerial(int hour, int minute, int second);

struct DateParts {
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};
DateParts SplitDate(VbDate date);

// True for a real calendar date (month 1..12, day within the month, year 100..9999).
bool IsValidYmd(int year, int month, int day);

// Date patterns: "yyyy" "yy" "m" "mm" "mmm" "mmmm" "d" "dd" "ddd" "h" "hh"
// "n" "nn" "s" "ss" "AM/PM" "am/pm"; "m"/"mm" right after an hour or before
// seconds means minutes, as in the runtime; other characters are copied and
// "\x" copies x. English month and day names, never locale dependent.
//   FormatDate(d, "yyyymmdd") = "20261214", FormatDate(d, "hh:mm:ss") = "13:05:09"
std::string FormatDate(VbDate date, std::string_view pattern);

// ---- money in whole cents ----------------------------------------------------

// Amounts that are compared or subtracted are compared in whole cents. The
// cent value is the amount rounded half away from zero at two decimals on its
// 15-digit decimal value (so 0.285 is 29 cents, -0.285 is -29).
int64_t ToCents(double amount);
double FromCents(int64_t cents);
// -1, 0 or 1 as a is below, equal to or above b, compared in whole cents.
int CompareCents(double a, double b);
inline bool SameCents(double a, double b) { return CompareCents(a, b) == 0; }

}  // namespace bp
