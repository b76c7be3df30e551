// List records and the lists a run looks things up in, through the real
// programs: one case per way a run could book the wrong thing, lose a value
// or go on where it should stop. Each case checks what the company holds
// afterwards, the error log and the exit status.
#include "e2e/harness.h"

namespace bp::e2e {
namespace {

// One row of the table the single test walks through. Designated initializers fill it, so any
// field a case leaves out keeps the default written here.
struct Case {
  const char* what = "";
  std::map<std::string, std::string> main = {};
  std::map<std::string, std::map<std::string, std::string>> others = {};
  // Request elements for HostDo, sent only when non-empty and before any fault is armed.
  std::string seed = {};                 // requests sent to the company first
  // Each string is appended unquoted after the quoted company path, so its words reach qbhost as
  // separate arguments, e.g. "lock ItemInventoryMod 1".
  std::vector<std::string> faults = {};  // "qbhost fault" arguments after the file
  // A "sample:" prefix is 7 characters; the test strips it with substr(7) and copies the named
  // sample byte for byte. Any other text goes through Lines and Iif when the name ends in ".iif",
  // and is written as it stands otherwise.
  std::string file = {};                 // the file's text ("sample:" and a vendor-kit sample's name)
  std::string as = "lists.iif";          // its name in the input folder
  std::string answers = {};              // typed at the terminal ("c" Cancel); "" nobody is asked
  // Each entry pairs a record name (empty for any record) with a text looked for in the company
  // dump. The cases pass false as a third value where the text must not be there, e.g.
  // "<Name>1000" in the check case, where no account may be added.
  std::vector<Stored> stored = {};
  std::vector<std::string> logged = {};     // error-log texts
  std::vector<std::string> notLogged = {};  // texts the error log must not hold
  int status = -1;                          // exit status; -1 not looked at
};

const std::string kDot = "\xC2\xB7";  // the middle dot between an account's number and name

// Builds one add request with the name first and inner after it. For example, Named("Vendor",
// "Landlord") gives "<VendorAddRq><VendorAdd><Name>Landlord</Name></VendorAdd></VendorAddRq>".
// inner must hold elements the host takes after Name.
std::string Named(const std::string& kind, const std::string& name, const std::string& inner = "") {
  return "<" + kind + "AddRq><" + kind + "Add><Name>" + name + "</Name>" + inner + "</" + kind + "Add></" + kind +
         "AddRq>";
}
// An inventory item with its three accounts. It seeds the lock case and the case where a SERV row
// names an existing inventory item.
const std::string kWidget = Named("ItemInventory", "Widget",
                                  "<IncomeAccountRef><FullName>Sales</FullName></IncomeAccountRef><COGSAccountRef>"
                                  "<FullName>Cost of Goods Sold</FullName></COGSAccountRef><AssetAccountRef><FullName>"
                                  "Inventory Asset</FullName></AssetAccountRef>");
// Two accounts carrying the numbers 1000 and 6000 that the check and journal rows put before the
// dot, plus the vendor those rows name.
const std::string kNumbered = AccountAddRq("Bank One", "Bank", "1000") + AccountAddRq("Rent", "Expense", "6000") +
                              Named("Vendor", "Landlord");
// Heading rows shared by the check, journal and bill cases; each case appends its own TRNS, SPL
// and ENDTRNS rows. The fields are pipe-separated, and the text becomes a file through Lines and
// Iif.
const std::string kPurchase = "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM\n!SPL|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT\n"
                              "!ENDTRNS\n";

// Splits text at '\n' and keeps any '\r'. A final newline adds no empty entry, and empty text
// gives no lines. Trace: "a\n\nb" gives {"a", "", "b"}, and "a\n" gives {"a"}.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t nl = text.find('\n', at);
    // With no newline left, npos takes the rest of the text; otherwise nl - at is the line's
    // length without its '\n'.
    out.push_back(text.substr(at, nl == std::string::npos ? std::string::npos : nl - at));
    // Jumping to text.size() ends the loop after the last piece.
    at = nl == std::string::npos ? text.size() : nl + 1;
  }
  return out;
}

