// Runs of the real programs whose logs, books and exit status must say what
// happened: a card number written in any grouping stays out of both logs, a
// file the program itself stopped is not said to be stopped by the user,
// and a command line given as one argument is read as its words.
#include <functional>

#include "e2e/harness.h"

namespace bp::e2e {
namespace {

// Declared ahead so Row's arrange can take a RuntimeMends& before the class is defined.
class RuntimeMends;

// One case of the table. Every member has a default, so rows use designated initializers and name
// only what they need, always in declaration order.
struct Row {
  const char* what;
  std::map<std::string, std::string> main = {};
  std::string seed = {};                 // requests sent to the company first
  std::vector<std::string> faults = {};  // "qbhost fault" arguments
  // Writes the input; returns the run's arguments.
  std::function<std::vector<std::string>(RuntimeMends&)> arrange = {};
  std::string answers = {};           // typed at the terminal ("" nobody is asked)
  // The exit status the run must end with.
  int status = 0;
  std::vector<std::string> said = {};    // in the error log or on standard error ("@": the input folder)
  std::vector<std::string> unsaid = {};  // in neither log and not on standard error
  // Records the company must hold after the run. An entry ending in false is one the stop must
  // have kept out, such as a row after the stopping record.
  std::vector<Stored> stored = {};
};

// The helpers are made public so the arrange lambdas, which are not members, can call them.
// company_ holds the current row's company so the companies-file row can write its path into its
// list.
class RuntimeMends : public E2E {
 public:
  using E2E::In;
  using E2E::At;
  using E2E::FileRun;
  using E2E::WriteSettled;
  fs::path company_;
};

// One heading and one ship method. The record a row appends after it is therefore record 3 in the
// logs.
constexpr const char* kShip = "!SHIPMETH\tNAME\r\nSHIPMETH\tRiver Barge\r\n";

// A record whose type is a card number: its first field is reported in the
// error log ("Unknown Type ...") and the debug log.
Row CardRow(const char* what, const std::string& written, const std::string& masked) {
  // The written card is the type of record 3. The raw text and its two seven-digit runs must
  // appear nowhere, while the masked form keeps every separator in place. River Barge is still
  // stored, so the unknown type does not stop the file.
  return {.what = what,
          .arrange = [written](RuntimeMends& t) { return t.FileRun("card.iif", kShip + written + "\tpaid\r\n"); },
          .said = {"Unknown Type " + masked + ", Rec#=3"},
          .unsaid = {written, "4111111", "1111111"},
          .stored = {{"River Barge", "<ShipMethodRet>"}}};
}

// The string is taken by value and every '|' in that copy becomes a TAB, so IIF tables can be
// written readably.
std::string TabsOf(std::string rows) {
  for (char& c : rows)
    if (c == '|') c = '\t';
  return rows;
}

// An account reference pasted into the seed request that creates the other-charge item.
const std::string kSalesAcct = "<AccountRef><FullName>Sales</FullName></AccountRef>";

// The stop line of a file the program stopped, naming its reason.
std::string StoppedFor(const std::string& file, int rec, const std::string& reason) {
  // For example, ("wide.iif", 3, reason) gives "ERROR\t3\t\tImport of wide.iif stopped at record
  // 3: " followed by the reason and "; the rest of the file was not imported".
  return "ERROR\t" + std::to_string(rec) + "\t\tImport of " + file + " stopped at record " + std::to_string(rec) +
         ": " + reason + "; the rest of the file was not imported";
}

// Built once and walked in order. Each row gets its own company, "Mends Co 1", "Mends Co 2" and so
// on.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      // A card number split other ways than in groups of at most eight with one separator.
      CardRow("a card as twelve and four digits", "411111111111 1111", "************ ****"),
      CardRow("a card as ten and six digits", "4111111111 111111", "********** ******"),
      CardRow("a card as seven and nine digits", "4111111 111111111", "******* *********"),
      CardRow("a card in groups parted by dashes and a blank", "4111-1111 1111-1111", "****-**** ****-****"),
      CardRow("a card in groups parted by blanks and a dot", "4111 1111.1111 1111", "**** ****.**** ****"),

