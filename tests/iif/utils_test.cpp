/*
 * Tests the text helpers, the browse dialog wrapper and old-file deletion against the shared test
 * fixture. The browse tests preset the answer, filter and cancel flag on the fixture's window
 * object, then check what DoBrowse hands back and what it left on that object. The OldFiles
 * fixture fixes the clock and feeds file creation times from its own map, so each file's age in
 * days is known exactly before DeleteOldFiles runs.
 */
#include <gtest/gtest.h>

#include <map>

#include "fixture.h"
#include "iif/utils.h"
#include "platform/os/os.h"
#include "support/clock.h"

namespace bp::test {
namespace {

class TextHelpers : public IifTest {};

TEST_F(TextHelpers, SqueezeGetB4DlmFlipName) {
  // A text of only whitespace squeezes to empty; runs of spaces, tabs and CR LF become one space
  // and both ends are trimmed.
  EXPECT_EQ(SqueezeWhiteSpace(" \t \t "), "");
  EXPECT_EQ(SqueezeWhiteSpace("  one\ttwo\r\nthree  "), "one two three");
  EXPECT_EQ(SqueezeWhiteSpace("a\xC2\xA0" "b"), "a\xC2\xA0" "b");  // a non-breaking space stays

  // With the delimiter found, the part before it comes back trimmed (" code" gives "code"); with
  // no delimiter the text comes back untouched, spaces included; an empty delimiter gives empty.
  struct B4 { const char* text; const char* delim; const char* want; } b4[] = {
      {" code      - description", "      -", "code"}, {" no delimiter ", "-", " no delimiter "},
      {"-first", "-", ""},                              {"", "-", ""},
      {"United States of America", " ", "United"},     {"abc", "", ""},
  };
  for (const auto& c : b4) EXPECT_EQ(GetB4Dlm(c.text, c.delim), c.want) << c.text;

  // Mode "" flips either way, "F" only gives "First Last", "L" or "l" only gives "Last, First";
  // with three words the first one moves behind the comma.
  struct Flip { const char* name; const char* mode; const char* want; } flips[] = {
      {"Smith,John", "", "John Smith"},     {"Smith, John", "F", "John Smith"}, {"Smith, John", "L", "Smith, John"},
      {"John Smith", "", "Smith, John"},    {"John Paul Smith", "L", "Paul Smith, John"},
      {"John Smith", "F", "John Smith"},    {"Cher", "", "Cher"},               {"  ", "", ""},
      {"John Smith", "l", "Smith, John"},
  };
  for (const auto& c : flips) EXPECT_EQ(FlipName(c.name, c.mode), c.want) << c.name << "/" << c.mode;
}

TEST_F(TextHelpers, BackSlashesAndCollections) {
  EXPECT_EQ(AddBackSlash(""), "");
  EXPECT_EQ(AddBackSlash("/data"), "/data/");
  EXPECT_EQ(AddBackSlash("/data/"), "/data/");
  // Only one trailing slash is taken off.
  EXPECT_EQ(RemoveBackSlash("/data//"), "/data/");
  EXPECT_EQ(RemoveBackSlash(""), "");

  auto shared = std::make_shared<std::map<std::string, int>>(std::map<std::string, int>{{"a", 1}, {"b", 2}, {"c", 3}});
  auto other = shared;
  gErrNumber = 99;
  // The map both pointers share is emptied, shared then gets a new empty map of its own, and
  // gErrNumber is reset to 0.
  ClearCollection(shared);
  EXPECT_TRUE(other->empty());
  EXPECT_TRUE(shared->empty());
  EXPECT_NE(shared, other);
  EXPECT_EQ(gErrNumber, 0);
  std::shared_ptr<std::map<std::string, int>> none;
  // A null pointer comes back holding a new map.
  ClearCollection(none);
  ASSERT_TRUE(none);
}

TEST_F(TextHelpers, Browse) {
  std::string chosen = "old";
  Win().SetCaption("frmMain", "lblMsg", "status");
  // The preset name is the folder, with a slash added, plus the pattern; an answer equal to it
  // means no choice, and an empty filter falls back to the xls, csv and all-files list.
  EXPECT_FALSE(DoBrowse("/in", "*.iif", chosen, "", 1));  // dialog left at the preset name
  EXPECT_EQ(chosen, "");
  EXPECT_EQ(Win().dialogFileName, "/in/*.iif");
  EXPECT_EQ(Win().dialogFilter, "All xls (*.xls)|*.xls|All csv (*.csv)|*.csv|All files (*.*)|*.*");
  Win().dialogAnswer = "/in/sales.iif";
  // A different answer returns true, passes the caller's filter index through and clears the
  // message caption.
  EXPECT_TRUE(DoBrowse("/in/", "*.iif", chosen, "All IIF files (*.IIF)|*.IIF", 2));
  EXPECT_EQ(chosen, "/in/sales.iif");
  EXPECT_EQ(Win().dialogFilterIndex, 2);
  EXPECT_EQ(Win().Caption("frmMain", "lblMsg"), "");
  EXPECT_EQ(Win().refreshes, 1);
  Win().dialogAnswer = "/in/*.csv";  // the no-choice name of a start file /in/x.csv
  EXPECT_FALSE(DoBrowse("/in/x.csv", "*.csv", chosen, "", 1));
  Win().dialogAnswer = "/in/a.iif";
  // A cancelled dialog returns false, and an empty start folder throws.
  Win().dialogCancelError = true;
  EXPECT_FALSE(DoBrowse("/in", "*.iif", chosen, "", 1));
  EXPECT_THROW(DoBrowse("", "*.iif", chosen, "", 1), VbError);
}

class OldFiles : public IifTest {
 protected:
  void SetUp() override {
    IifTest::SetUp();
    dir = (home.Root() / "logs").string() + "/";
    os::CreateFolder(dir);
    // Today is 26 March 2012, 12:00 local time.
    os::SetClock([] { return Local(2012, 3, 26, 12); });
    // Files not recorded by Make report no override, so the platform's own creation time is used.
    os::SetCreationOverride([this](const std::string& path, os::TimePoint& out) {
      auto it = created.find(os::FileNameOf(path));
      if (it == created.end()) return false;
      out = it->second;
      return true;
    });
  }
  // The overrides are removed before the base teardown so later tests see the real clock.
  void TearDown() override {
    os::SetCreationOverride(nullptr);
    os::SetClock(nullptr);
    IifTest::TearDown();
  }
  static os::TimePoint Local(int y, int m, int d, int h) { return LocalTime(y, m, d, h); }
  void Make(const std::string& name, os::TimePoint when) {
    os::WriteTextFile(dir + name, "x");
    created[name] = when;
  }
  bool Exists(const std::string& name) { return os::FileExists(dir + name); }

