// The duplicate-number check through the real programs: a file with one
// block of every type the check covers, imported twice with every group set
// to Error, and a look-up the host refuses (armed with `qbhost fault`).
#include "e2e/harness.h"

namespace bp::e2e {
namespace {

// One block per checked type: its type word, reference number, the record
// kind the company stores it as and the host query the check asks.
struct Block {
  const char* type;
  const char* ref;
  const char* ret;
  const char* query;
};
const Block kBlocks[] = {
    {"INVOICE", "INV-1", "InvoiceRet", "InvoiceQuery"},
    {"SALESORD", "SO-1", "SalesOrderRet", "SalesOrderQuery"},
    {"CASH SALE", "SR-1", "SalesReceiptRet", "SalesReceiptQuery"},
    {"ESTIMATE", "EST-1", "EstimateRet", "EstimateQuery"},
    {"BILL", "BL-1", "BillRet", "BillQuery"},
    {"EXPENSE", "EX-1", "BillRet", "BillQuery"},
    {"PURCHORD", "PO-1", "PurchaseOrderRet", "PurchaseOrderQuery"},
    // A bill payment's check number is its row's reference, the bill it
    // pays: the block carries the same number on both rows.
    {"BILLPMT", "B-1", "BillPaymentCheckRet", "BillPaymentCheckQuery"},
    {"CHECK", "501", "CheckRet", "CheckQuery"},
};

constexpr const char* kHeader =
    "!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\r\n"
    "!SPL\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\tPRICE\tQNTY\tINVITEM\r\n!ENDTRNS\r\n";

// The TRNS and SPL rows of a block.
std::string Rows(const Block& b) {
  const std::string t = b.type, head = "\t8/2/2026\t";
  auto block = [&](const std::string& trns, const std::string& spl) {
    return "TRNS\t" + t + head + trns + "\r\nSPL\t" + t + head + spl + "\r\nENDTRNS\r\n";
  };
  const std::string ref = b.ref;
  if (t == "INVOICE" || t == "SALESORD" || t == "CASH SALE" || t == "ESTIMATE") {
    const std::string acct = t == "INVOICE"    ? "Accounts Receivable"
                             : t == "SALESORD" ? "Sales Orders"
                             : t == "ESTIMATE" ? "Estimates"
                                               : "Undeposited Funds";
    return block(acct + "\tAcme\t10.00\t" + ref, "Sales\t\t-10.00\t\t5\t-2\tWidget");
  }
  if (t == "BILL" || t == "EXPENSE") return block("Accounts Payable\tSupply Co\t-20.00\t" + ref, "Expenses\t\t20.00");
  if (t == "PURCHORD") return block("Purchase Orders\tSupply Co\t-10.00\t" + ref, "Expenses\t\t10.00\t\t10\t1\tWidget");
  if (t == "BILLPMT") return block("Checking\tSupply Co\t-40.00\t" + ref, "Accounts Payable\tSupply Co\t40.00\t" + ref);
  return block("Checking\tSupply Co\t-30.00\t" + ref, "Expenses\t\t30.00");
}

class DupCheckRun : public E2E {
 protected:
  // A company with the names, accounts and item of the blocks, and the bill
  // the bill payment pays (100.00, so that a second payment still fits).
  fs::path SeededCompany(const std::string& name) {
    fs::path co = Company(name);
    const std::string rq =
        "<AccountAddRq><AccountAdd><Name>Expenses</Name><AccountType>Expense</AccountType></AccountAdd>"
        "</AccountAddRq><CustomerAddRq><CustomerAdd><Name>Acme</Name></CustomerAdd></CustomerAddRq>"
        "<VendorAddRq><VendorAdd><Name>Supply Co</Name></VendorAdd></VendorAddRq>"
        "<ItemServiceAddRq><ItemServiceAdd><Name>Widget</Name><SalesOrPurchase><Price>5.00</Price><AccountRef>"
        "<FullName>Sales</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>"
        "<ItemSalesTaxAddRq><ItemSalesTaxAdd><Name>Out of State</Name><TaxRate>0</TaxRate></ItemSalesTaxAdd>"
        "</ItemSalesTaxAddRq><BillAddRq><BillAdd><VendorRef><FullName>Supply Co</FullName></VendorRef><TxnDate>"
        "2026-07-01</TxnDate><RefNumber>B-1</RefNumber><ExpenseLineAdd><AccountRef><FullName>Expenses</FullName>"
        "</AccountRef><Amount>100.00</Amount></ExpenseLineAdd></BillAdd></BillAddRq>";
    HostDo(co, rq);
    // Every group set to Error; a bill payment returns no names, so the
    // checks group compares numbers only.
    Settings({{"optDupReceivablesErr", "True"}, {"optDupReceivablesNone", "False"},
              {"optDupBillsErr", "True"}, {"optDupBillsNone", "False"},
              {"optDupChecksErr", "True"}, {"optDupChecksNone", "False"},
              {"optDupPOsErr", "True"}, {"optDupPOsNone", "False"}, {"chkDupChecksSameName", "0"}});
    return co;
  }

  RunResult ImportEvery() {
    ClearLogs();
    std::string text = kHeader;
    for (const Block& b : kBlocks) text += Rows(b);
    WriteAll(In() / "every.iif", text);
    return Brindlepost({"/FILE=" + (In() / "every.iif").string(), "/CLOSE"});
  }

