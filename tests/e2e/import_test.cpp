// Command-line imports of real files: the logs a run leaves, the line-end
// repair, the per-record rules and the exit status.
#include "e2e/harness.h"

namespace bp::e2e {
namespace {

constexpr const char* kInvoice = "2007_Invoice_With_Sales_Tax_Preferenceon.iif";

class ImportRun : public E2E {};

TEST_F(ImportRun, InvoiceFileFromTheCommandLine) {
  const fs::path company = Company("Acme Supply");
  // The zero-rate tax item the settings name (the sample adds its own tax item).
  HostDo(company, "<ItemSalesTaxAddRq><ItemSalesTaxAdd><Name>Out of State</Name><TaxRate>0</TaxRate>"
                  "</ItemSalesTaxAdd></ItemSalesTaxAddRq>");
  Settings({});
  fs::copy_file(Sample(kInvoice), In() / "inv.iif");
  RunResult r = Brindlepost({"/FILE=" + (In() / "inv.iif").string(), "/CLOSE"});
  const std::string log = ErrLogs();
  EXPECT_NE(log.find("Opening file " + (In() / "inv.iif").string() + " for import into QB Company Acme Supply"),
            std::string::npos);
  // The lists and the invoice land; its INFO line ends in " OK " and states
  // the amount the company holds: the tax item the sample adds taxes it.
  EXPECT_NE(log.find("InvoiceAdd for RefNo=10, Name=Customer, Date=8/2/2006, Amt=10.25 OK "), std::string::npos) << log;
  EXPECT_NE(log.find("Complete File =inv.iif, records in file = 28, Items = 2, Trans =1"), std::string::npos) << log;
  EXPECT_EQ(log.find("are not imported yet"), std::string::npos) << log;
  EXPECT_NE(DebugLogs().find("Do It Exit True"), std::string::npos);
  const std::string dump = Dump(company);
  EXPECT_NE(dump.find("<InvoiceRet>"), std::string::npos);
  EXPECT_NE(dump.find("<RefNumber>10</RefNumber>"), std::string::npos);
  EXPECT_NE(dump.find("<BalanceRemaining>10.25</BalanceRemaining>"), std::string::npos) << dump;
  // "Don't Do Anything" leaves the file. The tax item the sample adds is
  // found by its tax row: no ERROR, only the sample's heading warnings.
  EXPECT_TRUE(fs::exists(In() / "inv.iif"));
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(ImportRun, FileAndCloseInOneArgument) {
  const fs::path company = Company("Acme Supply");
  Settings({});
  WriteAll(In() / "ship.iif", "!SHIPMETH\tNAME\r\nSHIPMETH\tRiver Barge\r\n");
  RunResult r = Brindlepost({"/FILE=" + (In() / "ship.iif").string() + "/CLOSE"});
  EXPECT_NE(ErrLogs().find("Opening file " + (In() / "ship.iif").string() + " for import into QB Company Acme Supply"),
            std::string::npos);
  EXPECT_NE(Dump(company).find("<Name>River Barge</Name>"), std::string::npos);
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(ImportRun, LineEndRepairGivesTheSameRecords) {
  Settings({});
  const std::string crlf = ReadAll(Sample(kInvoice));
  auto with = [&](const std::string& end) {
    std::string out;
    for (size_t i = 0; i < crlf.size(); ++i) {
      if (crlf.compare(i, 2, "\r\n") == 0) {
        out += end;
        ++i;
      } else {
        out += crlf[i];
      }
    }
    return out;
  };
  struct Case {
    const char* name;
    std::string text;
    bool copied;  // read from its "~" copy in the data folder
  };
  std::string mixed = with("\n");
  for (size_t i = 0, n = 0; i < mixed.size(); ++i)
    if (mixed[i] == '\n' && (n++ % 2 == 0)) mixed[i] = '\r';  // lone CRs and lone LFs, no CR LF
  const std::vector<Case> cases = {
      {"crlf.iif", crlf, false}, {"cr.iif", with("\r"), true}, {"lf.iif", with("\n"), true}, {"mixed.iif", mixed, true}};
  std::string expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearLogs();
    // Each file goes into a company of its own, so every run adds the same.
    Company(std::string("Acme ") + c.name);
    WriteAll(In() / c.name, c.text);
    Brindlepost({"/FILE=" + (In() / c.name).string(), "/CLOSE"});
    const std::string log = ErrLogs();
    // What was imported; the record count may differ by the empty last line
    // a rewritten copy ends with.
    size_t at = log.find("Items =");
    ASSERT_NE(at, std::string::npos) << log;
    std::string summary = log.substr(at, log.find('\n', at) - at);
    if (expected.empty()) expected = summary;
    EXPECT_EQ(summary, expected);
    EXPECT_EQ(fs::exists(DataFolder() / (std::string("~") + c.name)), c.copied);
  }
}

TEST_F(ImportRun, PerRecordRules) {
  const fs::path company = Company("Acme Supply");
  Settings({});
  const std::string hdr = "!ACCNT\tNAME\tACCNTTYPE\r\n";
  std::string fields152;
  for (int i = 0; i < 152; ++i) fields152 += (i ? "\t" : "") + std::string("F");
  struct Case {
    const char* name;
    std::string text;
    const char* expect;      // in the error log
    const char* notExpect;   // never in the error log
  };
  const std::vector<Case> cases = {
      {"short.iif", hdr + "AB\r\n\t\t\t\tX\r\n,,,,X\r\nACCNT\tCash\tBANK\r\n",
       "Complete File =short.iif, records in file = 5", "Unknown Type"},
      {"quoted.iif", "\"!ACCNT\tNAME\tACCNTTYPE\"\r\n\"ACCNT\tPetty Cash\tBANK\"\r\n",
       "Complete File =quoted.iif, records in file = 2", "Unknown Type"},
      {"wide.iif", hdr + fields152 + "\r\nACCNT\tCash\tBANK\r\n", "Input incorrect, CR or LF may be missing",
       "Complete File ="},
      {"empty.iif", "", "Complete File =empty.iif, records in file = 0", "Input incorrect"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearLogs();
    WriteAll(In() / c.name, c.text);
    RunResult r = Brindlepost({"/FILE=" + (In() / c.name).string(), "/CLOSE"});
    const std::string log = ErrLogs();
    EXPECT_NE(log.find(c.expect), std::string::npos) << log << r.err;
    if (c.notExpect) {
      EXPECT_EQ(log.find(c.notExpect), std::string::npos) << log;
    }
  }
  // The short and quoted lines' accounts landed; the wide file's did not.
  const std::string dump = Dump(company);
  EXPECT_NE(dump.find("<FullName>Cash</FullName>"), std::string::npos);
  EXPECT_NE(dump.find("<FullName>Petty Cash</FullName>"), std::string::npos);
}

TEST_F(ImportRun, BareFileNameIsImportedThenTheProgramEnds) {
  Company("Acme Supply");
  Settings({});
  WriteAll(home_.Root() / "bare.iif", "!ACCNT\tNAME\r\nACCNT\tCash\r\n");
  RunResult r = Brindlepost({"bare.iif"});
  EXPECT_EQ(r.status, 0) << r.err;  // no close word: the close-down rule ends the program
  EXPECT_NE(ErrLogs().find("Opening file " + (home_.Root() / "bare.iif").string()), std::string::npos) << r.err;
}

TEST_F(ImportRun, MissingUnattendedCompanyFileEndsACommandLineRun) {
  Company("Acme Supply");
  Settings({{"chkAllowUnattended", "1"}, {"txtQBPth", (home_.Root() / "nowhere/").string()}, {"txtQBFn", "x.qbw"}});
  fs::copy_file(Sample(kInvoice), In() / "inv.iif");
  RunResult r = Brindlepost({"/FILE=" + (In() / "inv.iif").string(), "/CLOSE"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("File not found and cannot be opened."), std::string::npos) << r.err;
  EXPECT_EQ(ErrLogs().find("Opening file"), std::string::npos);
}

}  // namespace
}  // namespace bp::e2e