  std::string dir;
  std::map<std::string, os::TimePoint> created;
};

TEST_F(OldFiles, AgeInDaysAndPatterns) {
  Make("Debug_a.log", Local(2012, 3, 17, 8));   // ninth day back, morning: age 9
  Make("Debug_b.Log", Local(2012, 3, 17, 8));   // matched without regard to case
  Make("Debug_c.log", Local(2012, 3, 17, 15));  // that afternoon: age 8
  Make("Debug_d.log", Local(2012, 3, 26, 1));   // today
  Make("ST6UNST.LOG", Local(2001, 1, 1, 1));
  Make("Other.txt", Local(2001, 1, 1, 1));
  // Age counts whole 24-hour periods: 17 March 08:00 to 26 March 12:00 is 9 days 4 hours, age 9,
  // so deleted; 15:00 gives 8 days 21 hours, age 8, kept against a limit of 8.
  EXPECT_FALSE(DeleteOldFiles(dir, "Debug*.log", "8"));
  EXPECT_FALSE(Exists("Debug_a.log"));
  EXPECT_FALSE(Exists("Debug_b.Log"));
  EXPECT_TRUE(Exists("Debug_c.log"));
  EXPECT_TRUE(Exists("Debug_d.log"));
  // The full-path form with a limit of 1 deletes Debug_c but spares ST6UNST.LOG though it is
  // older; Debug_d's 11 hours give age 0.
  EXPECT_FALSE(DeleteOldFiles("", "", 1, dir + "*.LOG"));
  EXPECT_TRUE(Exists("ST6UNST.LOG"));
  EXPECT_FALSE(Exists("Debug_c.log"));
  EXPECT_TRUE(Exists("Debug_d.log"));
  EXPECT_TRUE(Exists("Other.txt"));
  EXPECT_TRUE(Shown().empty());
}

TEST_F(OldFiles, SwitchedOffOrNothingToList) {
  Make("Err1.log", Local(2001, 1, 1, 1));
  struct Case { const char* days; const char* full; bool result; } cases[] = {
      {"0", "", true}, {"999", "", true}, {"", "", false}, {"abc", "", false}, {"8", "nofolder.log", false},
      // a negative count is a typing slip, not "everything is old"
      {"-8", "", false},
  };
  // "0" and "999" return true, the rest false, and no case deletes the file.
  for (const auto& c : cases) EXPECT_EQ(DeleteOldFiles(dir, "Err*.log", c.days, c.full), c.result) << c.days;
  EXPECT_TRUE(Exists("Err1.log"));
  EXPECT_FALSE(DeleteOldFiles(dir, "Err*.log", "998"));  // 998 is honoured: the file is 11 years old
  EXPECT_FALSE(Exists("Err1.log"));
}

TEST_F(OldFiles, AFolderThatCannotBeListedIsReported) {
  dialogs->QueueAnswer(vbYes);
  // The unlistable folder shows one error dialog, answered by the queued vbYes, and leaves " ErrX"
  // in the trace.
  EXPECT_FALSE(DeleteOldFiles(dir + "missing/", "*.log", "5"));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find("Delete old files err="), std::string::npos);
  EXPECT_NE(gTrace.find(" ErrX"), std::string::npos);
}

}  // namespace
}  // namespace bp::test
