// A start without a command line (the window stays open, forced headless) writes
// nothing to the settings file, and the blank item type saved there is the
// one the next start imports with.
#include "e2e/harness.h"

namespace bp::e2e {
namespace {

class UiSettings : public E2E {};

TEST_F(UiSettings, HeadlessStartKeepsTheFileAndTheNextStartUsesTheSavedBlankItemType) {
  const fs::path co = Company("Headless Co");
  Settings({{"txtQBPth", home_.Root().string() + "/"}}, {{"frmSettings", {{"cboItemTypeBlank", "PART"}}}});
  const std::string before = ReadAll(DataFolder() / "Brindlepost.ini");

  // The start-up runs to its end, the window stays open until it is stopped.
  RunResult r = BrindlepostUntil({"--headless"}, "Load Completed");
  EXPECT_EQ(r.status, 124) << r.err;
  EXPECT_EQ(ReadAll(DataFolder() / "Brindlepost.ini"), before);

  WriteAll(In() / "untyped.iif", "!INVITEM\tNAME\tINVITEMTYPE\tDESC\tACCNT\tPRICE\r\n"
                                 "INVITEM\tNo Kind\t\tNo type given\tSales\t4.00\r\n");
  r = Brindlepost({"/FILE=" + (In() / "untyped.iif").string(), "/CLOSE"});
  EXPECT_EQ(r.status, 0) << r.err << ErrLogs();
  EXPECT_EQ(ReadAll(DataFolder() / "Brindlepost.ini"), before);
  const std::string dump = Dump(co);
  const size_t at = dump.find("<Name>No Kind</Name>");
  ASSERT_NE(at, std::string::npos) << dump;
  const size_t start = dump.rfind('\n', at);
  EXPECT_NE(dump.substr(start == std::string::npos ? 0 : start, at - start).find("ItemNonInventoryRet"),
            std::string::npos)
      << dump;
}

}  // namespace
}  // namespace bp::e2e
