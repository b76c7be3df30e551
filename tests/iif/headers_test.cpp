#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "fixture.h"

namespace bp::test {
namespace {

using namespace gColIds;

class HeaderMapping : public IifTest {
 protected:
  // Maps one header line into a fresh map and returns it.
  ColMap MapHeader(const std::string& line) {
    ParseIt(line, gRecFields, "\t");
    PrepareHeaderFields(gRecFields, gRecFieldsUB);
    ColMap map(201, 0);
    DoCommonDefHdr(map, gRecFields, gRecFieldsUB);
    return map;
  }
};

TEST_F(HeaderMapping, HeadingsMatchWithoutCaseOrUnderscores) {
  ColMap m = MapHeader("!TRNS\tTrnsType\tDATE\tpo_num\tDEP_TYPE\tMPN");
  EXPECT_EQ(m[TRNSTYPE], 1);
  EXPECT_EQ(m[DATE], 2);
  EXPECT_EQ(m[PONUM], 3);
  EXPECT_EQ(m[DepType], 4);  // the underscore goes from the header text only
  EXPECT_EQ(m[DEP_TYPE], kColNotInHeader);
  EXPECT_EQ(m[MPN], 5);
  EXPECT_EQ(m[AMOUNT], kColNotInHeader);
  EXPECT_EQ(m[NoHeading146], kColNotInHeader);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(gSectionMaps.Count, 1);
  EXPECT_EQ(gSectionMaps.Sections[0], "TRNS");
  EXPECT_EQ(gSectionLast, 0);
}

// Headings with many underscores, accented letters, long texts, repeated
// names far apart on a long line: each maps or is refused as a plain search
// of the heading table would.
TEST_F(HeaderMapping, LongAndAccentedHeadingFields) {
  dialogs->QueueAnswer(vbYes);
  std::string line = "!INVITEM\tC_O_M_P_A_N_Y_C_R_E_A_T_E_T_I_M_E\tnam\xC3\xA9\tCOMPANYCREATETIMEX\tq_n_t_y";
  for (int i = 0; i < 40; ++i) line += "\tX" + std::to_string(i);
  line += "\tQNTY\tX7\tqnty\tn\xC3\xA9";
  ColMap m = MapHeader(line);
  EXPECT_EQ(m[COMPANYCREATETIME], 1);
  EXPECT_EQ(m[NAME], kColNotInHeader);
  EXPECT_EQ(m[QNTY], 4);
  EXPECT_EQ(gRecFields[2], "NAM\xC3\x89");
  EXPECT_EQ(gRecFields[45], "QNTY");  // Q_N_T_Y was the first, as a heading only
  EXPECT_EQ(gRecFields[46], "~");     // X7 again
  EXPECT_EQ(gRecFields[47], "QNTYVAL");
  EXPECT_EQ(gRecFields[48], "N\xC3\x89");
  EXPECT_EQ(m[QNTYVAL], 47);
  ASSERT_EQ(Shown().size(), 1u);
  const std::string shown = Shown()[0];
  EXPECT_NE(shown.find("NAM\xC3\x89 in type !INVITEM"), std::string::npos);
  EXPECT_NE(shown.find("COMPANYCREATETIMEX in type !INVITEM"), std::string::npos);
}

TEST_F(HeaderMapping, TranstypeStandsInForTrnstype) {
  ColMap only = MapHeader("!TRNS\tTRANSTYPE\tDATE");
  EXPECT_EQ(only[TRNSTYPE], 1);
  EXPECT_EQ(only[TRANSTYPE], 1);
  ColMap both = MapHeader("!TRNS\tTRANSTYPE\tTRNSTYPE");
  EXPECT_EQ(both[TRNSTYPE], 2);
  EXPECT_EQ(both[TRANSTYPE], 1);
}

TEST_F(HeaderMapping, RepeatedHeadingsAndTheSecondItemQuantity) {
  dialogs->QueueAnswer(vbYes);
  ColMap m = MapHeader("!ACCNT\tNAME\tDESC\tname");
  EXPECT_EQ(m[NAME], 1);
  EXPECT_EQ(gRecFields[3], "~");
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find("Unknown column heading (format 2), rec #=0\r\n~ in type !ACCNT"), std::string::npos);
  ColMap item = MapHeader("!INVITEM\tNAME\tQNTY\tQNTY\tPRICE");
  EXPECT_EQ(item[QNTY], 2);
  EXPECT_EQ(item[QNTYVAL], 3);
  EXPECT_EQ(Shown().size(), 1u);  // no second warning
}

// The !SPL line is mapped twice by the dispatcher (two maps): its unknown
// headings are reported once; the same headings on another line again.
TEST_F(HeaderMapping, AHeaderLineMappedTwiceIsReportedOnce) {
  dialogs->QueueAnswer(vbYes);
  dialogs->QueueAnswer(vbYes);
  gRecNo = 22;
  MapHeader("!SPL\tNAME\tBOGUS");
  MapHeader("!SPL\tNAME\tBOGUS");
  EXPECT_EQ(Shown().size(), 1u);
  gRecNo = 40;
  MapHeader("!SPL\tNAME\tBOGUS");
  EXPECT_EQ(Shown().size(), 2u);
}

TEST_F(HeaderMapping, UnknownHeadingsWarnOnceAndCancelStops) {
  gRecNo = 4;
  dialogs->QueueAnswer(vbCancel);
  ColMap map(201, 0);
  ParseIt("!CUST\tNAME\tBOGUS\tWHAT", gRecFields, "\t");
  EXPECT_FALSE(DoCommonDefHdr(map, gRecFields, gRecFieldsUB));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find("BOGUS in type !CUST\r\nUnknown column heading (format 2), rec #=4\r\nWHAT"),
            std::string::npos);
  EXPECT_EQ(gMsgAnswer, 2);
  EXPECT_EQ(Win().Caption("frmMain", "lblMsg"), "Import Terminated (FNNA4968)");
  EXPECT_EQ(gSectionMaps.Count, 0);  // nothing registered

