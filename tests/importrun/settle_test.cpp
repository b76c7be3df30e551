// Files that may still be being written: a pass takes a file once it holds
// still from one look to the next, whatever its time says against the clock.
// The clock is the test's own: each look moves it on.
#include "fixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "importrun/mainwin.h"
#include "importrun/monitor.h"
#include "importrun/settle.h"
#include "platform/os/os.h"

namespace bp {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

class Settle : public test::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    now_ = std::chrono::system_clock::now();
    os::SetClock([this] {
      if (onLook_) onLook_();
      return now_;
    });
    path_ = home_.Root().string() + "/f.iif";
    Write("!ACCNT\tNAME\r\n");
  }
  void TearDown() override {
    os::SetClock(nullptr);
    RunFixture::TearDown();
  }
  void Write(const std::string& text) { std::ofstream(path_, std::ios::app) << text; }
  // Dates the file `ahead` from the test's clock (negative: in the past).
  void Date(std::chrono::seconds ahead) { os::SetFileModified(path_, now_ + ahead); }

  os::TimePoint now_;
  std::function<void()> onLook_;  // runs at every reading of the clock
  std::string path_;
};

// One look per step: the clock moved on by `after`, the file written to
// first when `write`; the state the look finds.
struct Step {
  seconds after;
  bool write;
  FileState found;
};
struct LookCase {
  const char* name;
  seconds dated;  // the file's time against the clock at the start
  std::vector<Step> steps;
};

TEST_F(Settle, LooksFindWhetherTheFileHoldsStill) {
  const std::vector<LookCase> cases = {
      {"written a minute ago: taken at once", seconds(-60), {{seconds(0), false, FileState::kStill}}},
      {"dated an hour ahead and holding still: taken after the settle time",
       seconds(3600),
       {{seconds(0), false, FileState::kChanging},
        {seconds(1), false, FileState::kChanging},
        {seconds(2), false, FileState::kStill},
        {seconds(0), false, FileState::kStill},  // found still: a later run takes it at once
        {seconds(0), true, FileState::kChanging}}},
      {"written just now, then again: the settle time starts again",
       seconds(0),
       {{seconds(0), false, FileState::kChanging},
        {seconds(2), true, FileState::kChanging},
        {seconds(2), false, FileState::kChanging},
        {seconds(1), false, FileState::kStill}}},
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetImportRunState();
    Date(c.dated);
    for (const Step& step : c.steps) {
      now_ += step.after;
      if (step.write) {
        Write("x");
        Date(seconds(0));  // written at the test's time
      }
      EXPECT_EQ(LookAtFile(path_), step.found);
    }
  }
  fs::remove(path_);
  EXPECT_EQ(LookAtFile(path_), FileState::kGone);
}

// Six files dated an hour ahead, watched in one wait: together they take
// the settle time once, not once each. The test's clock moves on at every
// reading.
TEST_F(Settle, FilesOfARunAreWatchedTogether) {
  std::vector<std::string> paths;
  for (int n = 1; n <= 6; ++n) {
    paths.push_back(home_.Root().string() + "/ahead" + std::to_string(n) + ".iif");
    std::ofstream(paths.back()) << "!ACCNT\tNAME\r\n";
    os::SetFileModified(paths.back(), now_ + seconds(3600));
  }
  fs::remove(path_);
  paths.push_back(path_);  // gone: not waited for
  onLook_ = [this] { now_ += std::chrono::milliseconds(100); };
  const os::TimePoint start = now_;
  const std::vector<FileState> states = WatchUntilStill(paths);
  std::vector<FileState> expected(6, FileState::kStill);
  expected.push_back(FileState::kGone);
  EXPECT_EQ(states, expected);
  EXPECT_LT(now_ - start, 2 * kSettleTime);
}

// A one-off pass (IMPORT_ALL) over a file written at every look: after its
// wait the file is named in a WARNING and not imported.
TEST_F(Settle, OneOffPassNamesAFileThatKeepsChanging) {
  gDebugLevel = 5;
  gCmdImportAll = true;
  SelectMainOption("optDispRenameFileDone");
  FileList().SetPath(home_.Root().string());
  onLook_ = [this] {
    now_ += seconds(2);
    Write("x");
    Date(seconds(0));
  };
  EXPECT_TRUE(DoFolderMonitorPass());
  onLook_ = nullptr;
  const std::string log = os::ReadFileBytes(gErrLogPath);
  EXPECT_NE(log.find("WARNING\t\t\tFile " + path_ +
                     " was not imported: it was still changing after 10 seconds of waiting; import it once it is "
                     "complete"),
            std::string::npos)
      << log;
  EXPECT_EQ(gExitNothingImported, 1);
  const std::string debug = os::ReadFileBytes(DebugLogPath());
  EXPECT_NE(debug.find("Folder Monitor " + path_ + " not imported: it kept changing"), std::string::npos) << debug;
  EXPECT_EQ(debug.find("Pre Do it Entered"), std::string::npos);  // no run
}

}  // namespace
}  // namespace bp
