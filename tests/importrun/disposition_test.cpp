// File disposition during folder monitoring: a file never stays matching
// the folder's pattern, so the next pass cannot import it again.
#include <filesystem>
#include <fstream>

#include "fixture.h"

#include "importrun/disposition.h"
#include "importrun/mainwin.h"
#include "platform/toolkit/controls.h"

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

TEST_F(MonitoredDisposition, AFileThatMayNotBeDeletedIsRenamedWithAWarning) {
  SelectMainOption("optDispDeleteFile");
  gFileStartCounts = gRunCounts;  // nothing imported from this file
  EXPECT_TRUE(DoFileDisposition());
  EXPECT_FALSE(Exists("a.iif"));
  EXPECT_TRUE(Exists("a.iif.NOTDONE"));
  EXPECT_EQ(gRunCounts[1], 1);
  EXPECT_EQ(Shown("Can not delete"), 0);  // silent during monitoring
}

}  // namespace
}  // namespace bp
