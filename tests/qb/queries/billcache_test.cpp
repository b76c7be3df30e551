// The bill and vendor-credit look-up tables: the builds' files from a
// stand-in company, and the look-ups (bound on the main window) on tables
// filled by hand.
#include <algorithm>

#include "fixture.h"
#include "platform/os/os.h"
#include "qb/queries/billcache.h"
#include "forms/methods.h"

namespace bp::test {
namespace {

class BillCacheTest : public QueriesTest {};

// Two bills, one without a reference, and one vendor credit; the ids come back in the order
// filled.
TEST_F(BillCacheTest, BuildsWriteBothFilesAndLeaveTheTablesEmpty) {
  const std::vector<std::string> ids = TxnIDs(Fill(Purchase("Bill", "Vend A", "B1", "40.50") +
                                                   Purchase("Bill", "Vend B", "", "15.00") +
                                                   Purchase("VendorCredit", "Vend A", "C1", "7.00")));
  BuildBillsTxnCache();
  const std::string bills = os::ReadFileBytes(gDataFolder + "BillsTxn.Dat");
  // The header is six tab-separated names plus CRLF: 5+4+5+4+6+3 letters, 5 tabs and 2 line-end
  // bytes make 34.
  EXPECT_EQ(bills.substr(0, 34), "RefNo\tDate\tTxnID\tName\tListID\tAmt\r\n");
  EXPECT_TRUE(Has(bills, "B1\t3/1/2024\t" + ids[0] + "\tVend A\t"));
  // The amount 40.50 is written without its trailing zero.
  EXPECT_TRUE(Has(bills, "\t40.5\r\n"));
  EXPECT_TRUE(Has(bills, "\r\n\t3/1/2024\t" + ids[1] + "\tVend B\t"));  // no reference: empty first field
  const std::string credits = os::ReadFileBytes(gDataFolder + "VendorCreditsTxn.Dat");
  EXPECT_TRUE(Has(credits, "C1\t3/1/2024\t" + ids[2] + "\tVend A\t"));
  EXPECT_TRUE(Has(credits, "\t7\r\n"));
  // The status text is compared exactly as produced, spelling included.
  EXPECT_EQ(Status(), "Bills Txn created recors =2, Vendor Credits=1");
  // A build only writes the two files; the in-memory tables stay empty.
  EXPECT_EQ(gBillCache.Count, 0);
  EXPECT_EQ(gVendCreditCache.Count, 0);
}

TEST_F(BillCacheTest, LookUpsThroughTheMainWindow) {
  ConnectTransQueries();
  std::vector<std::string> out;
  // On an empty table the look-up fails and still leaves four empty strings in out.
  EXPECT_FALSE(frmMainMethods().GetBillTxnID("Vend A", "B1", out, ""));
  EXPECT_EQ(out, std::vector<std::string>(4, ""));

  gBillCache.Reset();
  // Name and reference match without regard to case: rows T-1 and T-3 match, while B2 (other
  // reference) and Vend B (other name) do not.
  gBillCache.Add("b1", "3/1/2024", "T-1", "VEND A", "V-1", "40");
  gBillCache.Add("B2", "3/1/2024", "T-2", "Vend A", "V-1", "40");
  gBillCache.Add("B1", "3/2/2024", "T-3", "vend a", "V-1", "10");
  gBillCache.Add("B1", "3/2/2024", "T-4", "Vend B", "V-2", "10");
  EXPECT_TRUE(frmMainMethods().GetBillTxnID("Vend A", "B1", out, ""));
  // Matches come in table order, followed by one empty string.
  EXPECT_EQ(out, (std::vector<std::string>{"T-1", "T-3", ""}));
  EXPECT_EQ(gBillCache.HitCount, 2);

  // Far more rows than a 16-bit row number holds.
  gVendCreditCache.Reset();
  for (int i = 0; i < 40000; ++i) gVendCreditCache.Add("C" + std::to_string(i), "", "X" + std::to_string(i), "V", "", "1");
  // The last row, index 39999, is found with a lower-case name and reference.
  EXPECT_TRUE(frmMainMethods().GetVendorCreditTxnID("v", "c39999", out, ""));
  EXPECT_EQ(out, (std::vector<std::string>{"X39999", ""}));
}

TEST_F(BillCacheTest, ANameWithATabOrALineBreakIsLeftOutOfTheFiles) {
  // Two vendors whose names hold a TAB or a line break, each with one transaction, and one
  // ordinary bill.
  Fill(Named("Vendor", "Tab\tVend") + Named("Vendor", "Line\nVend") + Purchase("Bill", "Tab\tVend", "B9") +
       Purchase("VendorCredit", "Line\nVend", "C9") + Purchase("Bill", "Vend A", "B1"));
  BuildBillsTxnCache();
  std::vector<std::string> shown;
  for (const auto& m : dialogs_->Messages())
    if (Has(m.title, "WARNING")) shown.push_back(m.text.substr(0, m.text.find("\r\nHit")));
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "Transaction B9 of Tab\tVend is left out of the look-up file: a TAB or line break in its name "
                       "or reference",
                       "Transaction C9 of Line\nVend is left out of the look-up file: a TAB or line break in its name "
                       "or reference"}));
  const std::string bills = os::ReadFileBytes(gDataFolder + "BillsTxn.Dat");
  EXPECT_EQ(std::count(bills.begin(), bills.end(), '\n'), 2);  // the header and B1
  EXPECT_TRUE(Has(bills, "\r\nB1\t"));
  // Five tabs in the header and five in the B1 row, since each line has six fields.
  EXPECT_EQ(std::count(bills.begin(), bills.end(), '\t'), 10);
  const std::string credits = os::ReadFileBytes(gDataFolder + "VendorCreditsTxn.Dat");
  EXPECT_EQ(std::count(credits.begin(), credits.end(), '\n'), 1);  // the header only
}

}  // namespace
}  // namespace bp::test