  Win().SetChecked("frmMain", "chkIgnoreUnknownHeadingsMsg", true);
  ParseIt("!CUST\tNAME\tBOGUS", gRecFields, "\t");
  EXPECT_TRUE(DoCommonDefHdr(map, gRecFields, gRecFieldsUB));
  EXPECT_EQ(Shown().size(), 1u);  // debug log only
  EXPECT_EQ(map[NAME], 1);
}

TEST_F(HeaderMapping, BracketedCustomFieldColumns) {
  gCustomFieldMatcher = [](bool item, const std::string& upper) -> std::string {
    if (!item && upper == "JOB STATUS") return "JOB STATUS";
    if (item && upper == "COLOR") return "Color";
    return "";
  };
  MapHeader("!TRNS\tNAME\t[Job Status]\t[ color ]");
  EXPECT_EQ(gCFCols.TrnsCount, 1);
  EXPECT_EQ(gCFCols.TrnsNames[0], "JOB STATUS");
  EXPECT_EQ(gCFCols.TrnsCols[0], 2);
  ASSERT_EQ(Shown().size(), 1u);  // COLOR is an item field, not a customer one
  EXPECT_NE(Shown()[0].find("Custom flds not found or not in use for Customer, Vendor, Employee lists COLOR !TRNS"),
            std::string::npos);
  MapHeader("!SPL\tINVITEM\t[Color]\t[");
  EXPECT_EQ(gCFCols.SplCount, 1);
  EXPECT_EQ(gCFCols.SplNames[0], "Color");
  EXPECT_EQ(gCFCols.TrnsCount, 1);  // the TRNS half survives an !SPL header
  MapHeader("!INVITEM\tNAME\t[Anything]");  // other sections pass brackets over
  EXPECT_EQ(Shown().size(), 2u);
}

TEST_F(HeaderMapping, TooManyCustomFieldColumnsIsReported) {
  gCustomFieldMatcher = [](bool, const std::string& upper) { return upper; };
  std::string line = "!TRNS";
  for (int i = 0; i < 32; ++i) line += "\t[F" + std::to_string(i) + "]";
  dialogs->QueueAnswer(vbYes);
  ColMap map(201, 0);
  ParseIt(line, gRecFields, "\t");
  EXPECT_FALSE(DoCommonDefHdr(map, gRecFields, gRecFieldsUB));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find("Fill Name Ndx Ar Err=9"), std::string::npos);
}

