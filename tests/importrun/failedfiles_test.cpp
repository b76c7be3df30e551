// The list of files whose disposition failed: it knows the file itself
// across program runs, whatever path spells it, and leaves a file that
// changed or went.
#include "fixture.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "importrun/failedfiles.h"
#include "platform/os/os.h"

namespace bp {
namespace {

namespace fs = std::filesystem;

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

class FailedFiles : public test::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    gCtlFolder = gDataFolder + "CTL/";
    in_ = gDataFolder + "in/";
    fs::create_directories(in_);
  }
  std::string Put(const std::string& name) {
    std::ofstream(in_ + name) << "!ACCNT\tNAME\r\n";
    return in_ + name;
  }
  // A new program run: only the list file is left.
  static void NextProgramRun() { ResetImportRunState(); }
  std::string ListText() const { return os::ReadFileBytes(gCtlFolder + kDispositionFailedFile); }
  std::string in_;
};

TEST_F(FailedFiles, TheFileIsKnownWhateverItsSpelling) {
  const std::string file = Put("a\nb\tc%d.iif");  // a line feed, a TAB and a "%" in the name
  ASSERT_EQ(::symlink(in_.c_str(), (gDataFolder + "link").c_str()), 0);
  RememberDispositionFailed(file);
  EXPECT_EQ(Lines(ListText()), 1) << ListText();  // one line, the name escaped
  NextProgramRun();
  for (const std::string& spelled : {file, gDataFolder + "in//a\nb\tc%d.iif", gDataFolder + "in/./a\nb\tc%d.iif",
                                     gDataFolder + "link/a\nb\tc%d.iif"})
    EXPECT_TRUE(DispositionFailedEarlier(spelled)) << spelled;
  EXPECT_FALSE(DispositionFailedEarlier(Put("other.iif")));
  // Changed, it is a new file, and it leaves the list.
  std::ofstream(file, std::ios::app) << "ACCNT\tNew\r\n";
  EXPECT_FALSE(DispositionFailedEarlier(file));
  EXPECT_EQ(ListText(), "");
}

TEST_F(FailedFiles, AFileMovedAwayOrForgottenLeavesTheList) {
  const std::string moved = Put("moved.iif"), kept = Put("kept.iif"), forgotten = Put("forgotten.iif");
  for (const std::string& f : {moved, kept, forgotten}) RememberDispositionFailed(f);
  fs::rename(moved, in_ + "elsewhere.iif");
  ForgetDispositionFailed(forgotten);
  NextProgramRun();
  EXPECT_FALSE(DispositionFailedEarlier(in_ + "elsewhere.iif"));
  EXPECT_FALSE(DispositionFailedEarlier(forgotten));
  EXPECT_TRUE(DispositionFailedEarlier(kept));
  EXPECT_EQ(Lines(ListText()), 1) << ListText();
}

// A list written in the older form, "path TAB size TAB time": its files
// are still known; a line whose file changed since is left out.
TEST_F(FailedFiles, ListOfTheOlderFormIsRead) {
  const std::string same = Put("same.iif"), changed = Put("changed.iif");
  std::string text;
  for (const std::string& f : {same, changed}) {
    const std::optional<os::FileStamp> s = os::StampOf(f);
    ASSERT_TRUE(s);
    text += f + "\t" + std::to_string(s->size) + "\t" + std::to_string(s->changedNs) + "\r\n";
  }
  fs::create_directories(gCtlFolder);
  std::ofstream(gCtlFolder + kDispositionFailedFile, std::ios::binary) << text << "damaged line\r\n";
  std::ofstream(changed, std::ios::app) << "x";
  EXPECT_TRUE(DispositionFailedEarlier(gDataFolder + "in/./same.iif"));
  EXPECT_FALSE(DispositionFailedEarlier(changed));
}

}  // namespace
}  // namespace bp
