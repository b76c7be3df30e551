// A list delete the host refuses, through the real programs: the question
// "Yes to retry, No to Skip, Cancel to Terminate" ends the program at Cancel
// in every run mode where someone answers it (a terminal, the window's Go),
// whether the record is locked or still in use; No skips the record, Yes
// sends the delete again, and a run nobody answers goes on. Each row checks
// what the company holds, the error log and the exit status.
#include "e2e/window_fixture.h"

namespace bp::e2e {
namespace {

// Customers of each row's company: "Parent" is in use by its job.
constexpr const char* kCustomers =
    "<CustomerAddRq><CustomerAdd><Name>Old One</Name></CustomerAdd></CustomerAddRq>"
    "<CustomerAddRq><CustomerAdd><Name>Next One</Name></CustomerAdd></CustomerAddRq>"
    "<CustomerAddRq><CustomerAdd><Name>Parent</Name></CustomerAdd></CustomerAddRq>"
    "<CustomerAddRq><CustomerAdd><Name>Job</Name><ParentRef><FullName>Parent</FullName></ParentRef>"
    "</CustomerAdd></CustomerAddRq>";

std::string Deletes(const std::vector<std::string>& names) {
  std::string text = "!CUST\tNAME\tFUNCTION\r\n";
  for (const std::string& n : names) text += "CUST\t" + n + "\tDELETE\r\n";
  return text;
}

const std::string kLocked = "WARNING\t\tAlready in use - please release then hit Yes to retry, No to Skip, Cancel to "
                            "Terminate ";
const std::string kInUse = "WARNING\t\tEntity has transactions assigned to it and can NOT be deleted ";
const std::string kLeftLocked = "ERROR\t2\t\tList Del: not done, the record stayed locked (3175";
const std::string kEnded = "ERROR\t2\t\tImport of del.iif stopped at record 2: the program was ended;";
const std::string kStopped = "stopped by the user";

enum class Mode {
  Terminal,    // /FILE=del.iif /CLOSE, answered at a terminal
  ImportAll,   // /IMPORT_ALL /CLOSE over del.iif and then later.iif, at a terminal
  Window,      // the main window: the file picked, Go, the question answered
  Unattended,  // /FILE=del.iif /CLOSE with no terminal: nobody answers
};

struct Row {
  const char* what;
  Mode mode;
  bool lock;            // the host finds the first delete's record locked once
  std::string file;     // del.iif
  std::string answers;  // typed at the terminal, or the window's answer ("Cancel")
  std::vector<Stored> books;
  std::vector<std::pair<std::string, int>> lines;  // error-log texts and how often each stands there
  int status;
};

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"Cancel at the locked question of a /FILE run ends the program",
       Mode::Terminal, true, Deletes({"Old One", "Next One"}), "c\n",
       {{"Old One", "<IsActive>true"}, {"Next One", "<IsActive>true"}},
       {{kLocked, 1}, {kLeftLocked, 1}, {kEnded, 1}, {kStopped, 0}},
       3},
      {"Cancel at the in-use question ends the program the same way",
       Mode::Terminal, false, Deletes({"Parent", "Next One"}), "c\n",
       {{"Parent", "<IsActive>true"}, {"Job", "<IsActive>true"}, {"Next One", "<IsActive>true"}},
       {{kInUse, 1}, {kLeftLocked, 0}, {kEnded, 1}, {kStopped, 0}},
       3},
      {"Cancel in an /IMPORT_ALL run ends the program before the next file",
       Mode::ImportAll, true, Deletes({"Old One"}), "c\n",
       {{"Old One", "<IsActive>true"}, {"Next One", "<IsActive>true"}},
       {{kLocked, 1}, {kEnded, 1}, {"later.iif", 0}},
       3},
      {"Cancel at the question of the window's Go ends the program",
       Mode::Window, true, Deletes({"Old One", "Next One"}), "Cancel",
       {{"Old One", "<IsActive>true"}, {"Next One", "<IsActive>true"}},
       {{kLocked, 1}, {kEnded, 1}, {kStopped, 0}},
       3},
      {"No skips the locked record and the run goes on",
       Mode::Terminal, true, Deletes({"Old One", "Next One"}), "n\n",
       {{"Old One", "<IsActive>true"}, {"Next One", "<Name>", false}},
       {{kLocked, 1}, {kLeftLocked, 1}, {"stopped at record", 0}},
       1},
      {"Yes sends the delete again once the lock is gone",
       Mode::Terminal, true, Deletes({"Old One", "Next One"}), "y\n",
       {{"Old One", "<Name>", false}, {"Next One", "<Name>", false}},
       {{kLocked, 1}, {kLeftLocked, 0}, {"stopped at record", 0}},
       0},
      {"a run nobody answers counts the question as not shown and goes on",
       Mode::Unattended, true, Deletes({"Old One", "Next One"}), "",
       {{"Old One", "<IsActive>true"}, {"Next One", "<Name>", false}},
       {{kLocked, 1}, {kLeftLocked, 1}, {"stopped at record", 0}},
       1},
  };
  return rows;
}

class CancelMends : public WindowRun {
 protected:
  RunResult Run(const Row& row) {
    const fs::path file = In() / "del.iif";
    WriteAll(file, row.file);
    switch (row.mode) {
      case Mode::Terminal:
        return BrindlepostTyping({"/FILE=" + file.string(), "/CLOSE"}, row.answers);
      case Mode::ImportAll:
        WriteAll(In() / "later.iif", Deletes({"Next One"}));
        Settle(In());  // files changed within the last seconds wait for a later pass
        return BrindlepostTyping({"/IMPORT_ALL", "/CLOSE"}, row.answers);
      case Mode::Window:
        // Yes to Go's own "Import <file>" box; the window is closed once Go is done.
        return Window("rule No Is this for QuickBooks Online Edition\n"
                      "rule " + row.answers + " Already in use - please release\n"
                      "select frmMain filText del.iif\nanswer Yes\nclick frmMain cmdGO\nclose frmMain\n");
      case Mode::Unattended:
        return Brindlepost({"/FILE=" + file.string(), "/CLOSE"});
    }
    return {};
  }
};

TEST_F(CancelMends, CancelAtARefusedDeleteEndsTheProgramWhereSomeoneAnswers) {
  int n = 0;
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.what);
    if (row.mode == Mode::Window && !HaveWindow()) {
      std::cout << "skipped without a window: " << row.what << "\n";
      continue;
    }
    for (const auto& e : fs::directory_iterator(In())) fs::remove_all(e.path());
    const fs::path co = Company("Cancel Co " + std::to_string(++n));
    HostDo(co, kCustomers);
    if (row.lock) {
      EXPECT_EQ(Shell(Bin("qbhost") + " fault '" + co.string() + "' lock ListDel 1").status, 0);
    }
    // A batch over the folder takes files only with a disposition that
    // removes them, and shows warnings only at the monitoring stop level
    // that lets them through.
    if (row.mode == Mode::ImportAll)
      Settings({{"optDispDeleteFile", "True"},
                {"optDispRenameFileDont", "False"},
                {"optStopOnNoneMonitoring", "False"},
                {"optStopOnWarningMonitoring", "True"}});
    else
      Settings({});
    ClearLogs();
    const RunResult r = Run(row);
    const std::string log = ErrLogs();
    ExpectStored(Dump(co), row.books, log);
    for (const auto& [text, times] : row.lines) EXPECT_EQ(CountOf(log, text), times) << text << "\n" << log;
    EXPECT_EQ(r.status, row.status) << log << r.err;
  }
}

}  // namespace
}  // namespace bp::e2e
