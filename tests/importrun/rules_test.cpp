// Decision rules of the run: the delimiter, the disposition's names and its
// delete rule, the monitoring interval, override entries, error-log lines.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "importrun/dispatch.h"
#include "importrun/disposition.h"
#include "importrun/monitor.h"
#include "importrun/run.h"
#include "importrun/state.h"
#include "runtime/state.h"
#include "support/testenv.h"

namespace bp {
namespace {

// Per this table, a header line that starts with "!" (quoted or not) gets "," whenever it holds a
// comma and a tab otherwise, whatever the extension. Other lines get "," only in a csv file, so
// the iif row "TRNS,1" and the log row "ERROR,1" still split on tabs.
TEST(Delimiter, FirstRuleThatApplies) {
  struct Case {
    std::string ext, line, delim;
  };
  const std::vector<Case> cases = {
      {"csv", "!ACCNT\tNAME", "\t"},  // "!" comes before the extension
      {"iif", "!ACCNT,NAME", ","},
      {"csv", "Name,Type", ","},
      {"log", "ERROR,1", "\t"},
      {"iif", "\"!ACCNT\",\"NAME\"", ","},
      {"iif", "\"!ACCNT\tNAME\"", "\t"},
      {"iif", "\"!ACCNT\tNAME,X\"", ","},
      {"iif", "TRNS,1", "\t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ext + " " + c.line);
    // DecideDelimiter reads the extension from the global gFileExt, so each case sets it first.
    gFileExt = c.ext;
    EXPECT_EQ(DecideDelimiter(c.line), c.delim);
  }
  // Cleared so later tests do not inherit the last case's extension.
  gFileExt.clear();
}

// The split is at the last ".", so "a.b.iif" keeps "a.b" as its base. Leading spaces are dropped
// from the base, and Ext keeps its dot.
TEST(Disposition, NameParts) {
  struct Case {
    std::string name, base, ext;
  };
  const std::vector<Case> cases = {
      {"Sales.iif", "Sales", ".iif"},
      {"a.b.iif", "a.b", ".iif"},
      {"  lead.iif", "lead", ".iif"},
      {"README", "README", ""},  // no "." keeps the whole name as its base
  };
  for (const Case& c : cases) {
    NameParts p = SplitFileName(c.name);
    EXPECT_EQ(p.Base, c.base) << c.name;
    EXPECT_EQ(p.Ext, c.ext) << c.name;
  }
}

// A taken name gets "_1", "_2" and so on added to its base. With Sales.DONE and Sales_1.DONE both
// present, the first free name is Sales_2.DONE.
TEST(Disposition, FreeTargetNeverReplacesAFile) {
  test::TempHome home;
  const std::string folder = home.Root().string() + "/";
  EXPECT_EQ(FreeTarget(folder, "Sales", ".DONE"), folder + "Sales.DONE");
  std::ofstream(folder + "Sales.DONE") << "x";
  std::ofstream(folder + "Sales_1.DONE") << "x";
  EXPECT_EQ(FreeTarget(folder, "Sales", ".DONE"), folder + "Sales_2.DONE");
}

// Only the rise of each counter since the file's start snapshot matters. A rise in counter 2 or 4
// alone allows the delete. A rise in counter 0, 1 or 3 without 4 keeps the file.
TEST(Disposition, DeleteUsesTheCountsOfTheFileItself) {
  struct Case {
    std::array<long, 5> before, after;  // counters 0..4
    bool mayDelete;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0, 0, 0}, {0, 0, 1, 0, 0}, true},
      {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 2}, true},
      {{0, 0, 0, 0, 0}, {0, 0, 0, 3, 0}, false},  // item records read, none added
      {{0, 0, 0, 0, 0}, {1, 0, 1, 0, 0}, false},
      {{0, 0, 0, 0, 0}, {0, 1, 1, 0, 0}, false},
      // an error in an earlier file of the run does not keep this one
      {{2, 1, 0, 0, 0}, {2, 1, 1, 0, 0}, true},
  };
  for (const Case& c : cases) {
    gFileStartCounts.fill(0);
    gRunCounts.fill(0);
    for (int i = 0; i < 5; ++i) {
      gFileStartCounts[i] = c.before[i];
      gRunCounts[i] = c.after[i];
    }
    EXPECT_EQ(FileMayBeDeleted(), c.mayDelete);
  }
  // Both arrays are zeroed again so the last case's counts do not reach other tests.
  gRunCounts.fill(0);
  gFileStartCounts.fill(0);
}

// The text is whole seconds times 1000, and the result must fit an int32_t. 2147483 gives
// 2,147,483,000, which fits. 2147484 would give 2,147,484,000, which is past 2,147,483,647, so it
// gives -1. Zero, negative, fractional, blank and non-numeric text also give -1, and surrounding
// spaces are allowed.
TEST(Monitoring, IntervalIsAWholeNumberOfSecondsThatFits) {
  struct Case {
    std::string text;
    int32_t ms;
  };
  const std::vector<Case> cases = {
      {"600", 600000}, {" 1 ", 1000}, {"2147483", 2147483000}, {"2147484", -1},
      {"0", -1},       {"", -1},      {"1.5", -1},             {"abc", -1},
      {"-5", -1},      {"99999999999", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(MonitorIntervalMs(c.text), c.ms) << c.text;
}

TEST(Run, OverrideEntries) {
  // Empty text yields no entries, yet an empty field between two commas is kept as an empty entry.
  EXPECT_TRUE(SplitEntries("").empty());
  EXPECT_EQ(SplitEntries("INVOICE"), std::vector<std::string>{"INVOICE"});
  EXPECT_EQ(SplitEntries("BILL,,CHECK"), (std::vector<std::string>{"BILL", "", "CHECK"}));
}

TEST(ErrorLogReimport, MessageLinesArePassedOver) {
  // Lower-case "warning" matches as well as "WARNING".
  for (const char* f : {"INFO", "warning", "ERROR", "SEVERITY", "Complete File =x", "There were 1 errors"})
    EXPECT_TRUE(IsErrorLogMessageLine(f)) << f;
  // Lines that only begin like a message word, such as "COMPLETEX", are not message lines.
  for (const char* f : {"CRITICAL", "SKIPPING", "TRNS", "COMPLETEX"}) EXPECT_FALSE(IsErrorLogMessageLine(f)) << f;
}

}  // namespace
}  // namespace bp
