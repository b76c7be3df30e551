// List rows through the real programs, one case per way a row could go
// astray: the action read through another section's map, a header line
// given again, an opening balance or card expiry that cannot be read, the
// item kinds' own fields, refusals and look-ups, a group left open when
// another section starts, and deletes of records that other records name.
// Each case checks what the company holds afterwards and the error log.
#include "e2e/harness.h"

namespace bp::e2e {
namespace {

// One table row per way a list row could go astray; the single test below runs them all in order.
struct Case {
  const char* what;
  const char* edition;  // "" for the desktop host
  // Settings for the main section; others maps another section's name, such as frmSettings, to its
  // own settings.
  std::map<std::string, std::string> main;
  std::map<std::string, std::map<std::string, std::string>> others;
  // Raw host requests sent through HostDo before the import, so the records the rows name already
  // exist.
  std::string seed;                 // requests sent to the company first
  std::vector<std::string> faults;  // "qbhost fault" arguments after the file
  std::vector<std::string> lines;
  // Each entry is a record name and text to look for in it; a third value of false is used where
  // the case expects the record or the text not to be there.
  std::vector<Stored> stored;
  std::vector<std::string> logged;     // error-log texts
  std::vector<std::string> notLogged;  // texts the error log must not hold
};

// Shared by the seed requests of the other-charge and discount replace cases, which both give
// their item the Sales account.
const std::string kSalesAcct = "<AccountRef><FullName>Sales</FullName></AccountRef>";

// The table is a function-local static, so it is built once, on first use, and its order fixes the
// company and file numbers.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"a RENAME row after another section's rows is read through its own section's map",
       "", {}, {},
       "<CustomerAddRq><CustomerAdd><Name>Customer</Name></CustomerAdd></CustomerAddRq>", {},
       {"!CLASS|NAME", "CLASS|Region", "!CUST|NAME|FUNCTION|NEWNAME", "CUST|Customer|RENAME|Renamed Customer"},
       {{"Renamed Customer", "<CustomerRet>"}, {"Customer", "<CustomerRet>", false}, {"Region", "<ClassRet>"}},
       {},
       {"ERROR"}},
      {"a section given again with an action column renames through the new line's map",
       "", {{"chkDoEmployees", "1"}}, {}, "", {},
       {"!EMP|NAME", "EMP|Ann Lee", "!EMP|NAME|FUNCTION|NEWNAME", "EMP|Ann Lee|RENAME|Anne Lee"},
       {{"Anne Lee", "<EmployeeRet>"}, {"Ann Lee", "<EmployeeRet>", false}},
       {},
       {"ERROR", "3100"}},
      {"a first header line of a lone section word leaves the delimiter to the next line",
       "", {}, {}, "", {},
       {"!CUST", "!CUST|NAME|PHONE1", "CUST|Alpha|555-0001", "CUST|Beta|555-0002"},
       {{"Alpha", "<Phone>555-0001</Phone>"}, {"Beta", "<Phone>555-0002</Phone>"}},
       {},
       {"Unknown Type"}},
      {"an opening balance that is no number is reported and the account added without it",
       "", {}, {}, "", {},
       {"!ACCNT|NAME|ACCNTTYPE|OBAMOUNT", "ACCNT|Petty Cash|BANK|twelve"},
       {{"Petty Cash", "<AccountType>Bank</AccountType>"}, {"Petty Cash", "<OpenBalance>", false}},
       {"WARNING\t2\tPetty Cash\tAccount Petty Cash: opening balance OBAMOUNT twelve is not a number"},
       {}},
      {"an unreadable card expiry names the record before the row's number",
       "", {}, {}, "", {},
       {"!CUST|NAME|CC|CCDATE", "CUST|Card Co|4111111111111111|someday"},
       {{"Card Co", "<CustomerRet>"}, {"Card Co", "<ExpirationMonth>", false}},
       {" for cust=Card Co, rec=1,Exp="},
       {"rec=2,Exp="}},
      {"the Online Edition imports a blank item type as a service item whatever the blank-type choice",
       "OE", {{"chkOnlineEdition", "1"}}, {{"frmSettings", {{"cboItemTypeBlank", "OTHC"}}}}, "", {},
       {"!INVITEM|NAME|INVITEMTYPE|ACCNT|PRICE", "INVITEM|Consulting||Sales|50"},
       {{"Consulting", "<ItemServiceRet>"}},
       {},
       {"QBOE only supports SERV"}},
      {"a bought-and-sold parent gets the sales price but no purchase cost; a description starts as one blank",
       "", {}, {}, "", {},
       {"!INVITEM|NAME|INVITEMTYPE|ACCNT|COGSACCNT|PRICE|COST|ISPASSEDTHRU",
        "INVITEM|Tools:Drill|SERV|Sales|Cost of Goods Sold|25|10|Y", "INVITEM|Labor|SERV|Sales||40||"},
       {{"Tools", "<SalesPrice>25"}, {"Tools", "<PurchaseCost>", false},
        {"Drill", "<PurchaseCost>10"}, {"Labor", "<Desc> </Desc><Price>40"}},
       {},
       {"ERROR"}},
      {"an other-charge replace looks up the name the host quotes and stops the import when it is missing",
       "", {}, {},
       "<ItemOtherChargeAddRq><ItemOtherChargeAdd><Name>Freight</Name><SalesOrPurchase><Price>5</Price>" + kSalesAcct +
           "</SalesOrPurchase></ItemOtherChargeAdd></ItemOtherChargeAddRq>",
       {"status ItemOtherChargeAdd 3100 1"},
       {"!INVITEM|NAME|INVITEMTYPE|ACCNT|PRICE", "INVITEM|Freight|OTHC|Sales|12", "INVITEM|Labor|SERV|Sales|40"},
       {{"Freight", "<Price>5</Price>"}, {"Labor", "<ItemServiceRet>", false}},
       {"Item Not found ItemOtherChargeAdd"},
       {"Item Table"}},
      {"a payment item's missing account is not added for it",
       "", {{"chkQBIIFSimulation", "1"}}, {}, "", {},
       {"!INVITEM|NAME|INVITEMTYPE|ACCNT", "INVITEM|Deposit|PMT|New Deposits"},
       {{"Deposit", "<ItemPaymentRet>", false}, {"New Deposits", "<AccountRet>", false}},
       {"ERROR\t\t\tStatus: Code = 3140"},
       {}},
      {"the replacing modify of a sales tax item takes its agency from PREFVEND",
       "", {}, {},
       "<VendorAddRq><VendorAdd><Name>Agency A</Name></VendorAdd></VendorAddRq>"
       "<VendorAddRq><VendorAdd><Name>Agency B</Name></VendorAdd></VendorAddRq>"
       "<ItemSalesTaxAddRq><ItemSalesTaxAdd><Name>City Tax</Name><TaxRate>1</TaxRate><TaxVendorRef><FullName>Agency A"
       "</FullName></TaxVendorRef></ItemSalesTaxAdd></ItemSalesTaxAddRq>",
       {},
       {"!INVITEM|NAME|INVITEMTYPE|PRICE|TAXVEND|PREFVEND", "INVITEM|City Tax|COMPTAX|2.5|Agency A|Agency B"},
       {{"City Tax", "<TaxRate>2.5"}, {"City Tax", "<FullName>Agency B</FullName>"}},
       {},
       {"ERROR"}},
      {"a group left open when another section starts is reported and discarded",
       "", {}, {}, "", {},
       {"!INVITEM|NAME|INVITEMTYPE|ACCNT|QNTY", "INVITEM|Labor|SERV|Sales|", "INVITEM|Kit|GRP||",
        "INVITEM|Labor|||1", "!VEND|NAME", "VEND|Late Vendor"},
       {{"Labor", "<ItemServiceRet>"}, {"Kit", "<ItemGroupRet>", false}, {"Late Vendor", "<VendorRet>"}},
       {"WARNING\t3\tKit\tItem group Kit (rec#3) has no ENDGRP row, the group is not imported"},
       {}},
      {"a discount row is sent whatever its parent's add gave",
       "", {}, {}, "", {"status ItemDiscountAdd 3180 1"},
       {"!INVITEM|NAME|INVITEMTYPE|ACCNT|PRICE", "INVITEM|Promo:Spring|DISC|Sales|10%"},
       {{"Spring", "<ItemDiscountRet>", false}},
       {"Promo\tStatus: Code = 3180", "Promo:Spring\tStatus: Code = 3140"},
       {}},
      {"a discount replace looks up the name the host quotes and stops the import when it is missing",
       "", {}, {},
       "<ItemDiscountAddRq><ItemDiscountAdd><Name>Spring</Name><DiscountRate>5</DiscountRate>" + kSalesAcct +
           "</ItemDiscountAdd></ItemDiscountAddRq>",
       {"status ItemDiscountAdd 3100 1"},
       {"!INVITEM|NAME|INVITEMTYPE|ACCNT|PRICE", "INVITEM|Spring|DISC|Sales|7", "INVITEM|Labor|SERV|Sales|40"},
       {{"Spring", "<DiscountRate>5</DiscountRate>"}, {"Labor", "<ItemServiceRet>", false}},
       {"Item Not found ItemDiscountAdd"},
       {}},
      {"an account an item uses is not deleted",
       "", {}, {},
       "<AccountAddRq><AccountAdd><Name>Parts Income</Name><AccountType>Income</AccountType></AccountAdd>"
       "</AccountAddRq><ItemNonInventoryAddRq><ItemNonInventoryAdd><Name>Bolt</Name><SalesOrPurchase><AccountRef>"
       "<FullName>Parts Income</FullName></AccountRef></SalesOrPurchase></ItemNonInventoryAdd></ItemNonInventoryAddRq>",
       {},
       {"!ACCNT|NAME|FUNCTION", "ACCNT|Parts Income|DELETE"},
       {{"Parts Income", "<AccountRet>"}, {"Bolt", "<FullName>Parts Income</FullName>"}},
       {"Entity has transactions assigned to it and can NOT be deleted "},
       {}},
      {"a vendor an item names is made inactive instead of deleted when asked",
       "", {{"chkMakeInactiveIfCantDelete", "1"}}, {},
       "<VendorAddRq><VendorAdd><Name>Supplier</Name></VendorAdd></VendorAddRq>"
       "<ItemServiceAddRq><ItemServiceAdd><Name>Repair</Name><SalesAndPurchase><IncomeAccountRef><FullName>Sales"
       "</FullName></IncomeAccountRef><ExpenseAccountRef><FullName>Cost of Goods Sold</FullName></ExpenseAccountRef>"
       "<PrefVendorRef><FullName>Supplier</FullName></PrefVendorRef></SalesAndPurchase></ItemServiceAdd>"
       "</ItemServiceAddRq>",
       {},
       {"!VEND|NAME|FUNCTION", "VEND|Supplier|DELETE"},
       {{"Supplier", "<IsActive>false</IsActive>"}, {"Repair", "<FullName>Supplier</FullName>"}},
       {"INFO\t\tEntity has transactions assigned to it and can NOT be deleted rec#=2 making inactive"},
       {}},
  };
  return cases;
}

