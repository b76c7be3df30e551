// Setting a company up: sales reps, customer, vendor and job types, other
// names and templates; the company switches (sales tax, file mode, sample
// company) and armed statuses with a chosen severity.
#include <algorithm>
#include <sstream>

#include "fixture.h"

namespace bp::qbhost::test {
namespace {

// Adds nothing to HostTest; the tests below use its store_, Send, SendOne and dump helpers as they
// stand.
class Setup : public HostTest {};

TEST_F(Setup, RepsTypesOtherNamesAndTemplatesCanBeNamedByAnInvoice) {
  // Each record is added before the one that refers to it: the rep needs employee Sam Reed, Web
  // needs Retail, the job Roof needs Bob, and the customer needs the rep and type.
  const auto rs = Send(
      "<EmployeeAddRq><EmployeeAdd><FirstName>Sam</FirstName><LastName>Reed</LastName></EmployeeAdd></EmployeeAddRq>"
      "<SalesRepAddRq><SalesRepAdd><Initial>SR</Initial><SalesRepEntityRef><FullName>Sam Reed</FullName>"
      "</SalesRepEntityRef></SalesRepAdd></SalesRepAddRq>"
      "<CustomerTypeAddRq><CustomerTypeAdd><Name>Retail</Name></CustomerTypeAdd></CustomerTypeAddRq>"
      "<CustomerTypeAddRq><CustomerTypeAdd><Name>Web</Name><ParentRef><FullName>Retail</FullName></ParentRef>"
      "</CustomerTypeAdd></CustomerTypeAddRq>"
      "<VendorTypeAddRq><VendorTypeAdd><Name>Wholesale</Name></VendorTypeAdd></VendorTypeAddRq>"
      "<JobTypeAddRq><JobTypeAdd><Name>Repair</Name></JobTypeAdd></JobTypeAddRq>"
      "<OtherNameAddRq><OtherNameAdd><Name>Landlord</Name></OtherNameAdd></OtherNameAddRq>"
      "<CustomerAddRq><CustomerAdd><Name>Bob</Name><CustomerTypeRef><FullName>Retail:Web</FullName>"
      "</CustomerTypeRef><SalesRepRef><FullName>SR</FullName></SalesRepRef></CustomerAdd></CustomerAddRq>"
      "<CustomerAddRq><CustomerAdd><Name>Roof</Name><ParentRef><FullName>Bob</FullName></ParentRef>"
      "<JobTypeRef><FullName>Repair</FullName></JobTypeRef></CustomerAdd></CustomerAddRq>"
      "<VendorAddRq><VendorAdd><Name>Mill</Name><VendorTypeRef><FullName>Wholesale</FullName></VendorTypeRef>"
      "</VendorAdd></VendorAddRq>" +
      ServiceItemAdd("Labor", "Tax"));
  // Every answer must be status 0; ASSERT stops at the first failure and names that request.
  for (const auto& r : rs) ASSERT_EQ(Code(r), 0) << r.name << ": " << Message(r);
  // Answers come back in request order, so rs[1] is the SalesRepAdd answer after the EmployeeAdd
  // at rs[0].
  EXPECT_EQ(RetText(rs[1], "Initial"), "SR");
  EXPECT_EQ(rs[1].children.front().Find("SalesRepEntityRef")->ChildText("FullName"), "Sam Reed");
  // rs[3] is the Web type: its full name joins the parent with a colon, and Sublevel 1 is its
  // depth under Retail.
  EXPECT_EQ(RetText(rs[3], "FullName"), "Retail:Web");
  EXPECT_EQ(RetText(rs[3], "Sublevel"), "1");

  // The invoice goes to the job Bob:Roof and names the template by its full name and the rep by
  // initial.
  const xml::Element inv = SendOne(
      "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Bob:Roof</FullName></CustomerRef><TemplateRef><FullName>"
      "Intuit Product Invoice</FullName></TemplateRef><SalesRepRef><FullName>SR</FullName></SalesRepRef>"
      "<InvoiceLineAdd><ItemRef><FullName>Labor</FullName></ItemRef><Amount>10</Amount></InvoiceLineAdd>"
      "</InvoiceAdd></InvoiceAddRq>");
  ASSERT_EQ(Code(inv), 0) << Message(inv);
  EXPECT_EQ(inv.children.front().Find("TemplateRef")->ChildText("FullName"), "Intuit Product Invoice");
  // The check's payee is the other name Landlord, so other names resolve as payees.
  const xml::Element chk = SendOne(
      "<CheckAddRq><CheckAdd><AccountRef><FullName>Checking</FullName></AccountRef><PayeeEntityRef><FullName>"
      "Landlord</FullName></PayeeEntityRef><ExpenseLineAdd><AccountRef><FullName>Cost of Goods Sold</FullName>"
      "</AccountRef><Amount>5</Amount></ExpenseLineAdd></CheckAdd></CheckAddRq>");
  EXPECT_EQ(Code(chk), 0) << Message(chk);

  // What the company holds afterwards, through the dump.
  const std::string dump = Dump();
  // A PurchaseOrder template shows although none was added; it is one of the defaults the next
  // test lists.
  for (const char* held : {"<SalesRepRet>", "<CustomerTypeRet>", "<VendorTypeRet>", "<JobTypeRet>", "<OtherNameRet>",
                           "<FullName>Retail:Web</FullName>", "<TemplateType>PurchaseOrder</TemplateType>"}) {
    EXPECT_NE(dump.find(held), std::string::npos) << held;
  }
  // A reference to a rep or a type that does not exist is still refused.
  const xml::Element bad = SendOne(CustomerAdd("Cy", "<SalesRepRef><FullName>ZZ</FullName></SalesRepRef>"));
  // An unknown rep initial answers 3140, and the message quotes the rep it could not find.
  EXPECT_EQ(Code(bad), 3140);
  EXPECT_NE(Message(bad).find("Sales Rep \"ZZ\""), std::string::npos) << Message(bad);
  // A second rep with the same initial SR answers 3100, the name-in-use code.
  EXPECT_EQ(Code(SendOne("<SalesRepAddRq><SalesRepAdd><Initial>SR</Initial><SalesRepEntityRef><FullName>Sam Reed"
                         "</FullName></SalesRepEntityRef></SalesRepAdd></SalesRepAddRq>")),
            3100);
}

TEST_F(Setup, ANewCompanyHasTheDefaultTemplateOfEachForm) {
  const xml::Element rs = SendOne("<TemplateQueryRq/>");
  ASSERT_EQ(Code(rs), 0) << last_;
  std::vector<std::string> types;
  // The template types are gathered and sorted, so the answer's order is not part of what is
  // checked.
  for (const auto& t : rs.children) types.emplace_back(t.ChildText("TemplateType"));
  std::sort(types.begin(), types.end());
  EXPECT_EQ(types, (std::vector<std::string>{"CreditMemo", "Estimate", "Invoice", "PurchaseOrder", "SalesOrder",
                                             "SalesReceipt"}));
  for (std::string_view list : {"SalesRep", "CustomerType", "VendorType", "JobType", "OtherName"}) {
    // Status 1 rather than 0 is how a query with no records answers.
    EXPECT_EQ(Code(SendOne("<" + std::string(list) + "QueryRq/>")), 1) << list;  // empty in a new company
  }
}

// Overrides Edition to "OE", so the company is created in the online edition.
class OnlineSetup : public HostTest {
  std::string Edition() const override { return "OE"; }
};

TEST_F(OnlineSetup, TheOnlineEditionHasNoTemplateQuery) {
  // The online edition tops out at version 6.0, so requests are sent at that version;
  // TemplateQueryRq then answers 438.
  version_ = "6.0";
  EXPECT_EQ(Code(SendOne("<TemplateQueryRq/>")), 438);
}

TEST_F(Setup, SalesTaxSwitchedOffLeavesThePreferencesWithoutTaxAndChargesNone) {
  EXPECT_NE(SendOne("<PreferencesQueryRq/>").children.front().Find("SalesTaxPreferences"), nullptr);
  // The option is written through store_ between requests, and the next request already sees it.
  SetCompanyOption(*store_, "sales-tax", "off");
  const xml::Element prefs = SendOne("<PreferencesQueryRq/>");
  ASSERT_EQ(Code(prefs), 0);
  EXPECT_EQ(prefs.children.front().Find("SalesTaxPreferences"), nullptr);
  // Labor carries tax code "Tax", so a 0.00 tax total comes from the switch alone: 100 charged,
  // 100.00 remaining.
  Send(CustomerAdd("Bob") + ServiceItemAdd("Labor", "Tax"));
  const xml::Element inv = SendOne(InvoiceAdd("Bob", "1", "2024-01-02", {{"Labor", "100"}}));
  EXPECT_EQ(RetText(inv, "SalesTaxTotal"), "0.00");
  EXPECT_EQ(RetText(inv, "BalanceRemaining"), "100.00");
  // Switching back restores the element, showing the option is read on every request.
  SetCompanyOption(*store_, "sales-tax", "on");
  EXPECT_NE(SendOne("<PreferencesQueryRq/>").children.front().Find("SalesTaxPreferences"), nullptr);
}

TEST_F(Setup, FileModeAndSampleCompanyAreWhatTheHostReports) {
  EXPECT_EQ(RetText(SendOne("<HostQueryRq/>"), "QBFileMode"), "SingleUser");
  EXPECT_EQ(RetText(SendOne("<CompanyQueryRq/>"), "IsSampleCompany"), "false");
  SetCompanyOption(*store_, "file-mode", "multi");
  SetCompanyOption(*store_, "sample", "on");
  EXPECT_EQ(RetText(SendOne("<HostQueryRq/>"), "QBFileMode"), "MultiUser");
  EXPECT_EQ(RetText(SendOne("<CompanyQueryRq/>"), "IsSampleCompany"), "true");
  // Both an unknown value for a known option and an unknown option throw std::invalid_argument.
  EXPECT_THROW(SetCompanyOption(*store_, "file-mode", "shared"), std::invalid_argument);
  EXPECT_THROW(SetCompanyOption(*store_, "colour", "on"), std::invalid_argument);
}

TEST_F(Setup, MultiUserModeRefusesAnInventoryAdjustmentAndMovesNothing) {
  // The new item Nut starts with 0 on hand, which the refused adjustment must leave as it is.
  Send("<ItemInventoryAddRq><ItemInventoryAdd><Name>Nut</Name><IncomeAccountRef><FullName>Sales</FullName>"
       "</IncomeAccountRef><COGSAccountRef><FullName>Cost of Goods Sold</FullName></COGSAccountRef><AssetAccountRef>"
       "<FullName>Inventory Asset</FullName></AssetAccountRef></ItemInventoryAdd></ItemInventoryAddRq>");
  const std::string adjust =
      "<InventoryAdjustmentAddRq><InventoryAdjustmentAdd><AccountRef><FullName>Inventory Adjustments</FullName>"
      "</AccountRef><InventoryAdjustmentLineAdd><ItemRef><FullName>Nut</FullName></ItemRef><QuantityAdjustment>"
      "<QuantityDifference>4</QuantityDifference></QuantityAdjustment></InventoryAdjustmentLineAdd>"
      "</InventoryAdjustmentAdd></InventoryAdjustmentAddRq>";
  SetCompanyOption(*store_, "file-mode", "multi");
  const xml::Element refused = SendOne(adjust);
  EXPECT_EQ(Code(refused), 3180);
  EXPECT_NE(Message(refused).find("single-user mode"), std::string::npos) << Message(refused);
  // Neither an adjustment record nor a new quantity is written when the request is refused.
  EXPECT_EQ(DumpCompany(*store_, "InventoryAdjustment").find("<InventoryAdjustmentRet>"), std::string::npos);
  EXPECT_NE(DumpCompany(*store_, "ItemInventory").find("<QuantityOnHand>0</QuantityOnHand>"), std::string::npos);
  SetCompanyOption(*store_, "file-mode", "single");
  // Back in single-user mode the same request goes through and on-hand moves from 0 to 4.
  EXPECT_EQ(Code(SendOne(adjust)), 0);
  EXPECT_NE(DumpCompany(*store_, "ItemInventory").find("<QuantityOnHand>4</QuantityOnHand>"), std::string::npos);
}

TEST_F(Setup, AnArmedStatusAnswersWithTheChosenSeverity) {
  struct Case {
    // The status code armed for the next CustomerAdd.
    int code;
    const char* severity;  // "" for the code's own
    // The severity the answer is expected to carry.
    const char* answered;
    bool stored;           // a request marked Warn or Info is carried out
  };
  // 530 appears twice: with its own severity it is Warn and stored, forced to Error it is refused,
  // so whether a request is carried out follows the answered severity.
  const Case cases[] = {
      {3175, "", "Error", false}, {530, "", "Warn", true},  {3180, "Warn", "Warn", true},
      {9001, "Info", "Info", true}, {530, "Error", "Error", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each fault is armed with a count of 1, so only this iteration's CustomerAdd hits it.
    store_->ArmFault("status", "CustomerAdd", c.code, 1, c.severity);
    // A fresh name per case (C1, C2, ...) keeps an earlier stored customer from matching the dump
    // search and avoids a name-in-use refusal.
    const std::string name = "C" + std::to_string(++n);
    const xml::Element rs = SendOne(CustomerAdd(name));
    EXPECT_EQ(Code(rs), c.code);
    EXPECT_EQ(Severity(rs), c.answered) << c.code << " " << c.severity;
    EXPECT_EQ(DumpCompany(*store_, "Customer").find("<Name>" + name + "</Name>") != std::string::npos, c.stored)
        << c.code << " " << c.severity;
  }
}

TEST(SetupConsole, SwitchesAtNewAndThroughSetAndSeverityThroughFault) {
  bp::test::TempHome home;
  const std::string co = (home.Root() / "co.qbw").string();
  // Runs the console with empty input and throws away its output; only the exit code is checked.
  const auto run = [](std::vector<std::string> args) {
    std::istringstream in;
    std::ostringstream out, err;
    return RunConsole(args, in, out, err);
  };
  // "new" takes dashed switches with on/off values; the profile keeps them under underscored keys
  // as "false", "MultiUser" and "true".
  ASSERT_EQ(run({"new", co, "--sales-tax", "off", "--file-mode", "multi", "--sample", "on"}), kExitOk);
  {
    Store store = Store::Open(co);
    EXPECT_EQ(store.Profile("sales_tax"), "false");
    EXPECT_EQ(store.Profile("file_mode"), "MultiUser");
    EXPECT_EQ(store.Profile("sample"), "true");
  }
  ASSERT_EQ(run({"set", co, "file-mode", "single"}), kExitOk);
  // Arguments after the request name: status code, count 2, then severity Warn.
  ASSERT_EQ(run({"fault", co, "status", "InvoiceAdd", "3180", "2", "Warn"}), kExitOk);
  // With the count left out the code is followed directly by the severity, and the fault is stored
  // with remaining 1.
  ASSERT_EQ(run({"fault", co, "status", "BillAdd", "500", "Error"}), kExitOk);
  {
    Store store = Store::Open(co);
    EXPECT_EQ(store.Profile("file_mode"), "SingleUser");
    // Faults come back in the order they were armed.
    const auto faults = store.Faults();
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].kind, "status");
    EXPECT_EQ(faults[0].severity, "Warn");
    EXPECT_EQ(faults[0].remaining, 2);
    EXPECT_EQ(faults[1].severity, "Error");
    EXPECT_EQ(faults[1].remaining, 1);
  }
  const std::string other = (home.Root() / "other.qbw").string();
  // Refused in turn: a value that is not on/off, a missing value, an unknown option, "yes" for
  // sample, and a severity that is not one of the host words.
  const std::vector<std::vector<std::string>> bad = {
      {"new", other, "--sales-tax", "maybe"},
      {"set", co, "sales-tax"},
      {"set", co, "colour", "red"},
      {"set", co, "sample", "yes"},
      {"fault", co, "status", "InvoiceAdd", "3180", "1", "Fatal"},
  };
  for (const auto& args : bad) EXPECT_EQ(run(args), kExitUsage) << args[0] << " " << args.back();
  EXPECT_FALSE(std::filesystem::exists(other));  // a refused switch leaves no file behind
}

}  // namespace
}  // namespace bp::qbhost::test
