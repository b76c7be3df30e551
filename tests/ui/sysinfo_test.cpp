// The about box's system-information button and its registry read.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/registry/registry.h"
#include "platform/toolkit/toolkit.h"
#include "runtime/reghelpers.h"
#include "runtime/state.h"
#include "support/testenv.h"
#include "forms/forms.h"
#include "ui/about.h"
#include "ui/mainwindow.h"
#include "ui/window_fixture.h"

namespace bp {
namespace {

// The program's location is looked up under this key.
constexpr const char* kMsInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
// This key's MSINFO value names a folder that is searched for the program.
constexpr const char* kLocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr const char* kUnavailable = "System Information Is Unavailable At This Time";

// The registry is reset on both sides of each test, and starting a program is recorded instead of
// run; the 4711 it returns comes back in gMsgAnswer.
class SysInfo : public test::WindowTest {
 protected:
  void SetUp() override {
    reg::ResetForTests();
    WindowTest::SetUp();
    ConnectMainWindow();
    SetShellOps({.start = [this](const std::vector<std::string>& argv, int style) -> long {
                   started_.push_back(argv);
                   // Every start must ask for the normal, focused window style.
                   EXPECT_EQ(style, vbNormalFocus);
                   return 4711;
                 },
                 .open = {}});
  }
  void TearDown() override {
    WindowTest::TearDown();
    ResetToolkitState();
    reg::ResetForTests();
  }
  // Creates a file under the data folder, with its parent folders, and returns the full path, so a
  // registry value can name a program that exists.
  std::string Program(const std::string& name) {
    const std::string path = gDataFolder + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
    return path;
  }
  // Reads the machine hive's backing file so a test can show that a read left it byte for byte
  // unchanged.
  static std::string HiveText() {
    std::ifstream in(reg::HivePath(reg::Hive::kMachine));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::vector<std::vector<std::string>> started_;
};

TEST_F(SysInfo, GetKeyValueReadsWithoutWriting) {
  // The length argument keeps the closing NUL in the stored string, which a plain
  // character-pointer constructor would cut off.
  reg::SetValue(reg::Hive::kMachine, "Software\\Test", "Text", reg::Value::Sz(std::string("C:/x\0", 5)));
  reg::SetValue(reg::Hive::kMachine, "Software\\Test", "Number", reg::Value::Dword(258));
  reg::SetValue(reg::Hive::kMachine, "Software\\Test", "Blob", reg::Value::Binary("\x01\x02"));
  const std::string before = HiveText();
  struct Case {
    long root;
    std::string key, value;
    bool read;
    std::string text;
  };
  // Key and value names match whatever their case and a trailing backslash, a DWORD reads as its
  // decimal text, a binary value reads as true but leaves the text alone, and every failed read
  // empties it.
  const std::vector<Case> cases = {
      {HKEY_LOCAL_MACHINE, "Software\\Test", "Text", true, "C:/x"},  // the closing NUL is dropped
      {HKEY_LOCAL_MACHINE, "software\\test\\", "NUMBER", true, "258"},
      {HKEY_LOCAL_MACHINE, "Software\\Test", "Blob", true, "kept"},  // another type leaves the text
      {HKEY_LOCAL_MACHINE, "Software\\Test", "Missing", false, ""},
      {HKEY_LOCAL_MACHINE, "Software\\Absent\\Key", "Text", false, ""},
      {HKEY_CLASSES_ROOT, "Software\\Test", "Text", false, ""},
  };
  for (const Case& c : cases) {
    std::string val = "kept";
    EXPECT_EQ(GetKeyValue(c.root, c.key, c.value, val), c.read) << c.key << " " << c.value;
    EXPECT_EQ(val, c.text) << c.key << " " << c.value;
  }
  // A failed lookup creates no key, and the hive file is unchanged afterwards.
  EXPECT_FALSE(reg::KeyExists(reg::Hive::kMachine, "Software\\Absent"));
  EXPECT_EQ(HiveText(), before);
}

TEST_F(SysInfo, StartsOnlyAnExistingProgramByItsPath) {
  struct Case {
    std::string name;
    std::string msinfoPath;     // the PATH value, "" for none
    std::string locationValue;  // the MSINFO folder value, "" for none
    std::string makes;          // a file created first, "" for none
    std::string starts;         // the program started, "" for the message
  };
  const std::string d = gDataFolder;
  // A PATH value is used only when it names an existing file, quotes stripped; if it names no
  // file, the folder value is not tried, and a value with arguments is never run as a command
  // line.
  const std::vector<Case> cases = {
      {"path value", d + "msinfo/msinfo32", "", "msinfo/msinfo32", d + "msinfo/msinfo32"},
      {"quoted path value", "\"" + d + "msinfo/msinfo32\"", "", "msinfo/msinfo32", d + "msinfo/msinfo32"},
      {"path value, no such file", d + "gone/msinfo32", d + "tools", "tools/MSINFO32.EXE", ""},
      {"a command line is not run", d + "msinfo/msinfo32 --all; rm x", "", "msinfo/msinfo32", ""},
      {"folder value", "", d + "tools", "tools/MSINFO32.EXE", d + "tools/MSINFO32.EXE"},
      {"folder value, no program in it", "", d + "empty", "", ""},
      {"nothing in the registry", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Registry and files are cleared first so that no case inherits a key or program from the one
    // before.
    reg::DeleteKeyTree(reg::Hive::kMachine, "SOFTWARE\\Microsoft");
    std::filesystem::remove_all(d + "msinfo");
    std::filesystem::remove_all(d + "tools");
    if (!c.msinfoPath.empty()) reg::SetValue(reg::Hive::kMachine, kMsInfoKey, "PATH", reg::Value::Sz(c.msinfoPath));
    if (!c.locationValue.empty())
      reg::SetValue(reg::Hive::kMachine, kLocationKey, "MSINFO", reg::Value::Sz(c.locationValue));
    if (!c.makes.empty()) Program(c.makes);
    started_.clear();
    dialogs_->ClearRecord();
    frmAbout().Load();
    frmAbout().Button("cmdSysInfo").RaiseClick();
    if (c.starts.empty()) {
      EXPECT_TRUE(started_.empty());
      ASSERT_EQ(dialogs_->Messages().size(), 1u);
      EXPECT_EQ(dialogs_->Messages()[0].text, kUnavailable);
      EXPECT_EQ(dialogs_->Messages()[0].title, "Brindlepost");
      EXPECT_EQ(dialogs_->Messages()[0].buttons, vbOKOnly);
    } else {
      ASSERT_EQ(started_.size(), 1u);
      // The program is started by its path alone, with no arguments.
      EXPECT_EQ(started_[0], std::vector<std::string>{c.starts});
      EXPECT_TRUE(dialogs_->Messages().empty());
      // The start's return value ends up in gMsgAnswer.
      EXPECT_EQ(gMsgAnswer, 4711);
    }
  }
}

// With nobody to answer, the unavailable message is still handed over, through the callback, and
// nothing is started because the registry is empty.
TEST_F(SysInfo, UnavailableInServiceModeWaitsForNobody) {
  std::vector<std::string> unseen;
  SetDialogProvider(std::make_shared<NoDialogs>([&](const MessageBoxRequest& b) { unseen.push_back(b.text); }));
  StartSysInfo();
  EXPECT_EQ(unseen, std::vector<std::string>{kUnavailable});
  EXPECT_TRUE(started_.empty());
}

}  // namespace
}  // namespace bp
