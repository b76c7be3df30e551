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

TEST(Text, TerminalTextKeepsLineBreaksAndTabsAndEscapesOtherControls) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},
      {"a\r\nb\rc\nd", "a\nb\nc\nd"},                       // every line break a LF
      {"a\tb", "a\tb"},                                     // TABs stay
      {"Z\x1B[2Jed\x07", "Z\\x1B[2Jed\\x07"},                  // no escape sequence, no bell
      {std::string("a\0b\x7F", 4), "a\\x00b\\x7F"},
      {"caf\xC3\xA9 \xC2\xA0", "caf\xC3\xA9 \xC2\xA0"},         // UTF-8 passes unchanged
      {"a\xC2\x9B" "2Jb\xC2\x9D", "a\\xC2\\x9B2Jb\\xC2\\x9D"},      // C1 controls (CSI, OSC)
      {"\xC2" "A\xC2", "\xC2" "A\xC2"},                             // broken bytes stay as they are
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalText(c.in), c.out) << c.in;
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

// Windows-1252 text converts ASCII runs eight bytes at a time: every byte
// value, at every place in and around such a run, converts as it does alone.
TEST(Text, Windows1252GivesEachByteItsOwnCharacterWhereverItStands) {
  EXPECT_EQ(Cp1252ToUtf8("\x41\x80\x9F\xA0\xE9\xFF"), "A\xE2\x82\xAC\xC5\xB8\xC2\xA0\xC3\xA9\xC3\xBF");
  const std::string filler = "0123456789abcdefghijklmnopqrstuv";
  for (int b = 0; b < 256; ++b) {
    const std::string alone = Cp1252ToUtf8(std::string(1, static_cast<char>(b)));
    ASSERT_TRUE(IsValidUtf8(alone) && CharCount(alone) == 1 && (b < 0x80) == (alone.size() == 1)) << b;
    for (std::size_t at = 0; at <= 17; ++at) {
      for (std::size_t size : {at + 1, at + 9, std::size_t{24}}) {
        std::string bytes = filler.substr(0, size);
        if (at >= bytes.size()) continue;
        bytes[at] = static_cast<char>(b);
        const std::string expected = filler.substr(0, at) + alone + filler.substr(at + 1, size - at - 1);
        EXPECT_EQ(Cp1252ToUtf8(bytes), expected) << "byte " << b << " at " << at << " of " << size;
      }
    }
  }
  // High bytes side by side, and next to a run.
  std::string all;
  std::string expected;
  for (int b = 255; b >= 0; --b) {
    all += static_cast<char>(b);
    expected += Cp1252ToUtf8(std::string(1, static_cast<char>(b)));
  }
  EXPECT_EQ(Cp1252ToUtf8(all + filler + all), expected + filler + expected);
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

// Case mapping works on the bytes in place: every character must map as the
// character-by-character rule says, keep its length, and a second pass must
// change nothing (header fields are upper-cased more than once).
TEST(Text, CaseMappingOfEveryCharacterKeepsItsLengthAndIsStable) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string one;
    AppendUtf8(one, c);
    std::string up, low;
    AppendUtf8(up, UpperChar(c));
    AppendUtf8(low, LowerChar(c));
    ASSERT_EQ(ToUpper(one), up) << static_cast<unsigned>(c);
    ASSERT_EQ(ToLower(one), low) << static_cast<unsigned>(c);
    ASSERT_EQ(up.size(), one.size()) << static_cast<unsigned>(c);
    ASSERT_EQ(low.size(), one.size()) << static_cast<unsigned>(c);
    ASSERT_EQ(UpperChar(UpperChar(c)), UpperChar(c)) << static_cast<unsigned>(c);
  }
}

TEST(Text, CaseMappingKeepsBrokenBytesAndLongRuns) {
  struct Case {
    std::string text;
    std::string upper;
  } cases[] = {
      {"abcdefghijklmnopqrstuvwxyz{`@[", "ABCDEFGHIJKLMNOPQRSTUVWXYZ{`@["},
      {"\xE9t\xC3\xA9", "\xE9T\xC3\x89"},                  // a lone 1252 byte stays
      {"\xC3", "\xC3"},                                      // a lead at the end
      {"\xC3z\xA9", "\xC3Z\xA9"},                            // a lead without its follower
      {"\xE0\xC3\xA9", "\xE0\xC3\x89"},                      // a broken three-byte lead
      {"\xC0\xA1\xC1\xBF", "\xC0\xA1\xC1\xBF"},              // overlong forms stay
      {"\xE2\x82\xAC\xF0\x9F\x98\x80x", "\xE2\x82\xAC\xF0\x9F\x98\x80X"},
      {"name\xC3\xBFlonger text\xD1\x90" "end", "NAME\xC5\xB8LONGER TEXT\xD0\x80" "END"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToUpper(c.text), c.upper) << c.text;
    EXPECT_EQ(ToUpper(c.upper), c.upper) << c.upper;
    std::string inPlace = c.text;
    UpperInPlace(inPlace);
    EXPECT_EQ(inPlace, c.upper) << c.text;
    EXPECT_TRUE(EqualsNoCase(c.text, c.upper)) << c.text;
  }
  EXPECT_EQ(ToLower("ABCDEFGHIJKLMNOPQRSTUVWXYZ{`@["), "abcdefghijklmnopqrstuvwxyz{`@[");
  // Counting skips ASCII runs but still counts a broken byte once.
  EXPECT_EQ(CharCount("abcdefgh\xE9ijklmnopq\xC3\xA9"), 19u);
  EXPECT_EQ(CutChars("abcdefghijklmnop\xC3\xA9q", 17), "abcdefghijklmnop\xC3\xA9");
  EXPECT_EQ(MidChars("abcdefghijklmnop\xC3\xA9q", 16), "\xC3\xA9q");
  EXPECT_EQ(ToCodePoints("abcdefgh\xE9ijklmnop\xC3\xA9\xE2\x82\xAC"), U"abcdefgh\u00E9ijklmnop\u00E9\u20AC");
  // Comparison: an ASCII letter against a non-ASCII character, and order.
  EXPECT_LT(CompareNoCase("Z", "\xC3\xA9"), 0);
  EXPECT_GT(CompareNoCase("\xE9", "z"), 0);
  EXPECT_EQ(CompareNoCase("abc\xC3\xA9", "ABC\xC3\x89"), 0);
  EXPECT_LT(CompareNoCase("\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xAA"), 0);  // same character, then a later one
  EXPECT_GT(CompareNoCase("\xC3\xA9\xE2\x82\xAC", "\xC3\xA9\xC3\xBF"), 0);
  EXPECT_EQ(CompareNoCase("\xC3\xC3\xA9", "\xC3\xC3\x89"), 0);  // a lone lead, then the pair
  EXPECT_GT(CompareNoCase("ab_", "ABa"), 0);  // '_' sorts below 'a' but above 'A'
}

}  // namespace
}  // namespace bp::text
