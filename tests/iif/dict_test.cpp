/*
 * Checks that custom-field dictionary lines fill gCFDict: Feed maps each dictionary's header line,
 * then each data line goes through DoIIFCustomFldsItems or DoIIFxxDICTCustomFldsOther. The item
 * cases cover index trimming and rounding, the INUSE flag and index errors reported by record
 * number. The name cases cover owner letters and what ClearNameDict keeps.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "iif/dict.h"

namespace bp::test {
namespace {

class Dictionaries : public IifTest {};

TEST_F(Dictionaries, ItemLines) {
  Feed("!CUSTITEMDICT\tINDEX\tLABEL\tINUSE");
  // INDEX is trimmed and rounded, with halves going to the even index: 2.5 gives 2 and 3.5 gives
  // 4. Only an upper-case "N" marks an entry unused; "n" and an empty field both count as in use.
  struct Case { const char* line; int k; const char* label; bool inUse; } cases[] = {
      {"CUSTITEMDICT\t 3 \tColor\tY", 3, "Color", true},
      {"CUSTITEMDICT\t4\tSize\tN", 4, "Size", false},
      {"CUSTITEMDICT\t5\tWeight\tn", 5, "Weight", true},
      {"CUSTITEMDICT\t6\tShape\t", 6, "Shape", true},
      {"CUSTITEMDICT\t2.5\tHalfDown\tY", 2, "HalfDown", true},
      {"CUSTITEMDICT\t3.5\tHalfUp\tY", 4, "HalfUp", true},
  };
  for (const auto& c : cases) {
    Feed(c.line);
    DoIIFCustomFldsItems();
    EXPECT_EQ(gCFDict.ItemLabels[static_cast<size_t>(c.k)], c.label) << c.line;
    EXPECT_EQ(gCFDict.ItemInUse[static_cast<size_t>(c.k)], c.inUse) << c.line;
  }
  Feed("CUSTITEMDICT\t\tNothing\tY");  // empty INDEX: passed over silently
  DoIIFCustomFldsItems();
  EXPECT_TRUE(Shown().empty());
}

TEST_F(Dictionaries, BadIndexesAreReportedWithTheRecord) {
  Feed("!CUSTITEMDICT\tINDEX\tLABEL\tINUSE");
  struct Case { const char* line; const char* msg; } cases[] = {
      {"CUSTITEMDICT\tfour\tX\tY", "Non numeric index rec=2"},
      {"CUSTITEMDICT\t31\tX\tY", "Index out of range rec=3 INDEX=31"},
      {"CUSTITEMDICT\t-1\tX\tY", "Index out of range rec=4 INDEX=-1"},
      {"CUSTITEMDICT\t1e300\tX\tY", "Index out of range rec=5"},
  };
  for (const auto& c : cases) {
    // A queued Yes answers each error box so the run goes on. The rec= numbers count Feed calls,
    // with the header as record 1, so the cases report records 2 to 5.
    dialogs->QueueAnswer(vbYes);
    Feed(c.line);
    DoIIFCustomFldsItems();
    ASSERT_FALSE(Shown().empty());
    EXPECT_NE(Shown().back().find(c.msg), std::string::npos) << Shown().back();
  }
  EXPECT_EQ(Shown().size(), 4u);
  // None of the refused lines stored a label, so every slot is still empty.
  for (const auto& l : gCFDict.ItemLabels) EXPECT_EQ(l, "");
}

TEST_F(Dictionaries, NameLinesAndOwners) {
  Feed("!CUSTNAMEDICT\tINDEX\tLABEL\tCUSTOMER\tVENDOR\tEMPLOYEE");
  // Each "Y" among the customer, vendor and employee fields adds its letter C, V or E, and any
  // other text is kept as written: "yes" plus a vendor "Y" gives "yesV". An entry counts as in use
  // only when at least one of the three fields is non-empty.
  struct Case { const char* line; int k; const char* owners; bool inUse; } cases[] = {
      {"CUSTNAMEDICT\t0\tRegion\tY\t\tY", 0, "CE", true},
      {"CUSTNAMEDICT\t1\tNone\tN\tN\tN", 1, "NNN", true},
      {"CUSTNAMEDICT\t2\tUnused\t\t\t", 2, "", false},
      {"CUSTNAMEDICT\t3\tOdd\tyes\tY\t", 3, "yesV", true},
  };
  for (const auto& c : cases) {
    Feed(c.line);
    DoIIFxxDICTCustomFldsOther();
    EXPECT_EQ(gCFDict.NameOwners[static_cast<size_t>(c.k)], c.owners) << c.line;
    EXPECT_EQ(gCFDict.NameInUse[static_cast<size_t>(c.k)], c.inUse) << c.line;
  }
  EXPECT_EQ(gCFDict.NameLabels[0], "Region");
  // A new name dictionary clears labels and flags; owners of entries its
  // lines do not name survive.
  ClearNameDict();
  EXPECT_EQ(gCFDict.NameLabels[0], "");
  EXPECT_FALSE(gCFDict.NameInUse[0]);
  EXPECT_EQ(gCFDict.NameOwners[0], "CE");
}

}  // namespace
}  // namespace bp::test
