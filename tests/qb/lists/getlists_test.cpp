// GetLists on a stand-in company filled with the list declarations of the
// vendor kit (turned into adds) and a few lists the kit does not declare.
#include <filesystem>
#include <map>
#include <sstream>

#include "fixture.h"
#include "platform/os/os.h"
#include "qb/lists/reflists.h"
#include "runtime/state.h"

namespace bp::test {
namespace {

namespace fs = std::filesystem;

// The kit's list records as qbXML adds: accounts, service and sales-tax
// items, classes, customers and vendors.
std::string KitAdds(const fs::path& file) {
  // Maps the type code in the fifth column of ACCNT rows to a qbXML AccountType. at() throws on a
  // code not listed, so the setup stops there.
  static const std::map<std::string, std::string> kAccountTypes{
      {"BANK", "Bank"},     {"EXP", "Expense"},  {"EQUITY", "Equity"},         {"CCARD", "CreditCard"},
      {"OCLIAB", "OtherCurrentLiability"}, {"INC", "Income"}, {"NONPOSTING", "NonPosting"}};
  std::istringstream in(os::ReadTextFile(file.string()));
  std::string line, rq;
  while (std::getline(in, line)) {
    // Dropping a trailing CR makes CRLF files split the same as LF ones. Heading rows begin with
    // "!", so they match no kind below.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> f;
    std::stringstream ss(line);
    for (std::string cell; std::getline(ss, cell, '\t');) f.push_back(cell);
    if (f.size() < 2) continue;
    const std::string& name = f[1];
    // Only accounts are split at the last colon: "Repairs:Computer Repairs" becomes "Computer
    // Repairs" under parent "Repairs". Other kinds send the whole name.
    const auto colon = name.rfind(':');
    const std::string leaf = colon == std::string::npos ? name : name.substr(colon + 1);
    const std::string parent = colon == std::string::npos ? "" : name.substr(0, colon);
    if (f[0] == "ACCNT") rq += Account(leaf, kAccountTypes.at(f[4]), parent);
    if (f[0] == "CLASS") rq += Named("Class", name);
    if (f[0] == "CUST") rq += Named("Customer", name);
    if (f[0] == "VEND") rq += Named("Vendor", name);
    // Service items take their price from the thirteenth cell and post to Income Account.
    if (f[0] == "INVITEM" && f[4] == "SERV")
      rq += Named("ItemService", name,
                  "<SalesOrPurchase><Price>" + f[12] + "</Price><AccountRef><FullName>Income Account</FullName>"
                  "</AccountRef></SalesOrPurchase>");
    // The tax rate is the cell up to its first %, so "7.5%" sends "7.5".
    if (f[0] == "INVITEM" && f[4] == "COMPTAX")
      rq += Named("ItemSalesTax", name, "<TaxRate>" + f[12].substr(0, f[12].find('%')) + "</TaxRate>");
  }
  return rq;
}

class GetListsTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    const fs::path kit =
        SharedDir() / "samples/vendor-kit/Import_First_-_List_Declarations_Not_Version_Specific.iif";
    // Without the kit file the test fails in CI and is skipped elsewhere.
    if (!fs::exists(kit)) {
      if (InCI()) FAIL() << "shared samples missing";
      GTEST_SKIP() << "shared samples not available";
    }
    OpenCompany();
    Fill(KitAdds(kit));
    // Kinds and lists the kit does not declare.
    Fill(Named("ItemInventory", "Widget",
               "<IncomeAccountRef><FullName>Income Account</FullName></IncomeAccountRef><COGSAccountRef><FullName>"
               "Cost of Goods Sold</FullName></COGSAccountRef><AssetAccountRef><FullName>Inventory Asset</FullName>"
               "</AssetAccountRef>") +
         Named("ItemDiscount", "Promo", "<DiscountRate>5</DiscountRate><AccountRef><FullName>Income Account"
                                        "</FullName></AccountRef>") +
         Named("ItemFixedAsset", "Truck", "<AcquiredAs>New</AcquiredAs><PurchaseDesc>Truck</PurchaseDesc><PurchaseDate>2020-01-01</PurchaseDate>"
                                          "<AssetAccountRef><FullName>Inventory Asset</FullName></AssetAccountRef>") +
         Named("ItemSalesTax", "Exempt", "<TaxRate>0</TaxRate>") +
         Named("ItemGroup", "Kit", "<ItemGroupLine><ItemRef><FullName>Widget</FullName></ItemRef></ItemGroupLine>") +
         Named("StandardTerms", "Net 30", "<StdDueDays>30</StdDueDays>") + Named("PaymentMethod", "Cash") +
         Named("PaymentMethod", "Check") + Named("ShipMethod", "Mule") +
         Named("PriceLevel", "Wholesale", "<PriceLevelFixedPercentage>-10</PriceLevelFixedPercentage>"));
    // Sales reps and customer types have no add request, so they are written straight into the
    // company file.
    Seed("SalesRep", "JS", "<Initial>JS</Initial>");
    Seed("CustomerType", "Retail", "<Name>Retail</Name><FullName>Retail</FullName>");
  }
  std::vector<std::string> Items(const ComboBox& c) const {
    std::vector<std::string> out;
    for (int i = 0; i < c.ListCount(); ++i) out.push_back(c.List(i));
    return out;
  }
  // Returns the type code of a loaded item, or -99 when the full name was not kept. The tests use
  // -99 to see that fixed assets are left out.
  int ItemCode(const std::string& fullName) const {
    for (int i = 0; i < gItems.Count; ++i)
      if (gItems.FullName[static_cast<std::size_t>(i)] == fullName) return gItems.TypeCode[static_cast<std::size_t>(i)];
    return -99;
  }
};