TEST_F(HeaderMapping, IgnoreRowsApplyToTheirSectionOnly) {
  Win().SetText("frmMain", "cboIgnoreColumn", "desc", 2);
  Win().SetText("frmMain", "cboIgnoreColumnType", "INVITEM", 2);
  Win().SetText("frmMain", "cboIgnoreColumn", "MEMO", 3);  // no type: no effect
  ColMap item = MapHeader("!INVITEM\tNAME\tDESC\tMEMO");
  EXPECT_EQ(item[DESC], kColIgnored);
  EXPECT_EQ(item[MEMO], 3);
  EXPECT_EQ(gSectionMaps.ColMaps[0][DESC], kColIgnored);
  ColMap spl = MapHeader("!SPL\tDESC");
  EXPECT_EQ(spl[DESC], 1);
}

TEST_F(HeaderMapping, SectionWordAloneAndHdr) {
  ColMap m = MapHeader("!ENDTRNS");
  EXPECT_EQ(m[NAME], kColNotInHeader);
  EXPECT_EQ(gSectionMaps.Count, 0);
  ParseIt("!HDR\tPROD", gRecFields, "\t");
  ColMap hdr(201, 5);
  EXPECT_FALSE(DoCommonDefHdr(hdr, gRecFields, gRecFieldsUB));
  EXPECT_EQ(hdr[NAME], 5);  // untouched
  // Rows that keep the current maps: HDR itself and any word starting END.
  const std::pair<const char*, bool> words[] = {{"END", true},   {"ENDTRNS", true}, {"ENDGRP", true}, {"HDR", true},
                                                {"HDRX", false}, {"EN", false},     {"", false},      {"XEND", false},
                                                {"TRNS", false}, {"HD", false}};
  for (const auto& [word, keeps] : words) EXPECT_EQ(SectionNeedsNoMap(word), keeps) << word;
}

class PerLineMaps : public IifTest {};

TEST_F(PerLineMaps, EachDataLineReadsItsOwnSection) {
  for (const char* line : {"!ACCNT\tNAME\tACCNTTYPE", "!TRNS\tTRNSTYPE\tNAME\tAMOUNT", "!SPL\tAMOUNT\tNAME\tMEMO",
                           "!ENDTRNS", "ACCNT\tChecking\tBANK", "TRNS\tINVOICE\tAcme\t100", "SPL\t-60\tWidget\tm1",
                           "SPL\t-40\tGadget\tm2"}) {
    Feed(line);
    if (gRecFields[0] == "ACCNT") {
      EXPECT_EQ(Fld(NAME), "Checking");
      EXPECT_EQ(Fld(ACCNTTYPE), "BANK");
      EXPECT_EQ(Fld(AMOUNT), "<absent>");
    }
  }
  EXPECT_EQ(Fld(AMOUNT), "-40");
  EXPECT_EQ(Fld(MEMO), "m2");
  EXPECT_EQ(TrnsFld(AMOUNT), "m2");  // the TRNS map read over the SPL row: column 3
  EXPECT_EQ(gTrnsColMap[AMOUNT], 3);
  Feed("ENDTRNS");
  EXPECT_EQ(Fld(MEMO), "");  // an ENDTRNS row keeps the maps; its column is empty
  EXPECT_EQ(gHdrColMap[MEMO], 3);
  // A second !TRNS header replaces the registered map.
  Feed("!TRNS\tNAME\tAMOUNT");
  Feed("TRNS\tZed\t5");
  EXPECT_EQ(Fld(NAME), "Zed");
  EXPECT_EQ(gSectionMaps.Count, 3);
  EXPECT_TRUE(Shown().empty());
}

