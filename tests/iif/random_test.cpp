// Long randomized runs under the sanitizers: arbitrary bytes, very long
// lines and thousands of columns through both splitters, the header mapper
// and the per-line map choice, with properties checked on the way.
#include <gtest/gtest.h>

#include <random>

#include "fixture.h"
#include "iif/values.h"
#include "platform/os/text.h"

namespace bp::test {
namespace {

// Runs without dialogs and with the unknown-heading message turned off, so thousands of malformed
// lines go through unanswered.
class Randomized : public IifTest {
 protected:
  void SetUp() override {
    IifTest::SetUp();
    SetDialogProvider(std::make_shared<NoDialogs>());  // thousands of warnings: nobody answers
    Win().SetChecked("frmMain", "chkIgnoreUnknownHeadingsMsg", true);
  }
  // About one byte in four is any value from 0 to 255; the rest come from an alphabet weighted
  // toward delimiters, quotes, heading words, line ends and high bytes.
  std::string RandomBytes(size_t n) {
    static const char kAlphabet[] = "\t\t\t,,,\"\"\"  !~[]abcAMOUNTNAME_-:/0123456789\r\n\x80\xff\xc3\xa9";
    std::string s;
    for (size_t i = 0; i < n; ++i)
      s.push_back(rng() % 4 == 0 ? static_cast<char>(rng() % 256) : kAlphabet[rng() % (sizeof kAlphabet - 1)]);
    return s;
  }
  // A fixed seed makes each run draw the same lines, so a failure can be reproduced.
  std::mt19937 rng{20261214};
};

TEST_F(Randomized, ArbitraryBytesNeverBreakTheSplittersOrTheMapper) {
  for (int round = 0; round < 3000; ++round) {
    // Every hundredth round draws a line of 50000 to 99999 bytes; the others stay under 400.
    size_t len = round % 100 == 0 ? 50000 + rng() % 50000 : rng() % 400;
    std::string line = RandomBytes(len);
    // A third of the lines start with '!' and so take the header path below.
    if (round % 3 == 0) line.insert(0, "!");
    for (const char* delim : {"\t", ","}) {
      gDelim = delim;
      // Advancing the record number gives each split its own number for any message.
      ++gRecNo;
      ParseLine(line, gRecFields, delim);
      // The upper bound must name a slot inside the record, or -1 when there are no fields.
      ASSERT_LT(gRecFieldsUB, static_cast<int>(gRecFields.size()));
      ASSERT_GE(gRecFieldsUB, -1);
      if (!gRecFields.empty() && !gRecFields[0].empty() && gRecFields[0][0] == '!') {
        int last = static_cast<int>(gRecFields.size()) - 1;
        PrepareHeaderFields(gRecFields, last);
        DoCommonDefHdr(gHdrColMap, gRecFields, last);
        // Negative entries mean absent; any non-negative column must index an existing field.
        for (int16_t col : gHdrColMap) ASSERT_LT(col, static_cast<int>(gRecFields.size()));
      } else {
        GetDynaNdxAR();
        std::string v;
        // Ids 0, 5, ..., 200 are read upper-cased with offsets -1, 0 and 1 in turn, so offsets can
        // reach past either end of the record.
        for (int id = 0; id <= 200; id += 5) GetIfThere(v, gHdrColMap, id, gRecFields, true, id % 3 - 1);
        GetFld(v, gColIds::AMOUNT);
        FixAmtVal(v);
      }
    }
  }
}

TEST_F(Randomized, TabFieldsComeBackAsWritten) {
  for (int round = 0; round < 2000; ++round) {
    int n = 1 + static_cast<int>(rng() % 200);  // up to 200 columns: the record grows once by 2
    std::vector<std::string> fields;
    std::string line;
    for (int i = 0; i < n; ++i) {
      std::string f;
      for (size_t k = rng() % 12; k > 0; --k) f.push_back("abc XYZ09,.:$()-"[rng() % 16]);
      // The tab splitter trims each field, so the expected value is the trimmed text.
      fields.push_back(Trim(f));
      line += (i ? "\t" : "") + f;
    }
    // Returns the record to its per-file size before each line.
    ResetIifFileState();
    ASSERT_TRUE(ParseIt(line, gRecFields, "\t"));
    ASSERT_EQ(gRecFieldsUB, n - 1);
    for (int i = 0; i < n; ++i) ASSERT_EQ(gRecFields[static_cast<size_t>(i)], fields[static_cast<size_t>(i)]) << line;
  }
}

TEST_F(Randomized, QuotedCommaFieldsRoundTrip) {
  for (int round = 0; round < 2000; ++round) {
    // Every fiftieth round writes up to 3000 fields; the others write up to 60.
    int n = 1 + static_cast<int>(rng() % (round % 50 == 0 ? 3000 : 60));
    std::vector<std::string> fields;
    std::string line;
    for (int i = 0; i < n; ++i) {
      std::string f;
      // Quotes, commas, tabs and spaces all fall inside the quotes, and doubled quotes must come
      // back as one.
      for (size_t k = rng() % 10; k > 0; --k) f.push_back("a\"b, c\t9"[rng() % 8]);
      fields.push_back(Trim(f));
      std::string quoted = f;
      ReplaceAll(quoted, "\"", "\"\"");
      line += (i ? "," : "") + ("\"" + quoted + "\"");
    }
    ASSERT_TRUE(ParseCSV(line, gRecFields, ","));
    ASSERT_EQ(gRecFieldsUB, n - 1);
    for (int i = 0; i < n; ++i) ASSERT_EQ(gRecFields[static_cast<size_t>(i)], fields[static_cast<size_t>(i)]) << line;
  }
}

TEST_F(Randomized, ThousandsOfColumnsMapToTheirOwnHeadings) {
  for (int round = 0; round < 30; ++round) {
    Record header = {"!TRNS"};
    int n = 1000 + static_cast<int>(rng() % 3000);
    for (int i = 0; i < n; ++i) {
      // Ids above 200 become JUNK names that match no heading; duplicates are likely across
      // thousands of columns.
      int id = static_cast<int>(rng() % 260);
      header.push_back(id <= 200 ? gHdrNames[static_cast<size_t>(id)] : "JUNK" + std::to_string(id));
    }
    int last = static_cast<int>(header.size()) - 1;
    PrepareHeaderFields(header, last);
    ColMap map(201, 0);
    ASSERT_TRUE(DoCommonDefHdr(map, header, last));
    for (int id = 0; id <= 200; ++id) {
      int16_t col = map[static_cast<size_t>(id)];
      // A negative column means the heading was not found.
      if (col < 0) continue;
      std::string h = text::ToUpper(header[static_cast<size_t>(col)]);
      // The header text is compared upper-cased and without underscores.
      ReplaceAll(h, "_", "");
      // TRNSTYPE may be satisfied by a TRANSTYPE column.
      bool viaAlias = id == gColIds::TRNSTYPE && h == "TRANSTYPE";
      ASSERT_TRUE(h == gHdrNames[static_cast<size_t>(id)] || viaAlias) << id << " -> " << h;
    }
  }
}

}  // namespace
}  // namespace bp::test