const std::vector<Case>& Cases() {
  // The cases run in this order, and each one's place gives its number: company "Lists 1", "Lists
  // 2" and so on, and the prefix of its input file. Fields a case leaves out keep the defaults
  // above. In the terms case, "Net 30 days from invoice dated" is 30 characters and two blanks
  // follow it, so a cut just after "dated" lands on a blank. The case expects the name stored
  // without that blank and "dated </" absent. In the two vendor cases, "Acme:East" names two
  // levels. Only chkAddParents "0" separates them: the first expects an Acme vendor and the second
  // forbids one.
  static const std::vector<Case> cases = {
      {.what = "a sales tax item the file adds is found by the tax line of a later block of the same run",
       .main = {{"chkQBIIFSimulation", "1"}},
       .seed = Named("ItemSalesTax", "Out of State", "<TaxRate>0</TaxRate>"),
       .file = "sample:Cash_Sale_With_Sales_Tax_Preferenceon.iif",
       .stored = {{"Sales Tax", "<ItemSalesTaxRet>"},
                  {"", "<SalesReceiptRet>"},
                  {"", "<FullName>Sales Tax</FullName>"}},
       .notLogged = {"was not found in"}},
      {.what = "a check names its accounts by number and name: the accounts the company holds are used",
       .main = {{"chkQBIIFSimulation", "1"}},
       .seed = kNumbered,
       .file = kPurchase + "TRNS|CHECK|7/16/2026|1000" + kDot + "Bank One|Landlord|-50|101\nSPL|CHECK|7/16/2026|6000" +
               kDot + "Rent||50\nENDTRNS",
       .stored = {{"", "<CheckRet>"}, {"", "<FullName>Bank One</FullName></AccountRef>"},
                  {"", "<FullName>Rent</FullName></AccountRef>"}, {"", "<Name>1000", false}, {"", "<Name>6000", false}},
       .notLogged = {"ERROR"},
       .status = 0},
      {.what = "a journal with the sub-account look-up on books on the numbered accounts, adds none",
       .main = {{"chkQBIIFSimulation", "1"}, {"chkAccntLookup", "1"}},
       .seed = kNumbered,
       .file = kPurchase + "TRNS|GENERAL JOURNAL|7/16/2026|1000" + kDot + "Bank One||-50|J1\nSPL|GENERAL JOURNAL|"
               "7/16/2026|6000" + kDot + "Rent||50\nENDTRNS",
       .stored = {{"", "<JournalEntryRet>"}, {"", "<FullName>Bank One</FullName></AccountRef>"},
                  {"", "<FullName>Rent</FullName></AccountRef>"}, {"", "<Name>1000", false}, {"", "<Name>6000", false}},
       .notLogged = {"ERROR"},
       .status = 0},
      {.what = "terms cut to their length end in no blank: the repair adds them and the invoice is booked",
       .main = {{"chkQBIIFSimulation", "1"}, {"chkExceedsMaxLenIsErr", "0"}},
       .seed = Named("Customer", "Buyer") +
               Named("ItemService", "Labor", "<SalesOrPurchase><AccountRef><FullName>Sales</FullName></AccountRef>"
                                             "</SalesOrPurchase>"),
       .file = "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM|TERMS\n!SPL|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|INVITEM\n"
               "!ENDTRNS\nTRNS|INVOICE|7/16/2026|Accounts Receivable|Buyer|10|I1|Net 30 days from invoice dated  "
               "then 2%\nSPL|INVOICE|7/16/2026|Sales||-10|Labor\nENDTRNS",
       .stored = {{"Net 30 days from invoice dated", "<StandardTermsRet>"},
                  {"", "<FullName>Net 30 days from invoice dated</FullName>"},
                  {"", "<InvoiceRet>"},
                  {"", "dated </", false}},
       .notLogged = {"already in use", "ERROR"}},
      {.what = "a vendors file through the column mapping keeps the address columns it names by their heading",
       .main = {{"cboInputType", "Vendors"}},
       .others = {{"frmListMappings",
                   {{"txtRepListVendor(0)", "Vendor Name"}, {"cboRepVendor(0)", "NAME"},
                    {"txtRepListVendor(1)", "Town"}, {"cboRepVendor(1)", "CITY"},
                    {"txtRepListVendor(2)", "Region"}, {"cboRepVendor(2)", "STATE"},
                    {"txtRepListVendor(3)", "Zip"}, {"cboRepVendor(3)", "POSTALCODE"}}}},
       .file = "Vendor Name,ADDR1,ADDR2,Town,Region,Zip\r\nAcme Supply,1 Main St,Suite 2,Springfield,IL,62701\r\n",
       .as = "vendors.csv",
       .stored = {{"Acme Supply", "<Addr1>1 Main St</Addr1>"}, {"Acme Supply", "<Addr2>Suite 2</Addr2>"}},
       .notLogged = {"ERROR"},
       .status = 0},
      {.what = "the replace of a sales tax item the company lacks names it as CRITICAL and stops the import",
       .seed = Named("Vendor", "Tax Office"),
       .faults = {"status ItemSalesTaxAdd 3100 1"},
       .file = "!INVITEM|NAME|INVITEMTYPE|ACCNT|PRICE|TAXVEND\nINVITEM|City Tax|COMPTAX||2|Tax Office\n"
               "INVITEM|Labor|SERV|Sales|40|",
       .stored = {{"City Tax", "<ItemSalesTaxRet>", false}, {"Labor", "<ItemServiceRet>", false}},
       .logged = {"CRITICAL\t2\tItem Sales tax Add Sub iif Item Not found ItemSalesTaxAdd"},
       .status = 1},
      {.what = "the replace of an inventory item the company lacks names it as CRITICAL and stops the import",
       .faults = {"status ItemInventoryAdd 3100 1"},
       .file = "!INVITEM|NAME|INVITEMTYPE|ACCNT|COGSACCNT|ASSETACCNT|PRICE\n"
               "INVITEM|Widget|INVENTORY|Sales|Cost of Goods Sold|Inventory Asset|5\n"
               "INVITEM|Labor|SERV|Sales|||40",
       .stored = {{"Widget", "<ItemInventoryRet>", false}, {"Labor", "<ItemServiceRet>", false}},
       .logged = {"CRITICAL\t2\tGet Item failed after GetItemFromAR failed Widget"},
       .status = 1},
      {.what = "a payment method the company holds already is a warning, the others are added",
       .seed = Named("PaymentMethod", "Cash"),
       .file = "!PAYMETH|NAME\nPAYMETH|Cash\nPAYMETH|Card",
       .stored = {{"Card", "<PaymentMethodRet>"}},
       .logged = {"WARNING\t", "PaymentMethod Add Status: Code = 3100"},
       .notLogged = {"ERROR"},
       .status = 0},
      {.what = "a vendor named with levels adds the vendor of each level; the bill that still fails is an error",
       .main = {{"chkAddVendorIfError", "1"}},
       .seed = AccountAddRq("Expenses", "Expense"),
       .file = kPurchase + "TRNS|BILL|7/16/2026|Accounts Payable|Acme:East|-20|B1\nSPL|BILL|7/16/2026|Expenses||20\n"
                           "ENDTRNS",
       .stored = {{"Acme", "<VendorRet>"}, {"East", "<VendorRet>"}, {"", "<BillRet>", false}},
       .logged = {"ERROR\t"},
       .status = 1},
      {.what = "without Add Parents a vendor named with levels adds the vendor of its last level only",
       .main = {{"chkAddVendorIfError", "1"}, {"chkAddParents", "0"}},
       .seed = AccountAddRq("Expenses", "Expense"),
       .file = kPurchase + "TRNS|BILL|7/16/2026|Accounts Payable|Acme:East|-20|B1\nSPL|BILL|7/16/2026|Expenses||20\n"
                           "ENDTRNS",
       .stored = {{"Acme", "<VendorRet>", false}, {"East", "<VendorRet>"}, {"", "<BillRet>", false}},
       .logged = {"ERROR\t"},
       .status = 1},
      {.what = "Cancel at a price level value that is no number stops the file",
       .file = "!PRICELEVEL|NAME|INVITEM|VALUE\nPRICELEVEL|Wholesale|Labor|zz\n!INVITEM|NAME|INVITEMTYPE|ACCNT|PRICE\n"
               "INVITEM|Labor|SERV|Sales|40",
       .answers = "c\n",
       .stored = {{"Labor", "<ItemServiceRet>", false}},
       .logged = {"Price level Wholesale: VALUE zz is not a number"},
       .status = 1},
      {.what = "a locked inventory item left unchanged in an unattended run is an error",
       .seed = kWidget,
       .faults = {"lock ItemInventoryMod 1"},
       .file = "!INVITEM|NAME|INVITEMTYPE|ACCNT|COGSACCNT|ASSETACCNT|PRICE\n"
               "INVITEM|Widget|INVENTORY|Sales|Cost of Goods Sold|Inventory Asset|5",
       .stored = {{"Widget", "<SalesPrice>5", false}},
       .logged = {"WARNING\t2\t\tThere is a lock on a transaction", "ERROR\t2\t\t",
                  "not done, the record stayed locked"},
       .status = 1},
      {.what = "a locked price level left unchanged in an unattended run is an error",
       .seed = Named("PriceLevel", "Wholesale", "<PriceLevelFixedPercentage>-10</PriceLevelFixedPercentage>"),
       .faults = {"lock PriceLevelMod 1"},
       .file = "!PRICELEVEL|NAME|INVITEM|VALUE\nPRICELEVEL|Wholesale||-5",
       .stored = {{"Wholesale", "<PriceLevelFixedPercentage>-10"}},
       .logged = {"WARNING\t2\t\tThere is a lock on a transaction", "ERROR\t2\t\t",
                  "not done, the record stayed locked"},
       .status = 1},
      {.what = "a service row naming an inventory item changes nothing and says so",
       .seed = kWidget,
       .file = "!INVITEM|NAME|INVITEMTYPE|ACCNT|PRICE\nINVITEM|Widget|SERV|Sales|40",
       .stored = {{"Widget", "<ItemInventoryRet>"}, {"Widget", "<SalesPrice>40", false}},
       .logged = {"WARNING\t2\tWidget\tItem Widget is an inventory item in QuickBooks, the SERV row does not change "
                  "it, rec#=2"}},
  };
  // A reference to the one vector built on the first call.
  return cases;
}