  // Stored records of a kind; the seeded bill is left out of the bills.
  int Records(const std::string& dump, const std::string& ret) {
    return CountOf(dump, "<" + ret + ">") - (ret == "BillRet" ? 1 : 0);
  }

  void Arm(const fs::path& co, const std::string& request, int count, const std::string& severity) {
    ASSERT_EQ(Shell(Bin("qbhost") + " fault '" + co.string() + "' status " + request + " 3175 " +
                    std::to_string(count) + " " + severity)
                  .status,
              0);
  }

  // The error-log lines that start with `prefix`.
  static std::vector<std::string> LinesStarting(const std::string& log, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
      if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
  }
};

TEST_F(DupCheckRun, EveryCheckedTypeImportedTwiceAddsNothingTheSecondTime) {
  fs::path co = SeededCompany("Dup Co");
  RunResult first = ImportEvery();
  const std::string once = Dump(co);
  const std::string log1 = ErrLogs();
  for (const Block& b : kBlocks) {
    SCOPED_TRACE(b.type);
    EXPECT_NE(log1.find(std::string("\t") + b.ref + "\t"), std::string::npos) << log1 << first.err;
    EXPECT_NE(once.find("<RefNumber>" + std::string(b.ref) + "</RefNumber>"), std::string::npos);
  }
  EXPECT_TRUE(LinesStarting(log1, "ERROR").empty()) << log1;
  EXPECT_EQ(Records(once, "InvoiceRet") + Records(once, "SalesOrderRet") + Records(once, "SalesReceiptRet") +
                Records(once, "EstimateRet") + Records(once, "BillRet") + Records(once, "PurchaseOrderRet") +
                Records(once, "BillPaymentCheckRet") + Records(once, "CheckRet"),
            static_cast<int>(std::size(kBlocks)));

  const RunResult second = ImportEvery();
  const std::string twice = Dump(co);
  // Nothing was added or changed: the bill keeps the one payment's balance.
  EXPECT_EQ(twice, once);
  EXPECT_NE(twice.find("<OpenAmount>60.00</OpenAmount>"), std::string::npos) << twice;
  for (const Block& b : kBlocks)  // the bill and the expense are both bills
    EXPECT_EQ(Records(twice, b.ret), std::string(b.ret) == "BillRet" ? 2 : 1) << b.type;

  // One ERROR line and one "Bypassed " line per block, each naming its number.
  const std::string log2 = ErrLogs();
  const std::vector<std::string> errors = LinesStarting(log2, "ERROR\t");
  ASSERT_EQ(errors.size(), std::size(kBlocks)) << log2 << second.err;
  for (std::size_t i = 0; i < errors.size(); ++i) {
    const Block& b = kBlocks[i];
    const std::string number = b.ref;
    EXPECT_EQ(errors[i].rfind("ERROR\t" + number + "\t\tDuplicate " + b.type + " Number", 0), 0u) << errors[i];
    // The ERROR line and its "Bypassed " line.
    EXPECT_EQ(CountOf(log2, "Duplicate " + std::string(b.type) + " Number"), 2) << log2;
  }
  EXPECT_EQ(CountOf(log2, "Bypassed "), static_cast<int>(std::size(kBlocks))) << log2;
  EXPECT_EQ(CountOf(log2, "Add for RefNo="), 0) << log2;
  EXPECT_EQ(second.status, 1);  // the run ends with errors
}

// The host refuses every look-up of the check (a status with severity Error,
// then Warn): each block is reported as not checked, by its number, and is
// imported; only an Error severity shows the host's box.
TEST_F(DupCheckRun, AFailedLookUpIsAWarningNamingTheBlock) {
  for (const std::string severity : {"Error", "Warn"}) {
    SCOPED_TRACE(severity);
    fs::path co = SeededCompany("Fault Co " + severity);
    ImportEvery();
    // The bill and expense blocks each ask one bill query of their own; the
    // bill payment's own search for its bill comes after them and is answered.
    std::map<std::string, int> armed;
    for (const Block& b : kBlocks) ++armed[b.query];
    for (const auto& [request, count] : armed) Arm(co, request, count, severity);
    const RunResult r = ImportEvery();
    const std::string log = ErrLogs();
    std::vector<std::string> warnings = LinesStarting(log, "WARNING\t");
    // The file's summary warning ("There were ...") is not one of the blocks'.
    std::erase_if(warnings, [](const std::string& l) { return l.find("\t\tThere were ") != std::string::npos; });
    ASSERT_EQ(warnings.size(), std::size(kBlocks)) << log << r.err;
    for (std::size_t i = 0; i < warnings.size(); ++i) {
      const Block& b = kBlocks[i];
      EXPECT_EQ(warnings[i].rfind("WARNING\t" + std::string(b.ref) + "\t\tDuplicate " + b.type + " Number " + b.ref +
                                      " could not be checked",
                                  0),
                0u)
          << warnings[i];
    }
    EXPECT_EQ(CountOf(log, "Add for RefNo="), static_cast<int>(std::size(kBlocks))) << log;
    EXPECT_EQ(CountOf(log, "Bypassed "), 0) << log;
    const std::string dump = Dump(co);
    for (const Block& b : kBlocks)  // imported again beside the first one
      EXPECT_GE(CountOf(dump, "<RefNumber>" + std::string(b.ref) + "</RefNumber>"), 2) << b.type;
    EXPECT_EQ(r.err.find("Error occured.  Status Code = 3175") != std::string::npos, severity == "Error") << r.err;
  }
}

}  // namespace
}  // namespace bp::e2e
