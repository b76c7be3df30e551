/*
 * Checks that WildcardMatch compares names to * and ? patterns without regard to case, counting ?
 * as one character, and that ListFiles and ListFolders keep only the matching entries of their own
 * kind, sorted without regard to case.
 */
#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/os/os.h"
#include "support/testenv.h"

namespace bp::os {
namespace {

// A "*" matches any run, even an empty one, and a trailing ".*" also matches a name with no dot.
TEST(Wildcards, MatchIgnoringCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"Debug*.log", "Debug_20261214_101010.Log", true},
      {"*.iif", "A.IIF", true},
      {"Err*.log", "Debug_1.log", false},
      {"Debug*.log", "Debug.log.bak", false},
      {"Brindlepost*.log", "BRINDLEPOST.LOG", true},
      {"~*.*", "~sales.iif", true},
      {"*.*", "README", true},  // as on the original platform
      {"sales.*", "sales", true},
      {"sales.*", "salesman", false},
      {"?.iif", "a.iif", true},
      {"?.iif", "ab.iif", false},
      {"a*b*c", "aXXbYbZc", true},
      {"a*b", "aXbYc", false},
      {"*", "", true},
      {"*", "*x", true},  // a star in the name is no star in the pattern
      {"a*", "a*b", true},
      {"*.log", "*.log.txt", false},
      {"", "x", false},
      {"\xC3\xA9t\xC3\xA9*.txt", "\xC3\x89T\xC3\x89 2026.TXT", true},  // été*.txt vs ÉTÉ 2026.TXT
      {"?t\xC3\xA9.txt", "\xC3\xA9t\xC3\xA9.txt", true},                 // ? is one character, not one byte
  };
  for (const auto& c : cases) EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}

TEST(Wildcards, ListingShowsMatchingPlainFilesSorted) {
  test::TempHome home;
  const std::string dir = home.Root().string();
  for (const char* name : {"b.IIF", "a.iif", "C.iif", "notes.txt", ".hidden.iif"}) {
    WriteTextFile(JoinPath(dir, name), "x");
  }
  CreateFolder(JoinPath(dir, "folder.iif"));
  // "C.iif" sorts after "b.IIF"; ".hidden.iif" and the folder folder.iif are left out.
  EXPECT_EQ(ListFiles(dir, "*.iif"), (std::vector<std::string>{"a.iif", "b.IIF", "C.iif"}));
  // A hidden file is listed only by a pattern that itself starts with a dot.
  EXPECT_EQ(ListFiles(dir, ".*"), (std::vector<std::string>{".hidden.iif"}));
  EXPECT_EQ(ListFolders(dir, "*.IIF"), (std::vector<std::string>{"folder.iif"}));
  EXPECT_TRUE(ListFiles(dir, "*.csv").empty());
  // A missing folder raises VbError instead of giving an empty list.
  EXPECT_THROW(ListFiles(JoinPath(dir, "missing"), "*"), VbError);
}

}  // namespace
}  // namespace bp::os