// Each data row gets its section's map as it stands, whatever changed the
// per-row maps or the section's own map since the row before.
TEST_F(PerLineMaps, EachRowGetsItsSectionsMapAsItStands) {
  Feed("!TRNS\tNAME\tAMOUNT");
  Feed("!SPL\tNAME\tAMOUNT\tMEMO");
  auto section = [](const char* word) -> ColMap& {
    const auto at = std::find(gSectionMaps.Sections.begin(), gSectionMaps.Sections.end(), word);
    return gSectionMaps.ColMaps[static_cast<size_t>(at - gSectionMaps.Sections.begin())];
  };
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"nothing", [] {}},
      {"row map written", [] { gHdrColMap[AMOUNT] = 3; }},
      {"row map assigned", [] { gHdrColMap.assign(kHeadingSlots, kColNotInHeader); }},
      {"current map written", [] { gCurSectionMap[NAME] = 2; }},
      {"TRNS map written", [] { gTrnsColMap[NAME] = 3; }},
      {"section map written", [&] { section("SPL")[MEMO] = 1; }},
      {"section map copied over", [&] { section("SPL") = section("TRNS"); }},
      {"header line read again", [this] { Feed("!SPL\tMEMO\tNAME\tAMOUNT"); }},
  };
  for (const auto& [what, change] : changes) {
    Feed("TRNS\tA\t1");
    Feed("SPL\tB\t2\tm");
    change();
    Feed("SPL\tC\t3\tn");
    EXPECT_TRUE(gHdrColMap == section("SPL")) << what;
    EXPECT_TRUE(gCurSectionMap == section("SPL")) << what;
    change();
    Feed("TRNS\tD\t4");
    EXPECT_TRUE(gHdrColMap == section("TRNS")) << what;
    EXPECT_TRUE(gTrnsColMap == section("TRNS")) << what;
    EXPECT_EQ(Fld(NAME), "D") << what;
  }
}

TEST_F(PerLineMaps, SectionWithoutHeaderGetsNoMapAndOneWarning) {
  Feed("!TRNS\tTRNSTYPE\tNAME");
  Feed("TRNS\tINVOICE\tAcme");
  dialogs->QueueAnswer(vbYes);
  Feed("CUST\tAcme\tStreet");
  Feed("CUST\tOther\tRoad");
  EXPECT_EQ(Fld(NAME), "<absent>");
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find("No header line for section CUST"), std::string::npos);
  ResetIifFileState();  // a new file warns again
  firstLine = true;
  Feed("!TRNS\tTRNSTYPE");
  dialogs->QueueAnswer(vbYes);
  Feed("CUST\tAcme");
  EXPECT_EQ(Shown().size(), 2u);
}

TEST_F(PerLineMaps, DataBeforeAnyHeaderAndOwnSectionWithDynamicMapsOff) {
  Feed("!HDR\tPROD\tVER");
  Feed("HDR\tQuickBooks\tVersion 16.0D");  // exported files begin so: no missing header
  EXPECT_TRUE(Shown().empty());
  dialogs->QueueAnswer(vbYes);
  Feed("TRNS\tINVOICE");
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find("Headers Missing (HdrNdx <= 0 value=0)"), std::string::npos);
  EXPECT_EQ(gHdrColMap[NAME], kColFileReset);

  Win().SetChecked("frmInternal", "chkDynamicNdxARs", false);
  Feed("!ACCNT\tNAME");
  Feed("!TRNS\tTRNSTYPE\tNAME");  // the last header line read
  Feed("ACCNT\tChecking");
  // With the option off the row still reads through its own section's map:
  // NAME is column 1 of !ACCNT, not column 2 of the !TRNS header read last.
  EXPECT_EQ(gHdrColMap[NAME], 1);
}

TEST_F(PerLineMaps, AccountHeaderColumns) {
  Win().SetChecked("frmListMappings", "chkRepActiveAccnt", false);
  ParseIt("!ACCNT\tNAME\tREFNUM\tACCNTTYPE", gRecFields, "\t");
  DoAccntHdr();
  EXPECT_EQ(gAccntNameCol, 1);
  EXPECT_EQ(gAccntTypeCol, 3);
  ParseIt("!ACCNT\tDESC\tname", gRecFields, "\t");
  DoAccntHdr();
  EXPECT_EQ(gAccntNameCol, 2);
  EXPECT_EQ(gAccntTypeCol, 3);  // absent: previous value kept
}

}  // namespace
}  // namespace bp::test