class ListRows : public E2E {
 protected:
  // The host tool must exit with 0; the arguments are printed with the failure so that the case is
  // named.
  void Fault(const fs::path& company, const std::string& args) {
    EXPECT_EQ(Shell(Bin("qbhost") + " fault '" + company.string() + "' " + args).status, 0) << args;
  }
};

TEST_F(ListRows, EachRowReachesTheBooksAsItsSectionSays) {
  // n numbers each case's company ("Rows 1", …) and file ("rows1.iif"), so no case sees another
  // case's records.
  int n = 0;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    // Clearing the logs per case keeps the logged and notLogged checks to this case's run only.
    ClearLogs();
    const fs::path co = Company("Rows " + std::to_string(++n), true, c.edition);
    // The seed runs before the faults, so the seed's own adds (the Freight and Spring items, for
    // instance) are carried out before an answer code is set for that request type.
    if (!c.seed.empty()) HostDo(co, c.seed);
    for (const std::string& f : c.faults) Fault(co, f);
    std::map<std::string, std::string> main = c.main;
    // emplace does not overwrite a txtQBFn that the case sets itself; otherwise the Online Edition
    // run is pointed at this case's company file by its file name.
    if (c.edition == std::string("OE")) main.emplace("txtQBFn", co.filename().string());
    Settings(main, c.others);
    const std::string file = "rows" + std::to_string(n) + ".iif";
    WriteAll(In() / file, Iif(c.lines));
    // The exit status is not asserted; r.err is shown only when a logged text is missing.
    const RunResult r = Brindlepost({"/FILE=" + (In() / file).string(), "/CLOSE"});
    const std::string dump = Dump(co);
    const std::string log = ErrLogs();
    // The stored records are checked before the log, against the company as it stands after the
    // run.
    ExpectStored(dump, c.stored);
    for (const std::string& text : c.logged) EXPECT_TRUE(Has(log, text)) << text << "\n" << log << r.err;
    for (const std::string& text : c.notLogged) EXPECT_FALSE(Has(log, text)) << text << "\n" << log;
  }
}

}  // namespace
}  // namespace bp::e2e
