#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "fixture.h"

namespace bp::test {
namespace {

class Splitters : public IifTest {
 protected:
  // The fields 0..gRecFieldsUB after a split.
  static std::vector<std::string> Got(const Record& r) {
    return std::vector<std::string>(r.begin(), r.begin() + (gRecFieldsUB + 1));
  }
};

TEST_F(Splitters, TabLines) {
  struct Case { const char* line; std::vector<std::string> want; } cases[] = {
      {"", {""}},
      {"A\tB", {"A", "B"}},
      {"A\t", {"A", ""}},
      {"A\t\tC", {"A", "", "C"}},
      {"  A  \t B ", {"A", "B"}},
      {"\"quoted\"\tx", {"quoted", "x"}},
      {"\"a \"\"b\"\" c\"", {"a \"b\" c"}},
      {"\"\"", {""}},
      {"\"\"\"\"", {"\""}},
      {"\"open", {"open"}},
      {"mid\"dle\"", {"mid\"dle\""}},
      {"\"cut\there\"", {"cut", "here\""}},
      {" \" padded \" ", {"padded"}},
      {"a\tb\rc", {"a", "b\rc"}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(ParseIt(c.line, gRecFields, "\t")) << c.line;
    EXPECT_EQ(Got(gRecFields), c.want) << c.line;
  }
}

TEST_F(Splitters, TabSplitClearsEveryEarlierField) {
  ParseIt("A\tB\tC\tD", gRecFields, "\t");
  ParseIt("X", gRecFields, "\t");
  EXPECT_EQ(gRecFieldsUB, 0);
  for (size_t i = 1; i < gRecFields.size(); ++i) EXPECT_EQ(gRecFields[i], "") << i;
  // Slots written by others than the splitter, in every position of a group
  // of slots tested together and in the last slots, are emptied too.
  gRecFields.assign(201, std::string());
  for (size_t i : {1u, 2u, 7u, 8u, 9u, 15u, 16u, 100u, 191u, 192u, 199u, 200u}) {
    gRecFields[i] = "stale";
    ParseIt("Y\tZ", gRecFields, "\t");
    EXPECT_EQ(Got(gRecFields), (std::vector<std::string>{"Y", "Z"})) << i;
    for (size_t k = 2; k < gRecFields.size(); ++k) EXPECT_EQ(gRecFields[k], "") << i << " " << k;
  }
}

// Every way of writing a slot other than the splitter's own: the next split
// still empties it (the record keeps how far its slots may hold text).
TEST_F(Splitters, TabSplitEmptiesSlotsWrittenEveryWay) {
  using Write = std::function<void(Record&)>;
  const std::pair<const char*, Write> writers[] = {
      {"at", [](Record& r) { r.at(150) = "stale"; }},
      {"back", [](Record& r) { r.back() = "stale"; }},
      {"iterator", [](Record& r) { *(r.begin() + 120) = "stale"; }},
      {"data", [](Record& r) { r.data()[90] = "stale"; }},
      {"grown with text", [](Record& r) { r.resize(r.size() + 3, "stale"); }},
      {"assigned", [](Record& r) { r.assign(201, "stale"); }},
      {"pushed", [](Record& r) { r.push_back("stale"); }},
      {"swapped", [](Record& r) {
         Record other(201);
         other[180] = "stale";
         r.swap(other);
       }},
      {"copied", [](Record& r) {
         Record other(201);
         other[170] = "stale";
         r = other;
       }},
      {"failed split", [this](Record& r) {
         r.resize(3);
         dialogs->QueueAnswer(vbYes);
         ParseIt("a\tb\tc\td\te\tf\tg\th", r, "\t");  // stops when the record is full
       }},
  };
  for (const auto& [how, write] : writers) {
    gRecFields.assign(201, std::string());
    ParseIt("A\tB\tC", gRecFields, "\t");
    write(gRecFields);
    ParseIt("Y\tZ", gRecFields, "\t");
    EXPECT_EQ(Got(gRecFields), (std::vector<std::string>{"Y", "Z"})) << how;
    for (size_t k = 2; k < gRecFields.size(); ++k) ASSERT_EQ(gRecFields[k], "") << how << " " << k;
  }
}

// A field split into a slot that held a longer text is copied in place:
// every length up to and past the short-copy limit, into slots that held
// texts of every length around it, gives exactly the field.
TEST_F(Splitters, TabSplitOverwritesEarlierTextsOfEveryLength) {
  auto text = [](size_t n, char c) {
    std::string t;
    for (size_t i = 0; i < n; ++i) t.push_back(static_cast<char>(c + i % 26));
    return t;
  };
  for (size_t before = 0; before <= 18; ++before)
    for (size_t now = 0; now <= 18; ++now) {
      ParseIt("x\t" + text(before, 'a') + "\ty", gRecFields, "\t");
      const std::string want = text(now, 'A');
      ParseIt("x\t" + want, gRecFields, "\t");
      ASSERT_EQ(Got(gRecFields), (std::vector<std::string>{"x", want})) << before << " then " << now;
      EXPECT_EQ(gRecFields[2], "");
    }
}

TEST_F(Splitters, TabSplitFindsDelimitersAcrossLongFields) {
  // Fields of 15, 16, 17 and 40 bytes: tabs at and around the 16-byte steps
  // of the search, and a last field shorter or longer than a step.
  const std::string a(15, 'a'), b(16, 'b'), c(17, 'c'), d(40, 'd');
  struct Case { std::string line; std::vector<std::string> want; } cases[] = {
      {a + "\t" + b + "\t" + c + "\t" + d, {a, b, c, d}},
      {d + "\t" + "x", {d, "x"}},
      {d + "\t", {d, ""}},
      {b + b, {b + b}},
      {"\t\t" + c + "\t\t", {"", "", c, "", ""}},
  };
  for (const auto& cs : cases) {
    EXPECT_TRUE(ParseIt(cs.line, gRecFields, "\t")) << cs.line;
    EXPECT_EQ(Got(gRecFields), cs.want) << cs.line;
  }
}

// Lines of every length past two 64-byte blocks, with a tab every k bytes,
// each held in a buffer of exactly its size: the sanitizer build flags any
// byte read outside the line, and the fields match a plain cut.
TEST_F(Splitters, TabSplitOfEveryLengthReadsOnlyTheLine) {
  for (size_t n = 0; n <= 140; ++n)
    for (size_t every : {1u, 3u, 16u, 17u, 64u, 200u}) {
      std::unique_ptr<char[]> buf(new char[n]);
      std::vector<std::string> want(1);
      for (size_t i = 0; i < n; ++i) {
        buf[i] = (i + 1) % every == 0 ? '\t' : static_cast<char>('a' + i % 26);
        if (buf[i] == '\t')
          want.emplace_back();
        else
          want.back().push_back(buf[i]);
      }
      ASSERT_TRUE(ParseIt(std::string_view(buf.get(), n), gRecFields, "\t")) << n << " " << every;
      ASSERT_EQ(Got(gRecFields), want) << n << " " << every;
    }
}

TEST_F(Splitters, TabSplitGrowsOnceThenFails) {
  Record small(3);
  EXPECT_TRUE(ParseIt("a\tb\tc\td\te", small, "\t"));  // 3 slots + 2
  EXPECT_EQ(small.size(), 5u);
  dialogs->QueueAnswer(vbYes);
  EXPECT_FALSE(ParseIt("a\tb\tc\td\te\tf\tg\th", small, "\t"));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find("Parse it err=9 Subscript out of range"), std::string::npos);
  EXPECT_EQ(small.size(), 7u);  // grown once more, then full
  EXPECT_EQ(small[6], "g");     // what was stored stays
  EXPECT_EQ(gRecFieldsUB, 6);
  Record fixed(2);
  dialogs->QueueAnswer(vbYes);
  EXPECT_FALSE(ParseIt("a\tb\tc", fixed, "\t", 0, false));  // no growth allowed
}

TEST_F(Splitters, CommaLines) {
  struct Case { const char* line; std::vector<std::string> want; } cases[] = {
      {"", {}},
      {"a,b", {"a", "b"}},
      {"a,b,", {"a", "b"}},
      {",a", {"", "a"}},
      {"a,,b", {"a", "", "b"}},
      {"\"x, y\",z", {"x, y", "z"}},
      {"\"say \"\"hi\"\"\",2", {"say \"hi\"", "2"}},
      {"a,\" b \"", {"a", "b"}},
      {" a , \" b \" ", {"a", "\" b \""}},
      {"ab\"c\",d", {"ab\"c\"", "d"}},
      {"  \"q\",d", {"\"q\"", "d"}},
      {"\"raw\" ,next", {"\"raw\"", "next"}},
      {"ACCNT,Checking,\"9,600.25\"", {"ACCNT", "Checking", "9,600.25"}},
      {"\"\",x", {"", "x"}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(ParseCSV(c.line, gRecFields, ",")) << c.line;
    EXPECT_EQ(Got(gRecFields), c.want) << c.line;
  }
  EXPECT_TRUE(Shown().empty());
}

TEST_F(Splitters, CommaLineWithTextAfterAClosingQuoteAndNoComma) {
  gRecNo = 7;
  dialogs->QueueAnswer(vbCancel);
  Win().SetCaption("frmMain", "lblMsg", "Working");
  EXPECT_FALSE(ParseCSV("a,\"b\"c", gRecFields, ","));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find("Parse CSV, Invalid formated msg, Apx Rec#=7"), std::string::npos);
  EXPECT_EQ(gRecFields[0], "a");
  EXPECT_EQ(gRecFields[1], "b");
  EXPECT_EQ(gMsgAnswer, 2);
  EXPECT_EQ(Win().Caption("frmMain", "lblMsg"), "Import Stopped (121) Working");
}

TEST_F(Splitters, CommaLineWithAnOpenQuoteKeepsTheTextAndWarns) {
  gRecNo = 3;
  dialogs->QueueAnswer(vbYes);
  EXPECT_TRUE(ParseCSV("a,\"never closed, really", gRecFields, ","));
  EXPECT_EQ(Got(gRecFields), (std::vector<std::string>{"a", "never closed, really"}));
  ASSERT_EQ(dialogs->Messages().size(), 1u);
  EXPECT_NE(Shown()[0].find("Unclosed quoted field kept, Apx Rec#=3"), std::string::npos);
  EXPECT_EQ(gRunCounts[1], 1);  // counted as a warning
}

// The dispatcher's look-ahead splits the next line quietly: its faults are
// reported once, at its own record, when that line's turn comes.
TEST_F(Splitters, QuietSplitReportsNothing) {
  gRecNo = 3;
  gSplitQuiet = true;
  EXPECT_TRUE(ParseCSV("a,\"never closed", gRecFields, ","));
  EXPECT_EQ(gRecFields[1], "never closed");
  gSplitQuiet = false;
  EXPECT_TRUE(dialogs->Messages().empty());
  EXPECT_EQ(gRunCounts[1], 0);
}

TEST_F(Splitters, CommaArrayGrowsInStepsOfTen) {
  std::string line;
  for (int i = 0; i < 45; ++i) line += (i ? "," : "") + std::to_string(i);
  EXPECT_TRUE(ParseCSV(line, gRecFields, ","));
  EXPECT_EQ(gRecFieldsUB, 44);
  EXPECT_EQ(gRecFields.size(), 53u);  // 31 -> 42 -> 53
  EXPECT_EQ(gRecFields[44], "44");
}

TEST_F(Splitters, ParseLineFollowsTheFileDelimiter) {
  struct Case { const char* fileDelim; bool dontUseCsv; const char* want1; } cases[] = {
      {"\t", false, "x"},  // tab splitter: cut at every comma, quotes stripped
      {"", false, "x"},
      {",", true, "x,y"},    // comma splitter whatever the option says
      {";", true, "x"},      // another delimiter: the option decides
      {";", false, "x,y"},
  };
  for (const auto& c : cases) {
    gDelim = c.fileDelim;
    Win().SetChecked("frmInternal", "chkDontUseParseCSV", c.dontUseCsv);
    EXPECT_TRUE(ParseLine("a,\"x,y\"", gRecFields, ","));
    EXPECT_EQ(gRecFields[1], c.want1) << c.fileDelim << c.dontUseCsv;
  }
}

}  // namespace
}  // namespace bp::test
