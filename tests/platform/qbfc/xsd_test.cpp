// Requests of every family, filled in scrambled order, must render to text
// that the host's published XML Schema accepts (checked with xmllint).
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/qbfc/qbfc.h"
#include "support/testenv.h"

// POSIX leaves environ undeclared in every header, so it is declared here and handed to
// posix_spawnp, giving xmllint this process's environment, including the PATH used to find it.
extern char** environ;

namespace bp::qbfc {
namespace {

// One named way of filling a request set; name only appears in the failure message, while fill
// appends one or more requests to the set it is given.
struct Family {
  const char* name;
  std::function<void(MsgSetRequest&)> fill;
};

// Set reaches the member by name and stores the value on it; Ref below does the same through the
// reference's FullName child, which is how every *Ref member here is filled.
void Set(const ObjectPtr& o, const char* member, const Value& v) { o->Member(member)->SetValue(v); }
void Ref(const ObjectPtr& o, const char* member, const char* full_name) {
  o->Member(member)->FullName()->SetValue(full_name);
}

// Each entry's position matters: the test writes entry i to the xmllint argument at index i + 4
// and maps failures back with that offset. Strings such as "Smith & Sons <Ltd>" carry & and <,
// which only give well-formed XML if rendering escapes them.
const Family kFamilies[] = {
    {"list add",
     [](MsgSetRequest& s) {
       // ShipAddress and Phone are filled before BillAddress and Name, and Addr2 before Addr1, so
       // the renderer must put children into the schema's sequence itself.
       ObjectPtr c = s.AppendCustomerAddRq();
       Set(c->Member("ShipAddress"), "City", "Leeds");
       Set(c, "Phone", "555-0100");
       Set(c->Member("BillAddress"), "Addr2", "Unit 4");
       Set(c->Member("BillAddress"), "Addr1", "Smith & Sons");
       Ref(c, "TermsRef", "Net 30");
       Set(c, "CompanyName", "Smith & Sons <Ltd>");
       Set(c, "Name", "Smith");
       Set(c, "IsActive", true);
       Set(c, "OpenBalance", 12.5);
       Set(c, "OpenBalanceDate", "2026-01-31");
     }},
    {"item add",
     [](MsgSetRequest& s) {
       ObjectPtr i = s.AppendItemServiceAddRq();
       ObjectPtr sp = i->Member("ORSalesPurchase")->Member("SalesOrPurchase");
       Ref(sp, "AccountRef", "Sales");
       Set(sp, "Price", 75);
       Set(sp, "Desc", "Labour per hour");
       Ref(i, "SalesTaxCodeRef", "Non");
       Set(i, "Name", "Labour");
       Ref(i, "ParentRef", "Services");
     }},
    {"item add with purchase side",
     [](MsgSetRequest& s) {
       ObjectPtr i = s.AppendItemInventoryAddRq();
       Ref(i, "AssetAccountRef", "Inventory Asset");
       Ref(i, "COGSAccountRef", "Cost of Goods Sold");
       Ref(i, "IncomeAccountRef", "Sales");
       Set(i, "PurchaseCost", "3.5");
       Set(i, "SalesPrice", "9.99");
       Set(i, "Name", "Widget");
       Set(i, "QuantityOnHand", 10);
     }},
    {"transaction add with lines and an address",
     [](MsgSetRequest& s) {
       ObjectPtr inv = s.AppendInvoiceAddRq();
       inv->Member("IncludeRetElementList")->Add("TxnID");
       Set(inv, "Memo", "Thank you");
       ObjectPtr lines = inv->Member("ORInvoiceLineAddList");
       for (int n = 0; n < 3; ++n) {
         // Each Append makes a new list entry; the entry's content is then chosen through the
         // InvoiceLineAdd member, so three separate lines result.
         ObjectPtr l = lines->Append()->Member("InvoiceLineAdd");
         Set(l, "Amount", 10 * (n + 1));
         Set(l, "Desc", "Line");
         Ref(l, "ItemRef", "Labour");
         Set(l, "Quantity", 2);
         Set(l, "Rate", 5);
         Ref(l, "ClassRef", "North");
         l->Member("DataExtList")->Append()->Member("DataExtValue")->SetValue("x");
         // Each line has its own DataExtList holding the one entry appended just above, so
         // GetAt(0) returns that entry; its name and owner are set after its value, out of order
         // once more.
         ObjectPtr ext = l->Member("DataExtList")->GetAt(0);
         Set(ext, "DataExtName", "Colour");
         Set(ext, "OwnerID", "0");
       }
       Set(inv->Member("BillAddress"), "State", "WY");
       Set(inv->Member("BillAddress"), "Addr1", "1 Main St");
       // Unlike the other families' dates this one is written month first, so the set validates
       // only if rendering turns it into a form the schema's date type accepts.
       Set(inv, "TxnDate", "12/14/2026");
       Set(inv, "RefNumber", "INV-1001");
       Ref(inv, "CustomerRef", "Smith");
       Set(inv, "IsToBePrinted", false);
       Ref(inv, "ARAccountRef", "Accounts Receivable");
     }},
    {"payment with applied invoices",
     [](MsgSetRequest& s) {
       ObjectPtr p = s.AppendReceivePaymentAddRq();
       // AppliedToTxnAddList sits inside the ORApplyPayment choice; the applied entry then gets
       // its own nested SetCreditList entry.
       ObjectPtr applied = p->Member("ORApplyPayment")->Member("AppliedToTxnAddList")->Append();
       Set(applied, "PaymentAmount", "100");
       Set(applied, "TxnID", "12-345");
       ObjectPtr credit = applied->Member("SetCreditList")->Append();
       Set(credit, "AppliedAmount", 5);
       Set(credit, "CreditTxnID", "9-1");
       Set(p, "TotalAmount", 100);
       Ref(p, "CustomerRef", "Smith");
       Set(p, "RefNumber", "CHK 1");
       Set(p, "TxnDate", "2026-12-01");
     }},
    {"journal entry",
     [](MsgSetRequest& s) {
       ObjectPtr je = s.AppendJournalEntryAddRq();
       ObjectPtr lines = je->Member("ORJournalLineList");
       // Two Appends on the same list give two entries, a credit then a debit, each choosing a
       // different line kind.
       ObjectPtr credit = lines->Append()->Member("JournalCreditLine");
       Set(credit, "Amount", 5);
       Ref(credit, "AccountRef", "Sales");
       ObjectPtr debit = lines->Append()->Member("JournalDebitLine");
       Set(debit, "Memo", "cash");
       Ref(debit, "AccountRef", "Bank");
       Set(debit, "Amount", 5);
       Set(je, "RefNumber", "J1");
       Set(je, "TxnDate", "2026-12-02");
     }},
    {"bill payment by check",
     [](MsgSetRequest& s) {
       ObjectPtr b = s.AppendBillPaymentCheckAddRq();
       ObjectPtr applied = b->Member("AppliedToTxnAddList")->Append();
       Set(applied, "PaymentAmount", 20);
       Set(applied, "TxnID", "77-1");
       // ORCheckPrint is a choice member; setting IsToBePrinted on it picks that branch.
       Set(b->Member("ORCheckPrint"), "IsToBePrinted", true);
       Ref(b, "BankAccountRef", "Checking");
       Ref(b, "PayeeEntityRef", "Acme");
     }},
    {"query with filters and an iterator",
     [](MsgSetRequest& s) {
       ObjectPtr q = s.AppendInvoiceQueryRq();
       q->Member("IncludeRetElementList")->Add("TxnID");
       Set(q, "IncludeLineItems", true);
       ObjectPtr f = q->Member("ORInvoiceQuery")->Member("InvoiceFilter");
       Set(f, "PaidStatus", "NotPaidOnly");
       f->Member("EntityFilter")->Member("FullNameList")->Add("Smith");
       ObjectPtr dates = f->Member("ORDateRangeFilter")->Member("TxnDateRangeFilter");
       Set(dates, "ToTxnDate", "2026-12-31");
       Set(dates, "FromTxnDate", "2026-01-01");
       Set(f, "MaxReturned", 1000);
       // The iterator is set as a member of the query like any other value, not through a separate
       // call.
       q->Member("iterator")->SetValue("Start");
     }},
    {"list query",
     [](MsgSetRequest& s) {
       ObjectPtr q = s.AppendAccountQueryRq();
       q->Member("IncludeRetElementList")->Add("FullName");
       Set(q->Member("ORListQuery")->Member("ListFilter"), "ActiveStatus", 0);
       q->Member("AccountTypeList");  // made but never filled: left out
     }},
    {"deletions and display",
     [](MsgSetRequest& s) {
       // This family appends three different requests to one set, so its file holds three
       // requests.
       ObjectPtr d = s.AppendListDelRq();
       Set(d, "ListID", "80000001-1234");
       Set(d, "ListDelType", "Class");
       ObjectPtr t = s.AppendTxnDelRq();
       Set(t, "TxnID", "1-2");
       // TxnDelType is given as a number here, where ListDelType above is a name.
       Set(t, "TxnDelType", 9);
       ObjectPtr disp = s.AppendTxnDisplayModRq();
       Set(disp, "TxnID", "1-2");
       Set(disp, "TxnDisplayModType", "Invoice");
     }},
    {"custom field",
     [](MsgSetRequest& s) {
       ObjectPtr m = s.AppendDataExtModRq();
       Set(m, "DataExtValue", "Blue");
       ObjectPtr obj = m->Member("ORListTxn");
       Ref(obj, "ListObjRef", "Smith");
       Set(obj, "ListDataExtType", "Customer");
       Set(m, "DataExtName", "Colour");
       Set(m, "OwnerID", "0");
     }},
    {"report",
     [](MsgSetRequest& s) {
       // Enumerations by the SDK's numbers, as the open-payables query sets them.
       ObjectPtr r = s.AppendGeneralDetailReportQueryRq();
       // The column list mixes a numbered entry with a named one.
       r->Member("IncludeColumnList")->Add(1);
       r->Member("IncludeColumnList")->Add("TxnID");
       r->Member("ReportTxnTypeFilter")->Member("TxnTypeFilterList")->Add(0);
       Set(r->Member("ORReportPeriod")->Member("ReportPeriod"), "ToReportDate", "2026-12-31");
       Set(r, "ReportOpenBalanceAsOf", 1);
       r->Member("ReportEntityFilter")->Member("ORReportEntityFilter")->Member("FullNameList")->Add("Acme");
       Set(r, "ReportDetailLevelFilter", 0);
       Set(r, "DisplayReport", false);
       Set(r, "GeneralDetailReportType", 31);
     }},
};

// Runs args as a child process with its stdout and stderr both sent to the log file. It returns -1
// when the spawn fails or the child does not exit normally (for example when a signal kills it),
// and the child's exit status otherwise.
int RunArgv(std::vector<std::string> args, const std::string& log) {
  std::vector<char*> argv;
  // args is taken by value, so data() gives writable char pointers into this function's own
  // strings, and they stay valid until it returns.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in order: the log is opened as fd 1, truncating any earlier log, and only
  // then is fd 2 made a copy of it, so xmllint's messages on either stream land in one file.
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // A failed spawn, such as xmllint not being on PATH, is reported as -1, which the test turns
  // into a skip outside CI.
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Xsd, RenderedRequestsValidateAgainstTheHostSchema) {
  std::filesystem::path shared = test::SharedDir();
  std::filesystem::path xsd = shared / "qbxml" / "qbxmlops130.xsd";
  // Outside CI a missing schema only skips the test; in CI the same absence fails it.
  if (shared.empty() || !std::filesystem::exists(xsd)) {
    if (test::InCI()) FAIL() << "the host schema is missing: " << xsd;
    GTEST_SKIP() << "the host schema (shared/qbxml/qbxmlops130.xsd) is not here; skipped";
  }
  test::TempHome home;
  // These four fixed arguments put the first XML file at index 4, the offset the checks at the end
  // rely on.
  std::vector<std::string> args = {"xmllint", "--noout", "--schema", xsd.string()};
  for (const Family& f : kFamilies) {
    // A fresh set per family keeps each file down to that family's own requests.
    MsgSetRequest set("US", 13, 0, false);
    f.fill(set);
    std::string text = set.ToXMLStringForSend();
    // Naming the file by the current argument count gives each family its own file, e.g. "4.xml"
    // for the first and "15.xml" for the twelfth.
    std::filesystem::path file = home.Root() / (std::to_string(args.size()) + ".xml");
    // The temporary stream is flushed and closed at the end of this statement, before xmllint
    // reads the file.
    std::ofstream(file) << text;
    args.push_back(file.string());
  }
  std::string log = (home.Root() / "xmllint.log").string();
  // One xmllint run validates every file, so a single exit code covers them all and the per-file
  // result has to be read from the log.
  int rc = RunArgv(args, log);
  std::ifstream in(log);
  std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (rc == -1 && !test::InCI()) GTEST_SKIP() << "xmllint could not be run";
  EXPECT_EQ(rc, 0) << report;
  for (std::size_t i = 4; i < args.size(); ++i)
    EXPECT_NE(report.find(args[i] + " validates"), std::string::npos)
        << kFamilies[i - 4].name << " does not validate:\n" << report;
}

}  // namespace
}  // namespace bp::qbfc