TEST_F(GetListsTest, LoadsEveryListAndFillsTheCombos) {
  // Clearing the bypass makes GetLists query every item, not only the sales-tax ones.
  frmSettingsBase().Check("chkBypassItemQuery").SetValue(0);
  ASSERT_TRUE(GetLists());

  // Items of every kind with their codes; fixed assets are not kept, and
  // name-only kinds use their name as full name.
  EXPECT_EQ(ItemCode("Sales Item"), itemkind::Service);
  EXPECT_EQ(ItemCode("Widget"), itemkind::Inventory);
  EXPECT_EQ(ItemCode("Promo"), itemkind::Discount);
  EXPECT_EQ(ItemCode("Sales Tax"), itemkind::SalesTax);
  EXPECT_EQ(ItemCode("Kit"), itemkind::Group);
  EXPECT_EQ(ItemCode("Truck"), -99);

  // Accounts with their types, and the receivable, payable and bank lists.
  auto typeOf = [](const std::string& full) {
    for (int i = 0; i < gAccounts.Count; ++i)
      if (gAccounts.FullNames[static_cast<std::size_t>(i)] == full) return gAccounts.Types[static_cast<std::size_t>(i)];
    return -99;
  };
  EXPECT_EQ(typeOf("Checking"), 2);
  EXPECT_EQ(typeOf("Credit Card"), 4);
  EXPECT_EQ(typeOf("Repairs:Computer Repairs"), 6);
  EXPECT_EQ(typeOf("Income Account"), 8);
  // Only the first BankCount entries of BankNames are live, so the slice stops there.
  const auto bank = std::vector<std::string>(gAccounts.BankNames.begin(), gAccounts.BankNames.begin() + gAccounts.BankCount);
  EXPECT_EQ(bank, (std::vector<std::string>{"Checking", "Savings"}));
  EXPECT_EQ(gAccounts.ARCount, 1);
  EXPECT_EQ(gAccounts.APCount, 1);
  EXPECT_EQ(Items(frmMain().Combo("cboRPAccntAR")), (std::vector<std::string>{"", "Accounts Receivable"}));
  // Element 2 of the cboAccntIfBlank array holds a blank entry plus one per account. Each entry
  // pads the name and adds the type, for example "Checking      -Bank".
  const std::vector<std::string> blank = Items(frmSettings().ComboArr("cboAccntIfBlank")[2]);
  ASSERT_EQ(static_cast<int>(blank.size()), gAccounts.Count + 1);
  EXPECT_NE(std::find(blank.begin(), blank.end(), "Checking      -Bank"), blank.end());

  // Sales-tax items, the zero-tax combo with its first entry selected.
  EXPECT_EQ(gSalesTaxItems.Count, 3);  // State Tax (the company's own), Sales Tax, Exempt
  EXPECT_EQ(Items(frmMain().Combo("cboZeroTaxItem")), (std::vector<std::string>{"Exempt"}));
  EXPECT_EQ(frmMain().Combo("cboZeroTaxItem").Text(), "Exempt");
  EXPECT_EQ(Items(frmMain().Combo("cboItemTaxSub")).size(), 4u);

  EXPECT_EQ(gTerms.Count, 1);
  EXPECT_EQ(gTerms.Names[0], "Net 30");
  EXPECT_EQ(gSalesReps.Count, 1);
  EXPECT_EQ(gSalesReps.Initials[0], "JS");
  EXPECT_EQ(gShipMethods.Names[0], "Mule");
  // The payment method and customer type combos start with an empty entry before the loaded names.
  EXPECT_EQ(Items(frmMain().Combo("cboPaymentMethod")), (std::vector<std::string>{"", "Cash", "Check"}));
  EXPECT_EQ(Items(frmSettings().Combo("cboOverrideCustomerType")), (std::vector<std::string>{"", "Retail"}));
  EXPECT_EQ(Items(frmSettings().Combo("cboCurrency")), (std::vector<std::string>{""}));

  // Classes and price levels are loaded by their own callers.
  ASSERT_TRUE(ClassQuerySub(""));
  EXPECT_EQ(gClasses.Coll.size(), 2u);
  ASSERT_TRUE(PriceLevelQuerySubIIF("", ""));
  EXPECT_EQ(gPriceLevels.Count, 1);
  EXPECT_EQ(gPriceLevels.Name[0], "Wholesale");

  // A second load gives the same lists, and no combo holds an entry twice.
  const int accounts = gAccounts.Count, items = gItems.Count;
  ASSERT_TRUE(GetLists());
  EXPECT_EQ(gAccounts.Count, accounts);
  EXPECT_EQ(gItems.Count, items);
  EXPECT_EQ(Items(frmSettings().Combo("cboOverrideCustomerType")), (std::vector<std::string>{"", "Retail"}));
  EXPECT_EQ(Items(frmMain().Combo("cboZeroTaxItem")), (std::vector<std::string>{"Exempt"}));
}

