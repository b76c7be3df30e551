// Runs as users start them: file dispositions, one monitoring pass over a
// folder, a companies batch, refused runs and the close-down rule.
#include "e2e/harness.h"

namespace bp::e2e {
namespace {

// The input for most runs: a heading row and one ACCNT row, each ending in CR LF. It is also the
// text a moved or renamed file must still hold byte for byte, which shows the disposition carried
// the file unchanged.
const std::string kAccounts = "!ACCNT\tNAME\tACCNTTYPE\r\nACCNT\tCash\tBANK\r\n";

class Runs : public E2E {
 protected:
  // Builds the whole switch as one argument. For example, "inv.iif" gives "/FILE=" followed by the
  // absolute path of inv.iif in the input folder.
  std::string FileArg(const std::string& name) { return "/FILE=" + (In() / name).string(); }
};

// Each case starts from an empty input folder and an empty done folder. Where a file already sits
// at the target, the input must land under the same name with "_1" before the extension, and the
// file already there must still read "keep me".
TEST_F(Runs, DispositionNeverReplacesAFile) {
  Company("Acme Supply");
  // The move target exists before the cases run, so optDispMoveFile has a real folder to name in
  // txtDispMoveToFolder.
  const fs::path moveTo = home_.Root() / "done";
  fs::create_directories(moveTo);
  struct Case {
    const char* option;
    const char* existing;  // a file already at the target (relative to the home)
    const char* result;    // where the input file ends up; "" = stays
  };
  // Every case with a non-empty result also names an existing file, because the else branch reads
  // that file back. A new case with a result but a null existing would dereference null.
  const std::vector<Case> cases = {
      {"optDispRenameFileDont", nullptr, ""},
      {"optDispDeleteFile", nullptr, ""},  // nothing imported: never deleted
      {"optDispMoveFile", "done/inv.iif", "done/inv_1.iif"},
      {"optDispRenameFileWithPrefix", "in/~inv.iif", "in/~inv_1.iif"},
      {"optDispRenameFileDone", "in/inv.DONE", "in/inv_1.DONE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    // Logs and both folders are cleared each time, so a file left by the case before cannot become
    // the next case's collision.
    ClearLogs();
    fs::remove_all(In());
    fs::remove_all(moveTo);
    fs::create_directories(In());
    fs::create_directories(moveTo);
    Settings({{c.option, "True"}, {"txtDispMoveToFolder", moveTo.string()}});
    WriteAll(In() / "inv.iif", kAccounts);
    // The collision is written before the run. For the prefix case, "in/~inv.iif" already exists,
    // so the renamed input must become "in/~inv_1.iif".
    if (c.existing) WriteAll(home_.Root() / c.existing, "keep me");
    Brindlepost({FileArg("inv.iif"), "/CLOSE"});
    if (std::string(c.result).empty()) {
      EXPECT_TRUE(fs::exists(In() / "inv.iif"));
    } else {
      EXPECT_FALSE(fs::exists(In() / "inv.iif"));
      EXPECT_EQ(ReadAll(home_.Root() / c.result), kAccounts);
      EXPECT_EQ(ReadAll(home_.Root() / c.existing), "keep me");
    }
    // Nothing was imported, so the delete option must leave the file in place and log that the
    // input could not be deleted.
    if (std::string(c.option) == "optDispDeleteFile") {
      EXPECT_NE(ErrLogs().find("Can not delete Input file"), std::string::npos);
    }
  }
}

// The stamped name is checked only by its shape: it starts with "inv_", ends with ".iif" and is 23
// characters long, the length of the example in the check. The result therefore does not depend on
// the clock.
TEST_F(Runs, DispositionWithDateAndTime) {
  Company("Acme Supply");
  Settings({{"optDispRenameFile", "True"}});
  WriteAll(In() / "inv.iif", kAccounts);
  Brindlepost({FileArg("inv.iif"), "/CLOSE"});
  std::vector<std::string> names;
  // Exactly one entry in the folder shows the rename left no copy under the old name.
  for (const auto& e : fs::directory_iterator(In())) names.push_back(e.path().filename().string());
  ASSERT_EQ(names.size(), 1u);
  EXPECT_TRUE(names[0].rfind("inv_", 0) == 0 && names[0].size() == std::string("inv_20261214_101010.iif").size() &&
              names[0].substr(names[0].size() - 4) == ".iif")
      << names[0];
}

// With account checking on, the file is read twice, once by the check pass and once by the import.
// The check pass must not dispose of the file, or the import would log "The file was not found".
TEST_F(Runs, AccountCheckingPassLeavesTheFileToTheImport) {
  Company("Acme Supply");
  Settings({{"chkCheckAccnts", "1"}, {"optDispRenameFileDone", "True"}});
  WriteAll(In() / "inv.iif", kAccounts);
  RunResult r = Brindlepost({FileArg("inv.iif"), "/CLOSE"});
  EXPECT_NE(DebugLogs().find("cmd Go Go Sub Do It Checking Accnts (1)"), std::string::npos);
  const std::string log = ErrLogs();
  // Two openings but only one rename means only the import ran the disposition.
  EXPECT_EQ(CountOf(log, "Opening file " + (In() / "inv.iif").string()), 2);  // checked, then imported
  EXPECT_EQ(CountOf(log, "Renaming "), 1);                                    // disposed of once
  EXPECT_EQ(log.find("The file was not found"), std::string::npos);
  EXPECT_TRUE(fs::exists(In() / "inv.DONE"));
  EXPECT_EQ(r.status, 0) << r.err;
}

// A folder pass picks up only the .iif files. The two good ones become .DONE; the bad one stops on
// its own CRITICAL and keeps its name.
TEST_F(Runs, ImportAllOverAFolder) {
  Company("Acme Supply");
  Settings({{"optDispRenameFileDone", "True"}});
  std::string wide;
  // This builds 152 fields joined by 151 tabs. That is one more than the 151-field limit named in
  // the stop reason of runtime_mends_test, so the row trips the "CR or LF may be missing" check.
  for (int i = 0; i < 152; ++i) wide += (i ? "\t" : "") + std::string("F");
  WriteAll(In() / "good1.iif", kAccounts);
  WriteAll(In() / "good2.iif", kAccounts);
  WriteAll(In() / "bad.iif", "!ACCNT\tNAME\r\n" + wide + "\r\n");
  WriteAll(In() / "notes.txt", "not matching the pattern");
  Settle(In());
  RunResult r = Brindlepost({"/IMPORT_ALL"});
  EXPECT_EQ(r.status, 1) << r.err;  // the file abandoned by its CRITICAL stop is an error
  EXPECT_TRUE(fs::exists(In() / "good1.DONE"));
  EXPECT_TRUE(fs::exists(In() / "good2.DONE"));
  EXPECT_TRUE(fs::exists(In() / "bad.iif"));  // abandoned: no disposition
  EXPECT_TRUE(fs::exists(In() / "notes.txt"));
  EXPECT_NE(DebugLogs().find("Input incorrect, CR or LF may be missing"), std::string::npos);
}

// No disposition is set here, so a folder pass would leave every file where it found it. The run
// must refuse with status 2 and the message on standard error.
TEST_F(Runs, ImportAllRefusesToLeaveFilesInPlace) {
  Company("Acme Supply");
  Settings({});
  WriteAll(In() / "good1.iif", kAccounts);
  RunResult r = Brindlepost({"/IMPORT_ALL"}, 60);
  EXPECT_EQ(r.status, 2);  // a command-line run: nobody there to change the setting
  EXPECT_NE(r.err.find("Batch importing or folder monitoring requires that the input file dispostion be set"),
            std::string::npos);
  // No "Opening file" line shows the refusal comes before any file is read.
  EXPECT_EQ(ErrLogs().find("Opening file"), std::string::npos);
}

TEST_F(Runs, CompaniesBatchImportsEachFileIntoItsOwnCompany) {
  // Unattended: no company is open in the host, the batch opens each file.
  const fs::path a = Company("Alpha Ltd", false), b = Company("Beta Ltd", false);
  WriteAll(In() / "a/alpha.iif", kAccounts);
  WriteAll(In() / "b/beta.iif", kAccounts);
  // The companies list has a ";" line first, then one row per company: folder, TAB, company file.
  // The second folder is quoted, so both the plain and the quoted form of the field are exercised.
  WriteAll(DataFolder() / "Companies.tdt", "; folder\tcompany file\r\n" + (In() / "a").string() + "\t" +
                                               a.string() + "\r\n\"" + (In() / "b").string() + "\"\t" +
                                               b.string() + "\r\n");
  Settings({{"optDispRenameFileDone", "True"}});
  // The bare /COMPANIESFILE names no list, so the run uses the Companies.tdt written into the data
  // folder just above.
  RunResult r = Brindlepost({"/COMPANIESFILE", "/CLOSE"});
  const std::string log = ErrLogs();
  EXPECT_NE(log.find("Opening file " + (In() / "a/alpha.iif").string() + " for import into QB Company Alpha Ltd file=" +
                     a.string()),
            std::string::npos)
      << log << r.err;
  EXPECT_NE(log.find("Opening file " + (In() / "b/beta.iif").string() + " for import into QB Company Beta Ltd file=" +
                     b.string()),
            std::string::npos)
      << log;
  // Both rows had a file and both files were processed, so the summary reads 2 out of 2 and Files
  // Processed=2.
  EXPECT_NE(log.find("Completed companies file, companies having files=2 out of 2, Files Processed=2"),
            std::string::npos);
  EXPECT_TRUE(fs::exists(In() / "a/alpha.DONE"));
  EXPECT_TRUE(fs::exists(In() / "b/beta.DONE"));
}

TEST_F(Runs, OnlineEditionBatchImportsOnlyIntoTheCompanyItsRowNames) {
  // The rows name companies, not files. The host stand-in reaches one
  // Online Edition company, the one open in it: the other row's file must
  // not land there.
  const fs::path online = Company("Online Co", true, "OE");
  WriteAll(In() / "a/mine.iif", kAccounts);
  WriteAll(In() / "b/theirs.iif", kAccounts);
  // Here the second column holds a company name, not a company file. "Other Co" is not the company
  // open in the host.
  WriteAll(DataFolder() / "Companies.tdt",
           (In() / "a").string() + "\tOnline Co\r\n" + (In() / "b").string() + "\tOther Co\r\n");
  Settings({{"chkOnlineEdition", "1"}, {"optDispRenameFileDone", "True"}});
  RunResult r = Brindlepost({"/COMPANIESFILE", "/CLOSE"});
  const std::string log = ErrLogs();
  EXPECT_NE(log.find("Opening file " + (In() / "a/mine.iif").string() + " for import into QB Company Online Co file=" +
                     online.string()),
            std::string::npos)
      << log << r.err;
  EXPECT_TRUE(fs::exists(In() / "a/mine.DONE"));
  EXPECT_EQ(log.find("Opening file " + (In() / "b/theirs.iif").string()), std::string::npos) << log;
  // The refused row is logged as an ERROR and its file is left unread. That error is what makes
  // the exit status 1.
  EXPECT_NE(log.find("ERROR\t\tDifferent Company Name opened=Online Co expected= Other Co"), std::string::npos);
  EXPECT_TRUE(fs::exists(In() / "b/theirs.iif"));
  EXPECT_EQ(r.status, 1);
}

// txtQBNameFromFileB4 "_" takes the company from the part of the file name before "_": "Online
// Co_a.iif" gives Online Co, and "Other Co_b.iif" gives a name the log shows as "OTHER CO".
TEST_F(Runs, OnlineEditionMonitoringRoutesByTheCompanyInTheFileName) {
  Company("Online Co", true, "OE");
  WriteAll(In() / "Online Co_a.iif", kAccounts);
  WriteAll(In() / "Other Co_b.iif", kAccounts);
  // The second argument sets options on another form, here frmQBFiles, alongside the main-window
  // options.
  Settings({{"chkOnlineEdition", "1"}, {"optDispRenameFileDone", "True"}},
           {{"frmQBFiles", {{"txtQBNameFromFileB4", "_"}}}});
  Settle(In());
  RunResult r = Brindlepost({"/IMPORT_ALL"});
  const std::string log = ErrLogs();
  EXPECT_TRUE(fs::exists(In() / "Online Co_a.DONE")) << log << r.err;
  EXPECT_TRUE(fs::exists(In() / "Other Co_b.iif"));
  EXPECT_EQ(log.find("Opening file " + (In() / "Other Co_b.iif").string()), std::string::npos) << log;
  EXPECT_NE(log.find("Different Company Name opened=Online Co expected= OTHER CO"), std::string::npos) << log;
}

// Each case is a settings combination that must stop the run before any file is opened, with its
// message on standard error. The messages are matched exactly as written.
TEST_F(Runs, ValidationRefusesTheRun) {
  Company("Acme Supply");
  struct Case {
    std::map<std::string, std::string> main;
    std::map<std::string, std::map<std::string, std::string>> others;
    const char* message;
  };
  // The cases are, in order: from and to types equal in row 1; the same from type BILL in rows 0
  // and 2; and a move folder name that does not exist.
  const std::vector<Case> cases = {
      {{},
       {{"frmSettings", {{"chkReplaceTransTypes", "1"}, {"cboTrnsTypeWas(1)", "INVOICE"}, {"cboTrnsTypeTo(1)", "INVOICE"}}}},
       "from/to trns type are the same INVOICE"},
      {{},
       {{"frmSettings",
         {{"chkReplaceTransTypes", "1"}, {"cboTrnsTypeWas(0)", "BILL"}, {"cboTrnsTypeTo(0)", "CHECK"},
          {"cboTrnsTypeWas(2)", "BILL"}}}},
       "Mutliple trns type are the same BILL"},
      {{{"optDispMoveFile", "True"}, {"txtDispMoveToFolder", "no-such-folder"}},
       {},
       "File disposition set to move to folder but folder is blank or does not exists"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ClearLogs();
    Settings(c.main, c.others);
    WriteAll(In() / "inv.iif", kAccounts);
    RunResult r = Brindlepost({FileArg("inv.iif"), "/CLOSE"});
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(ErrLogs().find("Opening file"), std::string::npos);
  }
}

// clean.iif is empty and warns.iif carries one unknown heading. Across the table, only the empty
// file run with both conditional words and no /CLOSE stays open, and adding /CLOSE closes it
// again.
TEST_F(Runs, CloseDownRule) {
  Company("Acme Supply");
  Settings({});
  WriteAll(In() / "clean.iif", "");
  WriteAll(In() / "warns.iif", "!ACCNT\tNAME\tNOSUCHHEADING\r\n");  // an unknown heading: a warning
  struct Case {
    std::vector<std::string> words;
    const char* file;
    bool staysOpen;
  };
  const std::vector<Case> cases = {
      {{}, "clean.iif", false},
      {{"/CLOSE"}, "clean.iif", false},
      {{"/CloseIfNoErrors"}, "clean.iif", false},
      {{"/CloseIfNoWarnings"}, "clean.iif", false},
      {{"/CloseIfNoErrors", "/CloseIfNoWarnings"}, "clean.iif", true},
      {{"/CloseIfNoErrors", "/CloseIfNoWarnings", "/CLOSE"}, "clean.iif", false},
      {{"/CloseIfNoErrors", "/CloseIfNoWarnings"}, "warns.iif", false},
  };
  for (const Case& c : cases) {
    // The file switch always comes first, followed by the case's words in order.
    std::vector<std::string> args = {FileArg(c.file)};
    args.insert(args.end(), c.words.begin(), c.words.end());
    std::string trace = c.file;
    // The trace names the file and every word, so a failing case can be told apart from the others
    // that use the same file.
    for (const std::string& w : c.words) trace += " " + w;
    SCOPED_TRACE(trace);
    ClearLogs();  // the end of the start-up is looked for in this run's debug log
    // Staying open is seen from the end of the start-up, never from a time.
    RunResult r = c.staysOpen ? BrindlepostUntil(args, "Load Completed") : Brindlepost(args);
    // A run that stays open is stopped after "Load Completed" and must end with status 124; every
    // other case must end with 0.
    EXPECT_EQ(r.status, c.staysOpen ? 124 : 0) << r.err;
  }
}

}  // namespace
}  // namespace bp::e2e
