// The real program on a display (Xvfb): the main window's close box pressed
// while a long import runs ends the program once the request set in flight
// is answered, with a status that says the run was cut short, and the
// company holds exactly the invoices its error log reports as added. The
// window takes the click while the import runs (it never freezes).
#include "e2e/harness.h"

#include <sstream>

namespace bp::e2e {
namespace {

class WindowClose : public E2E {};

TEST_F(WindowClose, CloseBoxDuringAnImportEndsAfterTheSetInFlight) {
  if (!HaveWindow()) GTEST_SKIP() << "no xvfb-run or no window module";
  const fs::path company = Company("Close Co");
  HostDo(company,
         "<AccountAddRq><AccountAdd><Name>Income Account</Name><AccountType>Income</AccountType></AccountAdd>"
         "</AccountAddRq><CustomerAddRq><CustomerAdd><Name>Customer</Name></CustomerAdd></CustomerAddRq>"
         "<ItemServiceAddRq><ItemServiceAdd><Name>Item</Name><SalesOrPurchase><AccountRef><FullName>Income Account"
         "</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>");
  constexpr int kInvoices = 20000;
  std::string text = "!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\r\n"
                     "!SPL\tTRNSTYPE\tDATE\tACCNT\tAMOUNT\tPRICE\tQNTY\tINVITEM\r\n!ENDTRNS\r\n";
  for (int i = 1; i <= kInvoices; ++i)
    text += "TRNS\tINVOICE\t8/1/2026\tAccounts Receivable\tCustomer\t10.00\tC" + std::to_string(i) +
            "\r\nSPL\tINVOICE\t8/1/2026\tIncome Account\t-10.00\t10.00\t-1\tItem\r\nENDTRNS\r\n";
  WriteAll(In() / "many.iif", text);
  Settle(In());  // a file changed within the last seconds waits for the next pass

  // The import is a folder-monitoring pass, started by the window's timer:
  // the script's steps (a person's clicks) go on while it runs.
  Settings({{"chkFolderMonitoringActive", "1"}, {"optDispRenameFileDone", "True"}});
  std::string script =
      "rule No Is this for QuickBooks Online Edition\n"
      "rule Yes Start a cycle now?\n"
      "menu frmMain mnuFolderMonitorStart\n";
  script += "until frmMain lblMsg Doing Rec#=\n";  // the pass is under way
  script += "close frmMain\n";
  RunResult r = RunWindow(script);
  EXPECT_NE(r.status, 124) << "the program did not end: " << r.err;
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(r.err.find("ui script:"), std::string::npos) << r.err;

  long added = 0;
  std::istringstream log(ErrLogs());
  for (std::string line; std::getline(log, line);)
    if (line.rfind("INFO", 0) == 0 && line.find("InvoiceAdd for RefNo=") != std::string::npos &&
        line.find(" OK") != std::string::npos)
      ++added;
  const long held = CountOf(Dump(company), "<InvoiceRet>");
  EXPECT_EQ(held, added);
  EXPECT_LT(held, kInvoices);  // cut short, not run to its end
  EXPECT_NE(DebugLogs().find("CloseEnd asked for during an import"), std::string::npos);
}

}  // namespace
}  // namespace bp::e2e
