// The next reference number of the auto-increment boxes.
#include <gtest/gtest.h>

#include "transactions/capture/capture.h"

namespace bp {
namespace {

TEST(DoAutoInc, CountsTheTrailingDigitsUp) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"INV0099", "INV0100"}, {"INV9999", "INV10000"}, {"A-5", "A-6"},   {"A1B2", "A1B3"},
      {"X9", "X10"},          {"ABC", "ABC1"},         {"41", "42"},     {"0099", "100"},
      {"-5", "-4"},           {"-1", "0"},             {"12.5", "14"},   {"", "1"},
      // No width limit: numbers past the 32-bit range go on counting.
      {"2147483647", "2147483648"},
      {"INV2147483647", "INV2147483648"},
      {"INV99999999999999999999", "INV100000000000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(DoAutoInc(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace bp