      // A stop the program made names its reason, not the user.
      {.what = "a record of 152 fields stops the file for its reason",
       .arrange =
           [](RuntimeMends& t) {
             // "SHIPMETH" plus 151 "\tx" makes 152 fields on record 3. Late Barge on record 4 must
             // then stay out of the books.
             std::string wide = "SHIPMETH";
             for (int i = 0; i < 151; ++i) wide += "\tx";
             return t.FileRun("wide.iif", kShip + wide + "\r\nSHIPMETH\tLate Barge\r\n");
           },
       .status = 1,
       .said = {"CRITICAL\t3\t\tInput incorrect, CR or LF may be missing",
                StoppedFor("wide.iif", 3, "the record has more than 151 fields (a line end may be missing)")},
       .unsaid = {"stopped by the user"},
       .stored = {{"River Barge", "<ShipMethodRet>"}, {"Late Barge", "<ShipMethodRet>", false}}},
      {.what = "the replace of a sales tax item the company lacks stops the file for its reason",
       .seed = "<VendorAddRq><VendorAdd><Name>Tax Office</Name></VendorAdd></VendorAddRq>",
       .faults = {"status ItemSalesTaxAdd 3100 1"},
       .arrange =
           [](RuntimeMends& t) {
             // The fault set for ItemSalesTaxAdd makes record 2 stop the file, so Labor on record
             // 3 is never stored either.
             return t.FileRun("tax.iif", TabsOf("!INVITEM|NAME|INVITEMTYPE|ACCNT|PRICE|TAXVEND\r\n"
                                                "INVITEM|City Tax|COMPTAX||2|Tax Office\r\n"
                                                "INVITEM|Labor|SERV|Sales|40|\r\n"));
           },
       .status = 1,
       .said = {"CRITICAL\t2\tItem Sales tax Add Sub iif Item Not found ItemSalesTaxAdd",
                StoppedFor("tax.iif", 2, "the item ItemSalesTaxAdd that a row replaces was not found in QuickBooks")},
       .unsaid = {"stopped by the user"},
       .stored = {{"City Tax", "<ItemSalesTaxRet>", false}, {"Labor", "<ItemServiceRet>", false}}},
      {.what = "the replace of an inventory item the company lacks stops the file for its reason",
       .faults = {"status ItemInventoryAdd 3100 1"},
       .arrange =
           [](RuntimeMends& t) {
             // Labor leaves the COGS and asset fields empty so its columns line up with the
             // heading.
             return t.FileRun("inv.iif", TabsOf("!INVITEM|NAME|INVITEMTYPE|ACCNT|COGSACCNT|ASSETACCNT|PRICE\r\n"
                                                "INVITEM|Widget|INVENTORY|Sales|Cost of Goods Sold|Inventory Asset|5\r\n"
                                                "INVITEM|Labor|SERV|Sales|||40\r\n"));
           },
       .status = 1,
       .said = {"CRITICAL\t2\tGet Item failed after GetItemFromAR failed Widget",
                StoppedFor("inv.iif", 2, "the item Widget that a row replaces was not found in QuickBooks")},
       .unsaid = {"stopped by the user"},
       .stored = {{"Widget", "<ItemInventoryRet>", false}, {"Labor", "<ItemServiceRet>", false}}},
      {.what = "the replace of an other-charge item the company lacks stops the file for its reason",
       .seed = "<ItemOtherChargeAddRq><ItemOtherChargeAdd><Name>Freight</Name><SalesOrPurchase><Price>5</Price>" +
               kSalesAcct + "</SalesOrPurchase></ItemOtherChargeAdd></ItemOtherChargeAddRq>",
       .faults = {"status ItemOtherChargeAdd 3100 1"},
       .arrange =
           [](RuntimeMends& t) {
             // The seed stored Freight at price 5 and this file asks for 12. After the stop, the
             // price must still be 5.
             return t.FileRun("othc.iif", TabsOf("!INVITEM|NAME|INVITEMTYPE|ACCNT|PRICE\r\n"
                                                 "INVITEM|Freight|OTHC|Sales|12\r\nINVITEM|Labor|SERV|Sales|40\r\n"));
           },
       .status = 1,
       .said = {"CRITICAL\t2\tItem other charge add sub iif Item Not found ItemOtherChargeAdd",
                StoppedFor("othc.iif", 2,
                           "the item ItemOtherChargeAdd that a row replaces was not found in QuickBooks")},
       .unsaid = {"stopped by the user"},
       .stored = {{"Freight", "<Price>5</Price>"}, {"Labor", "<ItemServiceRet>", false}}},
      {.what = "Cancel typed at a question still stops the file as the user's",
       .arrange =
           [](RuntimeMends& t) { return t.FileRun("s.iif", kShip + std::string("FOO\tbar\r\nSHIPMETH\tLast Barge\r\n")); },
       .answers = "c\n",
       .status = 1,
       .said = {StoppedFor("s.iif", 3, "stopped by the user")},
       .stored = {{"River Barge", "<ShipMethodRet>"}, {"Last Barge", "<ShipMethodRet>", false}}},

