// Each line is split once: the look-ahead's split of the next line is taken
// at that line's own turn. The records the handlers see are those a split of
// each line on its own gives, whatever the file's lines look like.
#include <gtest/gtest.h>

#include "fixture.h"
#include "iif/split.h"
#include "iif/state.h"
#include "importrun/reader.h"
#include "importrun/state.h"

namespace bp {
namespace {

class LookAheadSplit : public test::RunFixture {};

TEST_F(LookAheadSplit, RecordsAreThoseOfASplitOfEachLine) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    const char* ext;
  };
  std::string wide = "ACCNT";
  for (int i = 1; i <= 150; ++i) wide += "\tW" + std::to_string(i);
  const std::vector<Case> cases = {
      {"tab file",
       {"!ACCNT\tNAME\tDESC", "ACCNT\tCash\tfirst", "\"ACCNT\tQuoted\tline\"", "ACCNT\t  Blanks  \t\"say \"\"hi\"\"\"",
        "accnt\tlower", "ACCNT\tSame", "ACCNT\tSame", "", "ACCNT", wide, "ACCNT\tafter the wide one"},
       "iif"},
      {"comma file",
       {"!ACCNT,NAME,DESC", "ACCNT,\"Bank, Main\",x", "accnt,cash,\"a \"\"b\"\"\"", "ACCNT,,", "ACCNT,last,one"},
       "csv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetIifFileState();
    gDelim.clear();
    gRecNo = 0;
    std::vector<Record> seen;
    Services().ListImport = [&](const std::string&) {
      seen.emplace_back(gRecFields.begin(), gRecFields.begin() + gRecFieldsUB + 1);
      return true;
    };
    ASSERT_TRUE(Feed(c.lines, c.ext));

    std::vector<Record> expected;
    for (const std::string& line : c.lines) {
      if (!LineReachesDispatcher(line, false) || line[0] == '!') continue;
      Record r(kHeadingSlots);
      ParseLine(StripWholeLineQuotes(line), r, gDelim);
      for (char& ch : r[0])
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
      expected.emplace_back(r.begin(), r.begin() + gRecFieldsUB + 1);
    }
    EXPECT_EQ(seen, expected);
  }
}

}  // namespace
}  // namespace bp
