// Start-up that cannot go on: a person's run keeps the window open to mend
// what stopped it; a run from a command line (nobody there) ends with
// status 2 and says why.
#include "e2e/harness.h"

namespace bp::e2e {
namespace {

class StartupEnds : public E2E {
 protected:
  // Regional settings of a country the program does not know, so that no
  // country is chosen unless the settings choose one.
  void UnknownRegion() {
    WriteAll(home_.ConfigHome() / "Morvil/registry-user.txt",
             "[Control Panel\\International]\n\"sCountry\"=\"Germany\"\n\"sShortDate\"=\"dd.MM.yyyy\"\n");
    fs::permissions(home_.ConfigHome() / "Morvil/registry-user.txt", fs::perms::owner_read | fs::perms::owner_write);
  }
};

constexpr const char* kNoCountry = "There is no country selected. Please select it then a restart will be required.";

// Start-up ends that a person can mend from the window: no country (end C)
// and an unattended company file that is not there (end A). A person's run
// keeps the window open; the same start from a command line ends with
// status 2, its message given once.
TEST_F(StartupEnds, EndsWaitForAPersonAndEndAnUnattendedRun) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> settings;
    const char* message;
  };
  const Case cases[] = {
      {"no country", {{"txtQBPth", ""}}, kNoCountry},
      {"unattended file missing",
       {{"cboCountry", "US   United States"}, {"chkAllowUnattended", "1"}, {"txtQBPth", "/nonexistent-folder/"},
        {"txtQBFn", "Gone.qbw"}},
       "File not found and cannot be opened."},
  };
  Company("Acme Supply");
  UnknownRegion();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings(c.settings);
    ClearLogs();
    RunResult person = BrindlepostUntil({"--headless"}, c.message, 60);
    EXPECT_EQ(person.status, 124) << person.err;  // still running when stopped
    EXPECT_NE(person.err.find(c.message), std::string::npos) << person.err;

    ClearLogs();
    RunResult unattended = Brindlepost({"/CLOSE"}, 60);
    EXPECT_EQ(unattended.status, 2) << unattended.err;
    EXPECT_EQ(CountOf(unattended.err, c.message), 1) << unattended.err;
  }
}

TEST_F(StartupEnds, ImportAllWithoutADispositionEndsWithStatusTwo) {
  Company("Acme Supply");
  Settings({{"optDispRenameFileDont", "True"}, {"cboCountry", "US   United States"}});
  WriteAll(In() / "a.iif", "!ACCNT\tNAME\tACCNTTYPE\r\nACCNT\tTill\tBANK\r\n");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"/IMPORT_ALL"}, std::vector<std::string>{"/IMPORT_ALL", "/CLOSE"}}) {
    SCOPED_TRACE(args.size());
    ClearLogs();
    RunResult r = Brindlepost(args, 60);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("Batch importing or folder monitoring requires that the input file dispostion be set to "
                         "delete or move"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(fs::exists(In() / "a.iif"));  // no pass ran
  }
}

}  // namespace
}  // namespace bp::e2e
