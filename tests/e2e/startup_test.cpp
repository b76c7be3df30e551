// Start-up: what the saved options make it read before any import, and the
// "Import=" command line that imports every file of a folder's pattern.
#include "e2e/harness.h"

namespace bp::e2e {
namespace {

class Startup : public E2E {};

TEST_F(Startup, ChecksReadTheirListsOnceAtStart) {
  Company("Acme Supply");
  const std::string chart = home_.Root().string() + "/Chart.iif";
  struct Case {
    const char* name;
    std::map<std::string, std::string> main;
    bool chartFile;
    std::vector<std::string> present, absent;
    int status = 0;  // 1: an error was counted
  };
  const std::vector<Case> cases = {
      {"no checks", {}, false, {}, {"Get Accounts Entered", "Customer Query Sub Entered ,,"}},
      {"account check, chart missing",
       {{"chkCheckAccnts", "1"}, {"optCheckAccntUseExportFile", "True"}},
       false,
       {"Account iif file " + chart + " not found"},
       {},
       1},
      {"account check, chart there",
       {{"chkCheckAccnts", "1"}, {"optCheckAccntUseExportFile", "True"}},
       true,
       {"Get Accounts Entered"},
       {"Chart.iif not found"}},
      {"account check from the company", {{"chkCheckAccnts", "1"}}, true, {}, {"Get Accounts Entered"}},
      {"customers for the blank retry", {{"chkRemoveExtraWhiteSpacesIfErr", "1"}}, false,
       {"Customer Query Sub Entered ,,"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearLogs();
    fs::remove(chart);
    if (c.chartFile) WriteAll(chart, "!ACCNT\tNAME\tACCNUM\r\nACCNT\tCash\t1000\r\n");
    std::map<std::string, std::string> main = c.main;
    main["txtQBPth"] = home_.Root().string() + "/";
    Settings(main);
    RunResult r = Brindlepost({"/CLOSE"});
    EXPECT_EQ(r.status, c.status) << r.err;
    const std::string log = DebugLogs();
    const std::string startup = log.substr(0, log.find("Load, Doing Command Args 1"));
    for (const std::string& s : c.present) EXPECT_NE(startup.find(s), std::string::npos) << s;
    for (const std::string& s : c.absent) EXPECT_EQ(log.find(s), std::string::npos) << s;
  }
}

TEST_F(Startup, ImportLineImportsEveryFileOfThePattern) {
  Company("Acme Supply");
  Settings({{"optDispRenameFileDone", "True"}});
  const fs::path folder = home_.Root() / "drop";
  WriteAll(folder / "a.iif", "");
  WriteAll(folder / "b.iif", "");
  WriteAll(folder / "c.txt", "");
  RunResult r = Brindlepost({"Import=" + folder.string() + "/*.iif"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(folder / "a.DONE"));
  EXPECT_TRUE(fs::exists(folder / "b.DONE"));
  EXPECT_TRUE(fs::exists(folder / "c.txt"));
  EXPECT_NE(DebugLogs().find("Load Doing Files " + folder.string() + "/*.iif"), std::string::npos);

  r = Brindlepost({"IMPORT=" + (home_.Root() / "nowhere").string() + "/*.iif"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("Folder Not Found " + (home_.Root() / "nowhere").string()), std::string::npos) << r.err;
}

}  // namespace
}  // namespace bp::e2e
