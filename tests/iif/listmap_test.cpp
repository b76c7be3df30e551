/*
 * Checks how the list-mapping window's rows, each pairing a title with a heading, rewrite header
 * records and account-type values. Titles match in any row order and any letter case, a repeated
 * vendor title adds a column, a stop request still finishes the rewrite, and loading the window
 * hides two tabs and fills the vendor heading lists. The helpers write rows through Win() and
 * build 201-slot header records for each case.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "iif/listmap.h"

namespace bp::test {
namespace {

using namespace gColIds;

class ListMapping : public IifTest {
 protected:
  // Writes one account row, the title into txtRepListAccnt and the heading into cboRepAccnt at
  // index i, without calling a change handler.
  void AccountRow(int i, const char* title, const char* heading) {
    Win().SetText("frmListMappings", "txtRepListAccnt", title, i);
    Win().SetText("frmListMappings", "cboRepAccnt", heading, i);
  }
  void VendorRow(int i, const char* title, const char* heading) {
    Win().SetText("frmListMappings", "txtRepListVendor", title, i);
    Win().SetText("frmListMappings", "cboRepVendor", heading, i);
    // Calls the vendor change handler the way an edit would; VendorTablesFollowTheWindow shows
    // that this empties the vendor tables so they are rebuilt from the window.
    frmListMappings_txtRepListVendor_Change(i);
  }
  // Fills the first slots with the titles and leaves the rest of the 201 slots empty, the size the
  // rewrite works on.
  Record Header(std::initializer_list<const char*> titles) {
    Record r(201);
    size_t i = 0;
    for (const char* t : titles) r[i++] = t;
    return r;
  }
};

TEST_F(ListMapping, AccountTitlesInAnyRowOrder) {
  // Each permutation puts each title in each of rows 0 to 2 once, so matching cannot depend on row
  // position.
  struct Order { int name, type, balance; } orders[] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}};
  for (const auto& o : orders) {
    AccountRow(o.name, "Account Name", "NAME");
    // The row says "type" and the header says "Type": the match ignores case.
    AccountRow(o.type, "type", "ACCNTTYPE");
    AccountRow(o.balance, "Balance", "OBAMOUNT");
    // "Unmapped" has no row and must survive unchanged, as must the empty fifth title.
    Record r = Header({"Account Name", "Type", "Balance", "Unmapped", ""});
    EXPECT_TRUE(ReplaceListHeader("A", r));
    EXPECT_EQ(r[0], "NAME");
    EXPECT_EQ(r[1], "ACCNTTYPE");
    EXPECT_EQ(r[2], "OBAMOUNT");
    EXPECT_EQ(r[3], "Unmapped");
    EXPECT_EQ(r[4], "");
  }
  AccountRow(5, "Notes", "");  // a row without a heading leaves the title
  Record r = Header({"Notes"});
  ReplaceListHeader("A", r);
  EXPECT_EQ(r[0], "Notes");
}

TEST_F(ListMapping, AccountTypeWords) {
  Win().SetText("frmListMappings", "txtRepListAccntType", "Checking", 0);
  Win().SetText("frmListMappings", "cboRepAccntType", "BANK", 0);
  // "checking" finds the "Checking" row despite case, "Savings" has no row, empty stays empty, and
  // list type "V" does not consult the account-type rows.
  struct Case { const char* type; const char* in; const char* out; } cases[] = {
      {"A", "checking", "BANK"}, {"A", "Savings", "Savings"}, {"A", "", ""}, {"V", "Checking", "Checking"},
  };
  for (const auto& c : cases) {
    std::string v = c.in;
    // The call reports true whether or not a value was replaced.
    EXPECT_TRUE(ReplaceListData(c.type, v));
    EXPECT_EQ(v, c.out) << c.in;
  }
}

TEST_F(ListMapping, RepeatedVendorTitleFeedsANewColumn) {
  VendorRow(0, "Supplier", "NAME");
  VendorRow(3, "Address", "ADDR1");
  VendorRow(4, "address", "ADDR2");
  gRecFields = Header({"Supplier", "Phone", "", "Address"});
  EXPECT_TRUE(ReplaceListHeader("V", gRecFields));
  EXPECT_EQ(gRecFields[0], "NAME");
  EXPECT_EQ(gRecFields[3], "ADDR1");
  // Column 2 is empty in the header, so the extra heading is not put there.
  EXPECT_EQ(gRecFields[2], "");       // an empty middle column keeps its own data
  // Index 4 is the first slot after the last title (index 3).
  EXPECT_EQ(gRecFields[4], "ADDR2");  // the extra heading: a new column
  // The header is then mapped; ADDR2 reads the Address column's value.
  gRecFields[0] = "!VEND";
  gRecFields[1] = "PHONE1";
  // 201 heading ids, each starting at column 0.
  ColMap map(201, 0);
  DoCommonDefHdr(map, gRecFields, 200);
  EXPECT_EQ(map[ADDR1], 3);
  // ADDR2 points at column 3, not at column 4 where its heading was written, so both headings read
  // the same Address value.
  EXPECT_EQ(map[ADDR2], 3);
  // Four tab-separated fields; "12 High St" sits in column 3.
  Feed("VEND\t555\t\t12 High St");
  EXPECT_EQ(Fld(ADDR2), "12 High St");
  EXPECT_EQ(Fld(ADDR1), "12 High St");
}

TEST_F(ListMapping, RepeatedTitleOnAnAlreadyMappedHeader) {
  VendorRow(1, "Street", "ADDR1");
  VendorRow(2, "STREET", "ADDR2");
  // The header is fed, and so mapped, before the rewrite appends the second Street heading.
  Feed("!VEND\tNAME\tStreet");
  ReplaceListHeader("V", gRecFields);
  Feed("VEND\tAcme\t1 Main St");
  EXPECT_EQ(Fld(ADDR2), "1 Main St");
  // The rewrite and the data line together leave exactly one entry in gSectionMaps.
  EXPECT_EQ(gSectionMaps.Count, 1);
}

TEST_F(ListMapping, VendorTablesFollowTheWindow) {
  VendorRow(0, "Supplier", "NAME");
  Record r = Header({"Supplier"});
  ReplaceListHeader("V", r);
  // The tables hold titles upper-cased, so "Supplier" is stored as "SUPPLIER".
  EXPECT_EQ(gRepVendor.Titles[0], "SUPPLIER");
  VendorRow(0, "Vendor", "NAME");  // a change empties the tables
  EXPECT_EQ(gRepVendor.Titles.size(), 1u);
  r = Header({"Vendor"});
  ReplaceListHeader("V", r);
  EXPECT_EQ(r[0], "NAME");
  // Clear All blanks both the title box and the heading combo of row 0.
  frmListMappings_cmdClearAll_Click();
  EXPECT_EQ(Win().Text("frmListMappings", "txtRepListVendor", 0), "");
  EXPECT_EQ(Win().Text("frmListMappings", "cboRepVendor", 0), "");
}

TEST_F(ListMapping, StopDuringARewrite) {
  AccountRow(0, "A", "NAME");
  // The hook runs whenever the window processes events during the rewrite, so the stop arrives
  // mid-call.
  Win().onEvents = [](DesignWindow&) { gStopRequested = true; };
  Record r = Header({"A", "B"});
  EXPECT_FALSE(ReplaceListHeader("A", r));
  EXPECT_EQ(r[0], "NAME");  // every column still looked up
  // The stop is answered as 2 and the flag is reset once handled.
  EXPECT_EQ(gMsgAnswer, 2);
  EXPECT_FALSE(gStopRequested);
}

TEST_F(ListMapping, WindowLoadHidesInternalTabsAndFillsVendorHeadings) {
  // Four tabs and two vendor combos: one with a chosen "ADDR1" value, one holding a stale "OLD"
  // item that loading must replace.
  static const FormSpec kSpec{
      .name = "frmListMappings",
      .controls = {
          {.name = "SSTab1", .kind = ControlKind::TabControl,
           .items = {"Chart Of Accnts", "Tab Customer", "Vendor", "Tab Item"}},
          {.name = "cboRepVendor", .kind = ControlKind::ComboBox, .index = 0, .value = "ADDR1"},
          {.name = "cboRepVendor", .kind = ControlKind::ComboBox, .index = 1, .items = {"OLD"}},
      }};
  Form frm(kSpec);
  frm.Load();
  frmListMappings_Form_Load(frm);
  TabControl& tabs = frm.Tab("SSTab1");
  EXPECT_TRUE(tabs.TabVisible(0));
  EXPECT_FALSE(tabs.TabVisible(1));
  EXPECT_TRUE(tabs.TabVisible(2));
  EXPECT_FALSE(tabs.TabVisible(3));
  for (int i = 0; i < 2; ++i) {
    ComboBox& box = frm.ComboArr("cboRepVendor")[i];
    // ASSERT stops before List() indexes a combo that was not filled; 36 entries run from an empty
    // first entry to "HIDDEN".
    ASSERT_EQ(box.ListCount(), 36);
    EXPECT_EQ(box.List(0), "");
    EXPECT_EQ(box.List(1), "NAME");
    EXPECT_EQ(box.List(34), "1099");
    EXPECT_EQ(box.List(35), "HIDDEN");
  }
  // Refilling the list keeps the value the combo already showed.
  EXPECT_EQ(frm.ComboArr("cboRepVendor")[0].Text(), "ADDR1");
  frm.Unload();
}

}  // namespace
}  // namespace bp::test
