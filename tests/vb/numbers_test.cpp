/*
 * Tests the text-to-number parsers, the rounding conversions and the cents helpers, checking both
 * returned values and the VbError numbers thrown. Val reads the longest numeric prefix, while
 * IsNumeric, CDbl and IsDecimalNumber judge the whole text, each with its own set of accepted
 * forms. Rounding is checked as half-to-even in CLng, CInt and Round, and as half-away-from-zero
 * in the cents helpers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/error.h"
#include "vb/vb.h"

namespace bp {
namespace {

// Runs f and returns the VbError number it throws, or 0 when it returns normally. Any other
// exception escapes to the test.
long ErrOf(void (*f)()) {
  try {
    f();
  } catch (const VbError& e) {
    return e.Number();
  }
  return 0;
}

TEST(Val, KnownResults) {
  // Spaces and tabs inside the digits are skipped, so "1 2 3" gives 123, and reading stops at the
  // first other character, so "1,000" gives 1. Four hex digits wrap as a signed 16-bit value, so
  // &HFFFF gives -1, while five keep their value, so &H10000 gives 65536. An exponent that
  // underflows gives 0, but one that overflows throws error 6.
  struct Case { const char* text; double want; } cases[] = {
      {"  12abc", 12},   {"&H1F", 31},     {"&h1f", 31},       {"&O17", 15},    {"&HFFFF", -1},
      {"&H10000", 65536}, {"1e3", 1000},   {"1D2", 100},       {"1e", 1},       {"1 2 3", 123},
      {" - 5", -5},       {"+7", 7},       {"-.5", -0.5},      {".5x", 0.5},    {"1.2.3", 1.2},
      {"1,000", 1},       {"$5", 0},       {"", 0},            {"abc", 0},      {"--5", 0},
      {"12\t34", 1234},   {"3e-2", 0.03},  {"1e-999", 0},      {"0x1F", 0},     {"&", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.want) << c.text;
  EXPECT_EQ(ErrOf([] { Val("1e999"); }), 6);
  EXPECT_EQ(ErrOf([] { Val("&H123456789"); }), 6);
  // A very long run of digits is bounded, not an error.
  EXPECT_GT(Val(std::string(5000, '9').substr(0, 300)), 1e299);
}

TEST(IsNumericAndCDbl, AcceptedForms) {
  // The whole-text forms accept a currency sign on either side of the minus, thousands commas
  // anywhere, a trailing minus, and parentheses for a negative. Combinations such as "(-1)" and a
  // leading comma are rejected below.
  struct Case { const char* text; double want; } cases[] = {
      {"12", 12},          {" 12 ", 12},        {"-12", -12},      {"12-", -12},      {"+1.5", 1.5},
      {"$1,234.50", 1234.5}, {"-$3", -3},       {"$-3", -3},       {"(4.25)", -4.25}, {"( $4 )", -4},
      {"1e3", 1000},       {"2.5E-1", 0.25},    {".5", 0.5},       {"5.", 5},         {"&H10", 16},
      {"1,2,3", 123},      {"3$", 3},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(IsNumeric(c.text)) << c.text;
    EXPECT_DOUBLE_EQ(CDbl(c.text), c.want) << c.text;
  }
}

TEST(IsNumericAndCDbl, RejectedForms) {
  for (const char* t : {"", " ", ".", "-", "$", "()", "12abc", "1 2", "1e", "--1", "(-1)", "-1-", ",5",
                        "&H", "&HZZ", "1e999", "1.2.3", "abc", "12%"}) {
    EXPECT_FALSE(IsNumeric(t)) << t;
  }
  EXPECT_EQ(ErrOf([] { CDbl("12abc"); }), 13);
}

TEST(IsDecimalNumber, OnlyPlainSignedDecimals) {
  for (const char* t : {"12", " -1.5 ", "+3", ".5", "5.", "2.5e2", "1E-3", "0007"})
    EXPECT_TRUE(IsDecimalNumber(t)) << t;
  for (const char* t : {"", "-", ".", "1,000", "$5", "(5)", "5-", "&H1F", "1.2.3", "1e", "1e999", "12%", "1 2"})
    EXPECT_FALSE(IsDecimalNumber(t)) << t;
}

TEST(CLngCInt, BankersRoundingAndOverflow) {
  // Halves go to the even neighbour. 2147483647.5 would round to 2147483648, past the 32-bit
  // range, hence error 6 below. Text is parsed first, so "1,234.5" becomes 1234.5 and rounds to
  // 1234.
  struct Case { double v; int32_t want; } cases[] = {
      {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3}, {-0.4, 0},
      {2147483647.0, 2147483647}, {-2147483648.0, -2147483647 - 1},
  };
  for (const auto& c : cases) EXPECT_EQ(CLng(c.v), c.want) << c.v;
  EXPECT_EQ(CInt(32767.4), 32767);
  EXPECT_EQ(CInt(-32768.5), -32768);
  EXPECT_EQ(CLng(std::string_view("1,234.5")), 1234);
  EXPECT_EQ(ErrOf([] { CLng(2147483647.5); }), 6);
  EXPECT_EQ(ErrOf([] { CInt(32767.5); }), 6);
  EXPECT_EQ(ErrOf([] { CInt(NAN); }), 6);
  EXPECT_EQ(ErrOf([] { CLng(std::string_view("x")); }), 13);
}

TEST(Round, HalfToEvenOnShownDigits) {
  // Halves are judged on the decimal digits, not the binary value: 2.675 is stored just below
  // 2.675 yet rounds to 2.68. A negative digit count throws error 5.
  struct Case { double v; int d; double want; } cases[] = {
      {2.5, 0, 2},       {3.5, 0, 4},      {-2.5, 0, -2},   {0.125, 2, 0.12},  {0.135, 2, 0.14},
      {2.675, 2, 2.68},  {1.005, 2, 1.0},  {2.345, 2, 2.34}, {-1.255, 2, -1.26}, {1234.5678, 2, 1234.57},
      {0.0, 2, 0.0},     {99.995, 2, 100}, {1e20, 2, 1e20},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Round(c.v, c.d), c.want) << c.v << " @" << c.d;
  EXPECT_EQ(ErrOf([] { Round(1.0, -1); }), 5);
}

TEST(CStrStr, Forms) {
  // Str puts a space before non-negative values and drops the zero before the point. Both CStr and
  // Str switch to exponent form at 1E+15 and show 0.1 + 0.2 as 0.3.
  struct Case { double v; const char* cstr; const char* str; } cases[] = {
      {0, "0", " 0"},          {0.5, "0.5", " .5"},         {-0.5, "-0.5", "-.5"},
      {12, "12", " 12"},       {-3, "-3", "-3"},            {1234.5, "1234.5", " 1234.5"},
      {0.1 + 0.2, "0.3", " .3"}, {1e15, "1E+15", " 1E+15"}, {123456789012345.0, "123456789012345", " 123456789012345"},
      {1.5e-5, "1.5E-05", " 1.5E-05"}, {0.0001, "0.0001", " .0001"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CStr(c.v), c.cstr) << c.v;
    EXPECT_EQ(Str(c.v), c.str) << c.v;
  }
}

TEST(Cents, RoundHalfAwayAndCompare) {
  // ToCents rounds half away from zero, so 0.285 gives 29 and -0.285 gives -29. CompareCents
  // compares after that rounding, so 100.004 equals 100.00, while 100.006 becomes 100.01 and
  // compares larger.
  struct Case { double v; int64_t cents; } cases[] = {
      {0.285, 29}, {-0.285, -29}, {10.0, 1000}, {0.1 + 0.2, 30}, {1234.565, 123457}, {-0.004, 0}, {19.999, 2000},
  };
  for (const auto& c : cases) EXPECT_EQ(ToCents(c.v), c.cents) << c.v;
  EXPECT_DOUBLE_EQ(FromCents(-1999), -19.99);
  EXPECT_TRUE(SameCents(0.1 + 0.2, 0.3));
  EXPECT_EQ(CompareCents(100.0, 100.004), 0);
  EXPECT_EQ(CompareCents(100.0, 100.006), -1);
  EXPECT_EQ(CompareCents(-5, -6), 1);
  EXPECT_EQ(ErrOf([] { ToCents(INFINITY); }), 6);
}

}  // namespace
}  // namespace bp
