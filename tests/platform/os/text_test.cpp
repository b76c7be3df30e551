#include "platform/os/text.h"

#include <gtest/gtest.h>

namespace bp::text {
namespace {

TEST(Text, CountsAndCutsByCharacterNeverSplittingOne) {
  const std::string s = "Caf\xC3\xA9 \xE2\x82\xAC" "5";  // "Café €5"
  EXPECT_EQ(CharCount(s), 7u);
  EXPECT_EQ(CutChars(s, 4), "Caf\xC3\xA9");
  EXPECT_EQ(CutChars(s, 6), "Caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(CutChars(s, 99), s);
  EXPECT_EQ(CutChars(s, 0), "");
  EXPECT_EQ(MidChars(s, 3, 3), "\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(MidChars(s, 6), "5");
  EXPECT_EQ(MidChars(s, 10), "");
  // A broken byte counts as one character and is kept whole.
  EXPECT_EQ(CharCount("a\xE9" "b"), 3u);
  EXPECT_EQ(CutChars("a\xE9" "b", 2), "a\xE9");
}

TEST(Text, CaseMappingCoversLatinLetters) {
  struct Case {
    const char* lower;
    const char* upper;
  } cases[] = {
      {"abc xyz 123", "ABC XYZ 123"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"},          // été / ÉTÉ
      {"\xC3\xB1\xC3\xBE\xC3\xBF", "\xC3\x91\xC3\x9E\xC5\xB8"},  // ñþÿ / ÑÞŸ
      {"\xC5\x93\xC5\xA1\xC5\xBE", "\xC5\x92\xC5\xA0\xC5\xBD"},  // œšž / ŒŠŽ
      {"\xD0\xB4\xD0\xB0", "\xD0\x94\xD0\x90"},              // да / ДА
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToUpper(c.lower), c.upper) << c.lower;
    EXPECT_EQ(ToLower(c.upper), c.lower) << c.upper;
  }
  // Characters without case, and the signs beside the letters, stay.
  EXPECT_EQ(ToUpper("\xC3\x97\xC3\xB7\xC3\x9F-\xE2\x82\xAC"), "\xC3\x97\xC3\xB7\xC3\x9F-\xE2\x82\xAC");
}

TEST(Text, ComparesWithoutCase) {
  EXPECT_TRUE(EqualsNoCase("Debug.LOG", "debug.log"));
  EXPECT_TRUE(EqualsNoCase("\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89"));
  EXPECT_FALSE(EqualsNoCase("abc", "abcd"));
  EXPECT_LT(CompareNoCase("apple", "Banana"), 0);
  EXPECT_GT(CompareNoCase("b", "A"), 0);
  EXPECT_LT(CompareNoCase("ab", "AbC"), 0);
}

TEST(Text, DecodesUtf8AsIsAndEverythingElseAsWindows1252) {
  struct Case {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"plain ascii", "plain ascii"},
      {"Caf\xC3\xA9", "Caf\xC3\xA9"},                       // UTF-8 kept
      {"\xEF\xBB\xBFName", "Name"},                          // BOM dropped
      {"Caf\xE9", "Caf\xC3\xA9"},                            // 0xE9 é
      {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},  // 0x93 0x94 curly quotes
      {"\x80 \x81", "\xE2\x82\xAC \xC2\x81"},                // euro; undefined byte kept as C1
      {"\xC3\xA9 then \xE9", "\xC3\x83\xC2\xA9 then \xC3\xA9"},  // one bad byte: the whole text is 1252
      {"\xEF\xBB\xBF\xE9", "\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xA9"},  // a BOM does not make bad UTF-8 good
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},      // surrogate is not UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeInput(c.bytes), c.text) << c.bytes;
}

// "Unicode text" saved by spreadsheet programs: UTF-16 with its byte-order
// mark reads like the same text saved as UTF-8.
TEST(Text, DecodesUtf16WithItsByteOrderMark) {
  const std::string utf8 = "!TRNS\tNAME\r\nTRNS\tCaf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\r\n";
  std::u32string points = ToCodePoints(utf8);
  std::string le = "\xFF\xFE", be = "\xFE\xFF";
  for (char32_t c : points) {
    auto put = [&](char16_t u) {
      le += static_cast<char>(u & 0xFF);
      le += static_cast<char>(u >> 8);
      be += static_cast<char>(u >> 8);
      be += static_cast<char>(u & 0xFF);
    };
    if (c >= 0x10000) {
      put(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      put(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      put(static_cast<char16_t>(c));
    }
  }
  EXPECT_EQ(DecodeInput(le), utf8);
  EXPECT_EQ(DecodeInput(be), utf8);
  // Broken input never fails: a lone surrogate and an odd last byte become U+FFFD.
  EXPECT_EQ(DecodeInput(std::string("\xFF\xFE" "A\0\x00\xD8" "B", 7)), "A\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace bp::text
