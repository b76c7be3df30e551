/*
 * Tests the ticket text helpers, which convert between ticket bytes and blank-separated hex
 * groups. ParseTicketHex reads groups into bytes and FormatTicketHex writes them back.
 * TrimQBOEConnTkt shortens a ticket, and the import line helpers split and build
 * "ConnTkt<company>" TAB ticket lines.
 */
#include "qb/session/ticket_text.h"

#include <gtest/gtest.h>

namespace bp {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A group may have one to three hex digits as long as its value fits in a byte, so "0FF" reads as
// 0xFF and "5" as 0x05.
TEST(TicketText, ReadsEveryGroupFormTheWriterAccepts) {
  struct Case { const char* text; Bytes bytes; };
  const Case cases[] = {
      {"41 42 ", {0x41, 0x42}},               // final blank gives no byte
      {"0A 0FF 5 0", {0x0A, 0xFF, 0x05, 0x00}},
      {"ab cd", {0xAB, 0xCD}},                // lower case
      {"000 00", {0x00, 0x00}},
      {"", {}},
  };
  for (const Case& c : cases) {
    auto got = ParseTicketHex(c.text);
    ASSERT_TRUE(got.has_value()) << c.text;
    EXPECT_EQ(*got, c.bytes) << c.text;
  }
}

// Groups over FF ("123", "1FF"), non-hex digits, an empty group between doubled blanks and a "0x"
// prefix all fail; the optional second argument receives the first bad group.
TEST(TicketText, RejectsMalformedGroupsAndNamesThem) {
  for (const char* text : {"41 4G 43", "41 123 ", "41  42", "41 0x41", "1FF"})
    EXPECT_FALSE(ParseTicketHex(text).has_value()) << text;
  std::string bad;
  ParseTicketHex("41 4G 43", &bad);
  EXPECT_EQ(bad, "4G");
}

// Each byte becomes two digits and a blank, so 256 bytes give 768 characters, and parsing that
// text returns the same bytes.
TEST(TicketText, FormatAndParseRoundTrip) {
  Bytes all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
  std::string text = FormatTicketHex(all);
  EXPECT_EQ(text.size(), 3 * all.size());
  EXPECT_EQ(text.substr(0, 9), "00 01 02 ");
  EXPECT_EQ(ParseTicketHex(text).value(), all);
}

// Blanks at both ends go too, but a lone zero group, text made only of blanks and zero groups
// before the end all stay.
TEST(TicketText, TrimDropsTrailingZeroGroupsOnly) {
  struct Case { const char* in; const char* out; };
  const Case cases[] = {
      {"41 42 00 00 ", "41 42"}, {"00", "00"}, {"0 0", "0"}, {"   ", "   "},
      {"00 41 00", "00 41"}, {" 41 42 ", "41 42"},
  };
  for (const Case& c : cases) EXPECT_EQ(TrimQBOEConnTkt(c.in), c.out) << "[" << c.in << "]";
}

// A line needs the exact prefix, a non-empty company name and a TAB; the ticket ends at the next
// TAB.
TEST(TicketText, ImportLinesNameACompany) {
  struct Case { const char* line; bool ok; const char* company; const char* ticket; };
  const Case cases[] = {
      {"ConnTktAcme Ltd\t41 42 ", true, "Acme Ltd", "41 42 "},
      {"ConnTktAcme\t41\textra", true, "Acme", "41"},
      {"ConnTkt\t41 42 ", false, "", ""},       // the active entry is never imported
      {"conntktAcme\t41", false, "", ""},       // prefix compared exactly
      {"ConnTktAcme 41", false, "", ""},        // no TAB
      {"; a note", false, "", ""},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    std::string company, ticket;
    ASSERT_EQ(ParseTicketImportLine(c.line, company, ticket), c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(company, c.company);
      EXPECT_EQ(ticket, c.ticket);
    }
  }
  EXPECT_EQ(TicketExportLine("ConnTktAcme", "41 "), "ConnTktAcme\t41 ");
}

}  // namespace
}  // namespace bp
