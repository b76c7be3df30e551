/*
 * Checks the fixed heading table (id to name and name to id), what each of the three reset points
 * leaves in the records and column maps, and field reads and writes through a column map for
 * present, absent, ignored, out-of-range and flagged cases.
 */
#include <gtest/gtest.h>

#include "fixture.h"

namespace bp::test {
namespace {

using namespace gColIds;

class HeadingTable : public IifTest {};

TEST_F(HeadingTable, FixedIdsAndTexts) {
  // Ids 146 and 171 have no heading text; TRNSTYPE and TRANSTYPE, and DEP_TYPE and DEPTYPE, are
  // separate ids.
  struct Case { int16_t id; const char* text; } cases[] = {
      {ACCNT, "ACCNT"},   {DEP_TYPE, "DEP_TYPE"}, {TRNSTYPE, "TRNSTYPE"}, {TRANSTYPE, "TRANSTYPE"},
      {PrintAS, "PRINTAS"}, {F1099, "1099"},      {DepType, "DEPTYPE"},   {ServiceDate, "SERVICEDATE"},
      {MPN, "MPN"},       {NoHeading146, ""},     {NoHeading171, ""},     {CUSTFLD15, "CUSTFLD15"},
  };
  for (const auto& c : cases) EXPECT_EQ(gHdrNames[static_cast<size_t>(c.id)], c.text) << c.id;
  EXPECT_EQ(MPN, 200);
  EXPECT_EQ(gHdrMaxId, 200);
  EXPECT_EQ(CUSTFLD15 - CUSTFLD1, 14);
  int named = 0;
  for (const auto& n : gHdrNames) named += !n.empty();
  // Ids 0 to 200 make 201 entries; the two empty ones leave 199 named.
  EXPECT_EQ(named, 199);
  EXPECT_EQ(HeadingIdOf("DEPTYPE"), DepType);
  // An empty name and an unknown name both give -1.
  EXPECT_EQ(HeadingIdOf(""), -1);
  EXPECT_EQ(HeadingIdOf("NOPE"), -1);
}

TEST_F(HeadingTable, ResetPointsLeaveEveryHeadingAbsent) {
  ResetIifState();  // program start
  EXPECT_EQ(gRecFields.size(), 176u);
  EXPECT_EQ(gTrnsFields.size(), 176u);
  for (int id = 0; id <= 200; ++id) {
    EXPECT_EQ(gHdrColMap[static_cast<size_t>(id)], -1);
    // Each reset point fills the maps with its own negative value; any negative means absent.
    EXPECT_EQ(gTrnsColMap[static_cast<size_t>(id)], -312);
  }
  ResetIifFileState();  // start of a file
  EXPECT_EQ(gRecFields.size(), 201u);
  EXPECT_EQ(gSectionLast, -31);
  for (int id = 0; id <= 200; ++id) {
    EXPECT_EQ(gHdrColMap[static_cast<size_t>(id)], -7);
    EXPECT_EQ(gTrnsColMap[static_cast<size_t>(id)], -221);
    std::string v = "x";
    // Each id reads as absent, and the read clears the value it was given.
    EXPECT_FALSE(GetFld(v, id));
    EXPECT_EQ(v, "");
  }
  ResetIifRunState();
  EXPECT_EQ(gSectionLast, -23);
  EXPECT_EQ(gAccntTypeCol, -34);
}

class FieldAccess : public IifTest {};

TEST_F(FieldAccess, PresentAbsentAndFlags) {
  Record rec = {"TRNS", "  Mixed Case  ", "", "tail"};
  ColMap map(201, kColNotInHeader);
  map[NAME] = 1;
  map[MEMO] = 2;
  map[DOCNUM] = 3;
  map[CLASS] = 9;  // beyond the record
  map[REP] = kColIgnored;
  // The offset is added to the mapped column: NAME at 1 plus 2 reads column 3 ("tail"), plus 3
  // reads column 4 past the record, and minus 2 reads column -1; both of those read absent.
  struct Case {
    int id; bool upper; int offset; bool trim; bool present; const char* value;
  } cases[] = {
      {NAME, false, 0, true, true, "Mixed Case"},      {NAME, false, 0, false, true, "  Mixed Case  "},
      {NAME, true, 0, false, true, "MIXED CASE"},      {MEMO, false, 0, true, true, ""},
      {NAME, false, 2, true, true, "tail"},            {NAME, false, 3, true, false, ""},
      {NAME, false, -2, true, false, ""},              {DOCNUM, false, 0, true, true, "tail"},
      {CLASS, false, 0, true, false, ""},              {REP, false, 0, true, false, ""},
      {AMOUNT, false, 0, true, false, ""},             {NoHeading146, false, 0, true, false, ""},
      {-1, false, 0, true, false, ""},
  };
  for (const auto& c : cases) {
    std::string v = "stale";
    // found starts opposite to the expected result, so the assert proves the call set it.
    bool found = !c.present;
    EXPECT_EQ(GetIfThere(v, map, c.id, rec, c.upper, c.offset, found, c.trim), c.present) << c.id << "+" << c.offset;
    EXPECT_EQ(found, c.present);
    EXPECT_EQ(v, c.value) << c.id << "+" << c.offset;
  }
  // None of these absent cases raises a dialog.
  EXPECT_TRUE(Shown().empty());
}

TEST_F(FieldAccess, UpperCasingCoversAccentedLetters) {
  Record rec = {"CUST", "café"};
  // -3120 is just another negative absence marker.
  ColMap map(201, -3120);
  map[NAME] = 1;
  std::string v;
  EXPECT_TRUE(GetIfThere(v, map, NAME, rec, true));
  EXPECT_EQ(v, "CAFÉ");
}

TEST_F(FieldAccess, IdBeyondTheMapIsReportedAndAbsent) {
  Record rec = {"TRNS", "x"};
  // The map has 5 entries, so NAME is beyond it.
  ColMap small(5, 1);
  gRecNo = 12;
  dialogs->QueueAnswer(vbYes);
  std::string v = "stale";
  EXPECT_FALSE(GetIfThere(v, small, NAME, rec));
  EXPECT_EQ(v, "");
  ASSERT_EQ(dialogs->Messages().size(), 1u);
  // With gRecNo 12, the message reports rec# 11.
  EXPECT_NE(dialogs->Messages()[0].text.find("Get If There err=9 Subscript out of range, apx rec#=11"),
            std::string::npos);
}

TEST_F(FieldAccess, PutFldWritesOnlyPresentHeadings) {
  gRecFields = {"SPL", "a", "b"};
  gHdrColMap.assign(201, kColNotInHeader);
  gHdrColMap[MEMO] = 2;
  gHdrColMap[CLASS] = 7;
  EXPECT_FALSE(PutFld("x", AMOUNT));
  EXPECT_EQ(gRecFields, (Record{"SPL", "a", "b"}));
  EXPECT_TRUE(PutFld("  new  ", MEMO));
  EXPECT_EQ(gRecFields[2], "  new  ");
  // The write stored the spaces; Fld reads the value trimmed.
  EXPECT_EQ(Fld(MEMO), "new");
  EXPECT_THROW(PutFld("x", CLASS), VbError);  // a column beyond the record fails the caller
  // Id 500 is beyond the 201-entry map.
  EXPECT_THROW(SetIfThere("x", gHdrColMap, 500, gRecFields), VbError);
}

TEST_F(FieldAccess, TrnsMapBeyondTheSavedRowReadsAbsent) {
  ColMap map(201, -3120);
  map[MPN] = 180;  // the saved TRNS row has 176 slots
  std::string v;
  EXPECT_FALSE(GetIfThere(v, map, MPN, gTrnsFields));
}

}  // namespace
}  // namespace bp::test