      // A command line given as one argument.
      {.what = "an unknown word and CLOSE in one argument",
       .arrange = [](RuntimeMends&) { return std::vector<std::string>{"/XYZ/CLOSE"}; },
       .status = 2,
       .said = {"Unknown line command XYZ"},
       .unsaid = {"File Not Found", "Opening file"}},
      {.what = "a missing file named by its absolute path alone",
       .arrange = [](RuntimeMends& t) { return std::vector<std::string>{(t.In() / "missing.iif").string()}; },
       .status = 2,
       .said = {"File Not Found @/missing.iif"},
       .unsaid = {"Unknown line command"}},
      {.what = "IMPORT_ALL and CLOSE in one argument",
       .main = {{"optDispDeleteFile", "True"}},
       .arrange =
           [](RuntimeMends& t) {
             // optDispDeleteFile is set in this row's main settings, so the folder pass is not
             // refused the way ImportAllRefusesToLeaveFilesInPlace is.
             t.WriteSettled("all.iif", ShipMethods({"Folder Barge"}));
             // Both words come in one argument and must be read as two.
             return std::vector<std::string>{"/IMPORT_ALL/CLOSE"};
           },
       .said = {"Complete File =all.iif"},
       .unsaid = {"Unknown line command", "File Not Found"},
       .stored = {{"Folder Barge", "<ShipMethodRet>"}}},
      {.what = "FILE= with an absolute path and CLOSE as two arguments",
       .arrange = [](RuntimeMends& t) { return t.FileRun("two.iif", ShipMethods({"Two Barge"})); },
       .said = {"Complete File =two.iif"},
       .unsaid = {"Unknown line command"},
       .stored = {{"Two Barge", "<ShipMethodRet>"}}},
      {.what = "FILE= with an absolute path and CLOSE in one argument",
       .arrange =
           [](RuntimeMends& t) {
             WriteAll(t.In() / "one.iif", ShipMethods({"One Barge"}));
             // The path contains slashes of its own. Only the trailing /CLOSE may be split off, or
             // the file would be reported as not found.
             return std::vector<std::string>{"/FILE=" + (t.In() / "one.iif").string() + "/CLOSE"};
           },
       .said = {"Complete File =one.iif"},
       .unsaid = {"Unknown line command"},
       .stored = {{"One Barge", "<ShipMethodRet>"}}},
      {.what = "COMPANIESFILE= with the companies file, COMPANIESFILE and CLOSE in one argument",
       // The zero-tax item the settings name: the batch keeps it for the company.
       .seed = "<ItemSalesTaxAddRq><ItemSalesTaxAdd><Name>Out of State</Name><TaxRate>0</TaxRate>"
               "</ItemSalesTaxAdd></ItemSalesTaxAddRq>",
       .arrange =
           [](RuntimeMends& t) {
             WriteAll(t.In() / "co/ship.iif", ShipMethods({"Batch Barge"}));
             const fs::path list = t.In() / "batch.tdt";
             // The list lies outside the data folder and maps the "co" folder to this row's
             // company. It reads company_, which is set before arrange is called.
             WriteAll(list, (t.In() / "co").string() + "\t" + t.company_.string() + "\r\n");
             // The list path, the bare COMPANIESFILE and CLOSE all come in one argument.
             return std::vector<std::string>{"/COMPANIESFILE=" + list.string() + "/COMPANIESFILE/CLOSE"};
           },
       .said = {"Completed companies file, companies having files=1 out of 1, Files Processed=1"},
       .unsaid = {"Unknown line command", "File Not Found"},
       .stored = {{"Batch Barge", "<ShipMethodRet>"}}},
  };
  return rows;
}

TEST_F(RuntimeMends, LogsBooksAndStatusSayWhatHappened) {
  // Without the script command the whole table is skipped, including the rows that type nothing.
  if (std::system("command -v script > /dev/null 2>&1") != 0) GTEST_SKIP() << "no script command";
  int n = 0;
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.what);
    // A new company each row keeps records stored by an earlier row from satisfying a later row's
    // stored checks.
    company_ = Company("Mends Co " + std::to_string(++n));
    if (!row.seed.empty()) HostDo(company_, row.seed);
    for (const std::string& f : row.faults)
      ASSERT_EQ(Shell(Bin("qbhost") + " fault '" + company_.string() + "' " + f).status, 0) << f;
    Settings(row.main);
    ClearLogs();
    // Files from earlier rows are removed, so a folder pass sees only this row's input.
    for (const auto& e : fs::directory_iterator(In())) fs::remove_all(e.path());
    const std::vector<std::string> args = row.arrange(*this);
    const RunResult r = row.answers.empty() ? Brindlepost(args) : BrindlepostTyping(args, row.answers);
    const std::string said = ErrLogs() + r.err;
    // unsaid is checked against the error log, standard error and the debug log together, so a
    // card digit run leaking into the debug log also fails.
    const std::string everywhere = said + DebugLogs();
    EXPECT_EQ(r.status, row.status) << said << lastOut_;
    for (const std::string& s : row.said) EXPECT_TRUE(Has(said, At(s))) << At(s) << "\n" << said;
    for (const std::string& s : row.unsaid) EXPECT_FALSE(Has(everywhere, At(s))) << At(s) << "\n" << said;
    // Faults are cleared before the company is dumped, after the run has finished.
    Shell(Bin("qbhost") + " fault '" + company_.string() + "' clear");
    const std::string dump = Dump(company_);
    ExpectStored(dump, row.stored);
  }
}

}  // namespace
}  // namespace bp::e2e
