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

TEST_F(StartupEnds, NoCountryWaitsForAPersonAndEndsAnUnattendedRun) {
  Company("Acme Supply");
  UnknownRegion();
  Settings({{"txtQBPth", ""}});

  // A person's run (no command line): the window stays open for a country.
  RunResult person = BrindlepostUntil({"--headless"}, kNoCountry, 60);
  EXPECT_EQ(person.status, 124) << person.err;  // still running when stopped
  EXPECT_NE(person.err.find(kNoCountry), std::string::npos) << person.err;

  // The same start from a command line: status 2 with the message.
  ClearLogs();
  RunResult unattended = Brindlepost({"/CLOSE"}, 60);
  EXPECT_EQ(unattended.status, 2) << unattended.err;
  EXPECT_NE(unattended.err.find(kNoCountry), std::string::npos) << unattended.err;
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
