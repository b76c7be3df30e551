// Runs that used to hide what happened: a file imported again after its
// disposition failed, a companies file naming one pair twice, a fresh file
// skipped by a one-off run, a refused run ending 0, counted lines lost from
// the log, a blank-padded move-to folder, "nothing imported" missed after a
// warning, one file's warning spoiling the next, a stopped run ending 0, and
// a later file's summary carrying the earlier file's counts.
#include <functional>

#include "e2e/harness.h"

namespace bp::e2e {
namespace {

// A service item: an item added, so its file may be deleted.
std::string ServiceItem(const std::string& name) {
  return "!INVITEM\tNAME\tINVITEMTYPE\tDESC\tACCNT\r\nINVITEM\t" + name + "\tSERV\tx\tSales\r\n";
}

class RunFaults : public E2E {
 public:
  using E2E::At;
  using E2E::Brindlepost;
  using E2E::WriteSettled;
  using E2E::ClearLogs;
  using E2E::Company;
  using E2E::DataFolder;
  using E2E::Dump;
  using E2E::ErrLogs;
  using E2E::HostDo;
  using E2E::In;
  fs::path company_;
  std::string answers_;  // lines typed at the terminal's questions ("" = no terminal)

  int Names(const std::string& name) { return CountOf(Dump(company_), "<Name>" + name + "</Name>"); }
  // A run whose questions are answered at a terminal, one line per answer.
  RunResult Answered(const std::vector<std::string>& args) {
    const fs::path line = In().parent_path() / "answered-run.sh";
    WriteAll(line, "printf '" + answers_ + "' | script -qec \"" + BrindlepostCommand(args) + "\" /dev/null\n");
    return Shell("sh '" + line.string() + "'", 120);
  }
};

struct Fault {
  const char* name;
  std::map<std::string, std::string> options;
  // Writes the input (and runs earlier runs); returns the run's arguments.
  std::function<std::vector<std::string>(RunFaults&)> arrange;
  int status;
  std::vector<std::string> logHas;    // "@": the input folder
  std::vector<std::string> logLacks;
  std::vector<std::string> inFolder;  // files left in the input folder
  std::vector<std::string> gone;      // files no longer there
  std::function<void(RunFaults&, const std::string& log)> books;  // what the company holds afterwards
};

const std::string kLong = std::string(241, 'L') + ".iif";  // renamed with a date and time: too long a name

const std::vector<Fault> kFaults = {
    {"FailedDispositionIsNotImportedAgain",
     {{"optDispRenameFile", "True"}},
     [](RunFaults& t) {
       t.WriteSettled(kLong, ShipMethods({"Long Barge"}));
       EXPECT_EQ(t.Brindlepost({"/IMPORT_ALL", "/CLOSE"}).status, 1);
       EXPECT_NE(t.ErrLogs().find("Do File Dispostion Err="), std::string::npos) << t.ErrLogs();
       t.ClearLogs();
       return std::vector<std::string>{"/IMPORT_ALL", "/CLOSE"};
     },
     1,
     {"ERROR\t\t\tFile @/" + kLong +
      " was not imported: it was imported before and could not then be moved, renamed or deleted. Check that "
      "import, then move or delete the file (a file that changes is imported again)"},
     {"Opening file"},
     {kLong},
     {},
     [](RunFaults& t, const std::string&) {
       EXPECT_EQ(t.Names("Long Barge"), 1);
       // Changed, it is a new file: imported (and its rename fails again).
       t.ClearLogs();
       t.WriteSettled(kLong, ShipMethods({"Long Barge", "Second Barge"}));
       EXPECT_EQ(t.Brindlepost({"/IMPORT_ALL", "/CLOSE"}).status, 1);
       EXPECT_NE(t.ErrLogs().find("Opening file " + (t.In() / kLong).string()), std::string::npos);
       EXPECT_EQ(t.Names("Second Barge"), 1);
     }},
    {"CompaniesFileNamingAPairTwiceImportsItOnce",
     {},
     [](RunFaults& t) {
       // The zero-tax item the settings name: the batch keeps it for the company.
       t.HostDo(t.company_, "<ItemSalesTaxAddRq><ItemSalesTaxAdd><Name>Out of State</Name><TaxRate>0</TaxRate>"
                            "</ItemSalesTaxAdd></ItemSalesTaxAddRq>");
       t.WriteSettled("a/ship.iif", ShipMethods({"Batch Barge"}));
       const std::string row = (t.In() / "a").string() + "\t" + t.company_.string() + "\r\n";
       WriteAll(t.DataFolder() / "Companies.tdt", row + row);
       return std::vector<std::string>{"/COMPANIESFILE", "/CLOSE"};
     },
     0,
     {"WARNING\t\t\tThe companies file names the folder @/a and the company "},
     {},
     {"a/ship.iif"},
     {},
     [](RunFaults& t, const std::string& log) {
       EXPECT_EQ(CountOf(log, "Opening file " + (t.In() / "a/ship.iif").string()), 1) << log;
       EXPECT_EQ(t.Names("Batch Barge"), 1);
     }},
    {"OneOffRunWaitsForAFreshFile",
     {{"optDispRenameFileDone", "True"}},
     [](RunFaults& t) {
       WriteAll(t.In() / "fresh.iif", ShipMethods({"Fresh Barge"}));  // changed just now
       return std::vector<std::string>{"/IMPORT_ALL", "/CLOSE"};
     },
     0,
     {"Complete File =fresh.iif"},
     {"WARNING"},
     {"fresh.DONE"},
     {"fresh.iif"},
     [](RunFaults& t, const std::string&) { EXPECT_EQ(t.Names("Fresh Barge"), 1); }},
    {"MoveToWithoutAFolderEndsWithStatusTwo",
     {{"optDispMoveFile", "True"}, {"txtDispMoveToFolder", ""}},
     [](RunFaults& t) {
       WriteAll(t.In() / "a.iif", ShipMethods({"Refused Barge"}));
       return std::vector<std::string>{"/FILE=" + (t.In() / "a.iif").string(), "/CLOSE"};
     },
     2,
     {"ERROR\t\t\tThe import did not start: File disposition set to move to folder but folder is blank or does not "
      "exists"},
     {"Opening file"},
     {"a.iif"},
     {},
     [](RunFaults& t, const std::string&) { EXPECT_EQ(t.Names("Refused Barge"), 0); }},
    {"MoveToFolderWithBlanksIsTrimmed",
     {{"optDispMoveFile", "True"}},
     [](RunFaults& t) {
       fs::create_directories(t.In().parent_path() / "done");
       // The settings line keeps the blanks the person typed around the folder.
       std::string ini = ReadAll(t.DataFolder() / "Brindlepost.ini");
       ini.insert(ini.find("[frmMain]\r\n") + 11,
                  "txtDispMoveToFolder=  " + (t.In().parent_path() / "done").string() + "  \r\n");
       WriteAll(t.DataFolder() / "Brindlepost.ini", ini);
       WriteAll(t.In() / "m.iif", ShipMethods({"Moved Barge"}));
       return std::vector<std::string>{"/FILE=" + (t.In() / "m.iif").string(), "/CLOSE"};
     },
     0,
     {"INFO\tMoving @/m.iif to "},
     {"Move to folder invalid"},
     {},
     {"m.iif"},
     [](RunFaults& t, const std::string&) {
       EXPECT_TRUE(fs::exists(t.In().parent_path() / "done/m.iif"));
       EXPECT_EQ(t.Names("Moved Barge"), 1);
     }},
    {"Utf16WithoutByteOrderMarkImportsNothing",
     {},
     [](RunFaults& t) {
       std::string wide;
       for (char c : ShipMethods({"Wide Barge"})) wide += std::string{c, '\0'};
       WriteAll(t.In() / "wide.iif", wide);
       return std::vector<std::string>{"/FILE=" + (t.In() / "wide.iif").string(), "/CLOSE"};
     },
     1,
     {"Nothing was imported from wide.iif"},
     {},
     {"wide.iif"},
     {},
     [](RunFaults& t, const std::string&) { EXPECT_EQ(t.Names("Wide Barge"), 0); }},
    {"OneFilesWarningDoesNotKeepTheNextFromBeingDeleted",
     {{"optDispDeleteFile", "True"}},
     [](RunFaults& t) {
       t.WriteSettled("a.iif", "!SHIPMETH\tNAME\r\nFOO\tbar\r\n");  // nothing imported: a warning
       t.WriteSettled("b.iif", ServiceItem("Clean Service"));
       t.WriteSettled("c.iif", ServiceItem("Other Service"));
       return std::vector<std::string>{"/IMPORT_ALL", "/CLOSE"};
     },
     1,
     {"Complete File =b.iif, records in file = 2, Items = 1, Trans =0, Not Modified = 0, Any Type Cnt=0, Errs=0, "
      "Warnings=0",
      "Complete File =c.iif, records in file = 2, Items = 1, Trans =0, Not Modified = 0, Any Type Cnt=0, Errs=0, "
      "Warnings=0",
      "INFO\tComplete Run, files = 3, "},
     {"b.iif.NOTDONE", "c.iif.NOTDONE"},
     {"a.iif.NOTDONE"},
     {"b.iif", "c.iif", "b.iif.NOTDONE", "c.iif.NOTDONE"},
     [](RunFaults& t, const std::string&) {
       EXPECT_EQ(t.Names("Clean Service"), 1);
       EXPECT_EQ(t.Names("Other Service"), 1);
     }},
    {"CancelAtAQuestionStopsWithStatusOne",
     {},
     [](RunFaults& t) {
       t.answers_ = "c\\n";
       t.WriteSettled("s.iif", ShipMethods({"First Barge"}) + "FOO\tbar\r\nSHIPMETH\tLast Barge\r\n");
       return std::vector<std::string>{"/FILE=" + (t.In() / "s.iif").string(), "/CLOSE"};
     },
     1,
     {"ERROR\t3\t\tImport of s.iif stopped at record 3: stopped by the user; the rest of the file was not imported"},
     {},
     {"s.iif"},
     {},
     [](RunFaults& t, const std::string&) {
       EXPECT_EQ(t.Names("First Barge"), 1);
       EXPECT_EQ(t.Names("Last Barge"), 0);
     }},
    {"EndingTheProgramAtAQuestionStopsWithStatusThree",
     {},
     [](RunFaults& t) {
       t.answers_ = "n\\ny\\n";
       t.WriteSettled("e.iif", ShipMethods({"Early Barge"}) + "FOO\tbar\r\nSHIPMETH\tLate Barge\r\n");
       return std::vector<std::string>{"/FILE=" + (t.In() / "e.iif").string(), "/CLOSE"};
     },
     3,
     {"ERROR\t3\t\tImport of e.iif stopped at record 3: the program was ended; the rest of the file was not "
      "imported"},
     {},
     {"e.iif"},
     {},
     [](RunFaults& t, const std::string&) {
       EXPECT_EQ(t.Names("Early Barge"), 1);
       EXPECT_EQ(t.Names("Late Barge"), 0);
     }},
};

void PrintTo(const Fault& f, std::ostream* out) { *out << f.name; }

class EachFault : public RunFaults, public ::testing::WithParamInterface<Fault> {};

TEST_P(EachFault, RunSaysWhatHappened) {
  const Fault& c = GetParam();
  company_ = Company("Acme Supply");
  Settings(c.options);
  const std::vector<std::string> args = c.arrange(*this);
  if (!answers_.empty() && std::system("command -v script > /dev/null 2>&1") != 0) GTEST_SKIP() << "no script";
  const RunResult r = answers_.empty() ? Brindlepost(args) : Answered(args);
  const std::string log = ErrLogs();
  EXPECT_EQ(r.status, c.status) << r.err << lastOut_ << log;
  for (const std::string& has : c.logHas) EXPECT_NE(log.find(At(has)), std::string::npos) << At(has) << "\n" << log;
  for (const std::string& lacks : c.logLacks) EXPECT_EQ(log.find(At(lacks)), std::string::npos) << lacks << "\n" << log;
  for (const std::string& f : c.inFolder) EXPECT_TRUE(fs::exists(In() / f)) << f;
  for (const std::string& f : c.gone) EXPECT_FALSE(fs::exists(In() / f)) << f;
  if (c.books) c.books(*this, log);
}

INSTANTIATE_TEST_SUITE_P(RunFaults, EachFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bp::e2e

namespace bp::e2e {
namespace {

// From the window, where every file's log is started afresh: the zero-tax
// question's ERROR, written before the file is read, stays in the log whose
// summary counts it.
TEST_F(RunFaults, ZeroTaxItemErrorStaysInTheLogOfAWindowRun) {
  if (!HaveWindow()) GTEST_SKIP() << "no xvfb-run or no window module";
  company_ = Company("Acme Supply");
  Settings({{"cboZeroTaxItem", ""}});
  // The only input file is selected at start (a click on it would take the
  // selection away again, depending on when start-up selected it).
  WriteAll(In() / "z.iif", ShipMethods({"Window Barge"}));
  const std::string script =
      "rule No Is this for QuickBooks Online Edition\nrule Yes Zero Sales Tax Item Missing\nrule Yes There were\n"
      "answer Yes\nclick frmMain cmdGO\nuntil frmMain lblMsg Complete\nclose frmMain\n";
  const RunResult r = RunWindow(script);
  EXPECT_NE(r.status, 124) << "the window never closed: " << r.err;
  EXPECT_EQ(r.err.find("ui script:"), std::string::npos) << r.err;
  const std::string log = ReadAll(DataFolder() / "Brindlepostz.iif.Err.Log");
  EXPECT_NE(log.find("ERROR\t\tZero Sales Tax Item Missing and may be required for proper tax Calculations"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Complete File =z.iif, records in file = 2, Items = 0, Trans =0, Not Modified = 0, Any Type "
                     "Cnt=0, Errs=1, Warnings=0"),
            std::string::npos)
      << log;
  EXPECT_EQ(Names("Window Barge"), 1);
}

}  // namespace
}  // namespace bp::e2e

namespace bp::e2e {
namespace {

// A companies-file batch whose company folder is removed while one of its
// files is being imported (at that file's question): before the company's
// next file the batch asks about the folder. Cancel ends the batch (the
// next company is left alone); Yes leaves the company's other files and
// goes on with the next company.
struct VanishedFolder {
  const char* name;
  const char* answer;  // typed at the folder's question
  int status;
  std::vector<std::string> logHas;  // "@": the input folder
  std::vector<std::string> logLacks;
  int nextCompanyBarges;  // "Next Barge" records in the next company
};

class FolderVanishes : public RunFaults, public ::testing::WithParamInterface<VanishedFolder> {
 protected:
  // Waits (up to a minute, a guard against a hang) until the terminal's
  // output holds `text`.
  static std::string WaitFor(const std::string& out, const std::string& text) {
    return "i=0; until grep -qsF '" + text + "' '" + out + "' || [ $i -ge 600 ]; do sleep 0.1; i=$((i+1)); done; ";
  }
};

void PrintTo(const VanishedFolder& c, std::ostream* out) { *out << c.name; }

TEST_P(FolderVanishes, BatchAsksAboutTheFolder) {
  if (std::system("command -v script > /dev/null 2>&1") != 0) GTEST_SKIP() << "no script";
  const VanishedFolder& c = GetParam();
  const fs::path first = Company("First Co", false), next = Company("Next Co", false);
  for (const fs::path& co : {first, next})
    HostDo(co, "<ItemSalesTaxAddRq><ItemSalesTaxAdd><Name>Out of State</Name><TaxRate>0</TaxRate>"
               "</ItemSalesTaxAdd></ItemSalesTaxAddRq>");
  company_ = first;
  Settings({});
  // The first file raises a question at its unknown record; the second is
  // never reached.
  WriteAll(In() / "a/1.iif", ShipMethods({"Early Barge"}) + "FOO\tbar\r\n");
  WriteAll(In() / "a/2.iif", ShipMethods({"Left Barge"}));
  WriteAll(In() / "b/3.iif", ShipMethods({"Next Barge"}));
  Settle(In());
  WriteAll(DataFolder() / "Companies.tdt", (In() / "a").string() + "\t" + first.string() + "\r\n" +
                                               (In() / "b").string() + "\t" + next.string() + "\r\n");
  const std::string out = (home_.Root() / "stdout.txt").string(), err = (home_.Root() / "stderr.txt").string();
  const std::string feed = "{ " + WaitFor(out, "FOO") + "rm -rf '" + (In() / "a").string() + "'; printf 'y\\n'; " +
                           WaitFor(out, "Folder not found") + "printf '" + c.answer + "\\n'; }";
  const RunResult r = RunLine("cd '" + home_.Root().string() + "' && " + feed + " | timeout 120 script -qec \"" +
                                  BrindlepostCommand({"/COMPANIESFILE", "/CLOSE"}) + "\" /dev/null > '" + out +
                                  "' 2> '" + err + "'",
                              out, err);
  const std::string log = ErrLogs();
  EXPECT_EQ(r.status, c.status) << r.err << lastOut_ << log;
  EXPECT_NE(log.find(At("ERROR\t\tFolder not found \t@/a")), std::string::npos) << log;
  for (const std::string& has : c.logHas) EXPECT_NE(log.find(At(has)), std::string::npos) << At(has) << "\n" << log;
  for (const std::string& lacks : c.logLacks) EXPECT_EQ(log.find(At(lacks)), std::string::npos) << lacks << "\n" << log;
  EXPECT_EQ(Names("Early Barge"), 1);
  EXPECT_EQ(Names("Left Barge"), 0);
  company_ = next;
  EXPECT_EQ(Names("Next Barge"), c.nextCompanyBarges);
}

INSTANTIATE_TEST_SUITE_P(RunFaults, FolderVanishes,
                         ::testing::Values(VanishedFolder{"CancelEndsTheBatch", "c", 1, {},
                                                          {"Opening file @/b/3.iif", "Completed companies file"}, 0},
                                           VanishedFolder{"YesGoesOnWithTheNextCompany", "y", 1,
                                                          {"Opening file @/b/3.iif",
                                                           "Completed companies file, companies having files=2 out of "
                                                           "2, Files Processed=2"},
                                                          {"Opening file @/a/2.iif"}, 1}),
                         [](const ::testing::TestParamInfo<VanishedFolder>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace bp::e2e