class ListsFaults : public E2E {
 protected:
  // Arms one host fault for the company. EXPECT rather than ASSERT means a failed qbhost call is
  // reported with its arguments, but the case still runs.
  void Fault(const fs::path& company, const std::string& args) {
    EXPECT_EQ(Shell(Bin("qbhost") + " fault '" + company.string() + "' " + args).status, 0) << args;
  }
  // The run of one file; its questions typed at a terminal when answers are given.
  RunResult Run(const fs::path& file, const std::string& answers) {
    // /CLOSE is passed on every run, so the program is asked to close when the file is done.
    const std::vector<std::string> args = {"/FILE=" + file.string(), "/CLOSE"};
    // Empty answers means a plain run; otherwise the answers are typed at a terminal, e.g. "c\n"
    // to take Cancel.
    return answers.empty() ? Brindlepost(args) : BrindlepostTyping(args, answers);
  }
};

TEST_F(ListsFaults, ListsAndTheLookUpsOfARunBookWhatTheFileSays) {
  // Counts the cases so that each gets its own company and input file name.
  int n = 0;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    // Logs are cleared first, before this case's seed, faults and run.
    ClearLogs();
    const fs::path co = Company("Lists " + std::to_string(++n));
    // Cases without a seed start from the company as Company gives it.
    if (!c.seed.empty()) HostDo(co, c.seed);
    // Faults are armed after the seed, so the seed's own requests go in before any fault is set.
    for (const std::string& f : c.faults) Fault(co, f);
    Settings(c.main, c.others);
    // The case number goes before the name, e.g. the fifth case writes "5vendors.csv", so no two
    // cases share an input file.
    const fs::path file = In() / (std::to_string(n) + c.as);
    // rfind(..., 0) == 0 is a starts-with test. The sample's bytes are used unchanged, so it skips
    // Iif.
    if (c.file.rfind("sample:", 0) == 0)
      WriteAll(file, ReadAll(Sample(c.file.substr(7))));
    else if (c.as.ends_with(".iif"))
      WriteAll(file, Iif(Lines(c.file)));
    else
      WriteAll(file, c.file);
    // The dump and the error logs are taken only after the run, so they show what this case's run
    // left behind.
    const RunResult r = Run(file, c.answers);
    const std::string dump = Dump(co);
    const std::string log = ErrLogs();
    // The log is handed over so that a failed record check can show it.
    ExpectStored(dump, c.stored, log);
    // A missing text is reported together with the whole log and the program's error output.
    for (const std::string& text : c.logged) EXPECT_TRUE(Has(log, text)) << text << "\n" << log << r.err;
    for (const std::string& text : c.notLogged) EXPECT_FALSE(Has(log, text)) << text << "\n" << log;
    // A status of -1 skips the exit check; that is the default for cases that don't set one.
    if (c.status >= 0) {
      EXPECT_EQ(r.status, c.status) << log << r.err;
    }
  }
}

}  // namespace
}  // namespace bp::e2e
