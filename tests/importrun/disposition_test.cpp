// File disposition during folder monitoring: a file never stays matching
// the folder's pattern, so the next pass cannot import it again.
#include <filesystem>
#include <fstream>

#include "fixture.h"

#include "importrun/disposition.h"
#include "importrun/mainwin.h"
#include "platform/toolkit/controls.h"
#include "qb/session/state.h"

namespace bp {
namespace {

class MonitoredDisposition : public test::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    gMonitorCycle = true;
    FileList().SetPattern("*.iif");
    gCurFile = "a.iif";
    std::ofstream(gInputFolder + gCurFile) << "x";
  }
  void TearDown() override {
    gMonitorCycle = false;
    RunFixture::TearDown();
  }
  bool Exists(const std::string& name) { return std::filesystem::exists(gInputFolder + name); }
};

TEST_F(MonitoredDisposition, RenamesLeaveThePattern) {
  struct Case {
    const char* option;
    const char* target;
  };
  const std::vector<Case> cases = {
      {"optDispRenameFileWithPrefix", "~a.iif.DONE"},
      {"optDispRenameFileDone", "a.DONE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    std::ofstream(gInputFolder + gCurFile) << "x";
    SelectMainOption(c.option);
    EXPECT_TRUE(DoFileDisposition());
    EXPECT_FALSE(Exists("a.iif"));
    EXPECT_TRUE(Exists(c.target));
  }
}

// A pattern that matches every name ("*", "*.*") cannot be left by a
// rename: the disposition renames once, warns, and returns.
TEST_F(MonitoredDisposition, APatternMatchingEveryNameEndsTheRename) {
  for (const char* pattern : {"*", "*.*"}) {
    SCOPED_TRACE(pattern);
    FileList().SetPattern(pattern);
    std::ofstream(gInputFolder + gCurFile) << "x";
    const long warnings = gRunCounts[1];
    SelectMainOption("optDispRenameFileDone");
    EXPECT_TRUE(DoFileDisposition());
    EXPECT_FALSE(Exists("a.iif"));
    EXPECT_EQ(gRunCounts[1], warnings + 1);
  }
}

TEST_F(MonitoredDisposition, AFileThatMayNotBeDeletedIsRenamedWithAWarning) {
  SelectMainOption("optDispDeleteFile");
  gFileStartCounts = gRunCounts;  // nothing imported from this file
  EXPECT_TRUE(DoFileDisposition());
  EXPECT_FALSE(Exists("a.iif"));
  EXPECT_TRUE(Exists("a.iif.NOTDONE"));
  EXPECT_EQ(gRunCounts[1], 1);
  EXPECT_EQ(Shown("Can not delete"), 0);  // silent during monitoring
}

// The delete disposition after a whole file read by DoIt: a transaction
// handler bound here counts what the file imported.
class DeleteAfterRun : public test::RunFixture {};

TEST_F(DeleteAfterRun, OnlyAFileThatImportedSomethingCleanlyIsDeleted) {
  struct Case {
    const char* name;
    bool imports, warns, deleted;
  };
  const std::vector<Case> cases = {
      {"clean, imported", true, false, true},
      {"clean, nothing imported", false, false, false},
      {"imported with a warning", true, true, false},
  };
  const std::string file =
      "!TRNS\tTRNSTYPE\tNAME\r\n!SPL\tTRNSTYPE\tNAME\r\n!ENDTRNS\r\n"
      "TRNS\tINVOICE\tAcme\r\nSPL\tINVOICE\tWidget\r\nENDTRNS\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gCurFile = "a.iif";
    std::ofstream(gInputFolder + gCurFile, std::ios::binary) << file;
    SelectMainOption("optDispDeleteFile");
    frmMain().Check("chkFileMappingEnabled").SetValue(1);  // keeps the (absent) session
    gQBIsOpen = true;
    frmMainMethods().TrnsAddSub.Bind([] { return true; });
    frmMainMethods().SPLAddSub.Bind([] { return true; });
    frmMainMethods().EndTrnsAddSub.Bind([c](bool) {
      if (c.imports) ++gRunCounts[2];
      if (c.warns) WriteErr("WARNING\tAmount rounded");
      return true;
    });
    EXPECT_TRUE(DoIt());
    EXPECT_EQ(!std::filesystem::exists(gInputFolder + "a.iif"), c.deleted);
  }
  gQBIsOpen = false;
}

}  // namespace
}  // namespace bp