TEST_F(GetListsTest, BypassLeavesTheItemListEmptyButLoadsSalesTaxItems) {
  // The check box is set in the form's design, so bypass is on by default.
  ASSERT_TRUE(frmSettingsBase().Check("chkBypassItemQuery").Checked());  // the design value
  ASSERT_TRUE(GetLists());
  EXPECT_EQ(gItems.Count, 0);
  // With no items loaded, the item arrays still keep their upper bound of 2000.
  EXPECT_EQ(gItems.UBound(), 2000);
  EXPECT_EQ(gSalesTaxItems.Count, 3);
  EXPECT_EQ(Items(frmMain().Combo("cboZeroTaxItem")), (std::vector<std::string>{"Exempt"}));
}

TEST_F(GetListsTest, CompaniesBatchLeavesEveryListAsTheCompanyOpenLoadedIt) {
  // Counts set beforehand show that, with gCompaniesRun set, GetLists returns false without
  // emptying the lists.
  gSalesTaxItems.Count = 5;
  gTerms.Count = 7;
  gCompaniesRun = true;
  EXPECT_FALSE(GetLists());
  EXPECT_EQ(gSalesTaxItems.Count, 5);  // nothing emptied and left empty
  EXPECT_EQ(gTerms.Count, 7);
}

using EmptyCompanyTest = ListsTest;

TEST_F(EmptyCompanyTest, EmptyListsLoadWithoutAnyDialog) {
  OpenCompany();
  // A company with nothing added must load without any dialog and leave the payment methods empty.
  GetLists();
  EXPECT_TRUE(dialogs_->Messages().empty());
  EXPECT_TRUE(gPayMethods.Coll.empty());
}

}  // namespace
}  // namespace bp::test
