// The main window's settings file across runs: a command-line run and a plain
// start leave it byte for byte as it was, and a saved blank item type is
// still the one chosen at the next start.
#include "e2e/harness.h"

namespace bp::e2e {
namespace {

class MainWinSettings : public E2E {};

TEST_F(MainWinSettings, RunsLeaveTheFileAsItWasAndTheBlankItemTypeActs) {
  const fs::path co = Company("Settings Co");
  Settings({{"txtQBPth", home_.Root().string() + "/"}}, {{"frmSettings", {{"cboItemTypeBlank", "PART"}}}});
  const std::string before = ReadAll(DataFolder() / "Brindlepost.ini");
  WriteAll(In() / "items.iif", "!INVITEM\tNAME\tINVITEMTYPE\tDESC\tACCNT\tPRICE\r\n"
                               "INVITEM\tBlank Kind\t\tNo type given\tSales\t3.00\r\n");

  RunResult r = Brindlepost({"/FILE=" + (In() / "items.iif").string(), "/CLOSE"});
  EXPECT_EQ(r.status, 0) << r.err << ErrLogs();
  EXPECT_EQ(ReadAll(DataFolder() / "Brindlepost.ini"), before);
  // The row without a type became a non-inventory part, as saved.
  const std::string dump = Dump(co);
  const size_t at = dump.find("<Name>Blank Kind</Name>");
  ASSERT_NE(at, std::string::npos) << dump;
  const size_t start = dump.rfind('\n', at);
  EXPECT_NE(dump.substr(start == std::string::npos ? 0 : start, at - start).find("ItemNonInventoryRet"),
            std::string::npos)
      << dump;

  r = Brindlepost({"/CLOSE"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadAll(DataFolder() / "Brindlepost.ini"), before);
}

}  // namespace
}  // namespace bp::e2e
