/*
 * Exercises the registry emulation, which keeps a user hive and a machine hive as text files under
 * the config home. Most tests write through the public calls and then call ResetForTests, so that
 * later reads come from the file and not from memory. Other tests drive ParseHive and FormatHive
 * directly, check file modes, broken-line errors and writes from a forked child, and check the
 * regional and machine facts filled in from the locale, the account and os-release. The fixture
 * resets state before and after each test and owns a TempHome, whose ConfigHome holds the hive
 * folder.
 */
#include "platform/registry/registry.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/os/os.h"
#include "platform/registry/hive.h"
#include "platform/registry/state.h"
#include "support/testenv.h"

namespace bp::reg {
namespace {

// The trailing backslash lets tests append a subkey name directly, as in kTickets + "Alpha"; the
// other tests show that lookups ignore it.
constexpr const char* kTickets = "Software\\Intuit\\QBOEQBXMLRP\\";

// ResetForTests runs on both sides, so no hive cached by one test is seen by the next.
class Registry : public ::testing::Test {
 protected:
  void SetUp() override { ResetForTests(); }
  void TearDown() override { ResetForTests(); }

  // The status of QueryValue is dropped, so a value that is not found comes back as a default
  // Value, whose type is kNone (see the check on missing below).
  static Value Get(Hive hive, const std::string& key, const std::string& name) {
    Value v;
    QueryValue(hive, key, name, v);
    return v;
  }
  test::TempHome home_;
};

// All three fields are compared, so a value that keeps its bytes but changes type still fails.
void ExpectSame(const Value& a, const Value& b) {
  EXPECT_EQ(a.type, b.type);
  EXPECT_EQ(a.data, b.data);
  EXPECT_EQ(a.dword, b.dword);
}

TEST_F(Registry, EveryValueTypeRoundTripsThroughTheFile) {
  // Six bytes with a NUL inside; the length argument is needed because the pointer-only
  // constructor would stop at the NUL.
  const std::string binary("\x01\xAB\x00\xFF\n\"", 6);
  // Covers quotes, a backslash, non-ASCII bytes, a tab, an embedded NUL, empty text, both dword
  // extremes and empty binary, all in one key.
  const Value values[] = {
      Value::Sz("Ann \"the\" \\ \xC3\xA9 tab\there"),
      Value::Sz(std::string("abc\0", 4)),  // a NUL kept, as stored
      Value::Sz(""),
      Value::Dword(0xFFFFFFFFu),
      Value::Dword(0),
      Value::Binary(binary),
      Value::Binary(""),
  };
  // Value i is stored under the name "v" + i, so the read-back loop can pair each name with its
  // value.
  for (std::size_t i = 0; i < std::size(values); ++i) {
    ASSERT_EQ(SetValue(Hive::kUser, kTickets, "v" + std::to_string(i), values[i]), kSuccess);
  }
  ResetForTests();  // read back from the file, not from memory
  for (std::size_t i = 0; i < std::size(values); ++i) {
    SCOPED_TRACE(i);
    ExpectSame(Get(Hive::kUser, kTickets, "v" + std::to_string(i)), values[i]);
  }
  // Binary values are bytes, written as hex pairs.
  EXPECT_NE(os::ReadFileBytes(HivePath(Hive::kUser)).find("\"v5\"=hex:01,ab,00,ff,0a,22"), std::string::npos);
  // One Value is reused for three failed queries; the first one shows that a failed query leaves
  // the type at kNone.
  Value missing;
  EXPECT_EQ(QueryValue(Hive::kUser, kTickets, "none", missing), kNotFound);
  EXPECT_EQ(missing.type, ValueType::kNone);
  // A missing key answers kNotFound, the same status as a missing value.
  EXPECT_EQ(QueryValue(Hive::kUser, "No\\Such\\Key", "v0", missing), kNotFound);
  // The two hives are separate.
  EXPECT_EQ(QueryValue(Hive::kMachine, kTickets, "v0", missing), kNotFound);
}

TEST_F(Registry, NamesCompareWithoutCaseAndKeepTheirCase) {
  SetValue(Hive::kUser, "Software\\Intuit\\QBOEQBXMLRP", "Ticket01", Value::Sz("one"));
  // A trailing separator and a different case still find the key.
  EXPECT_TRUE(KeyExists(Hive::kUser, "SOFTWARE\\intuit\\qboeqbxmlrp\\"));
  // The leading and doubled backslashes give empty pieces, which are dropped. The intermediate key
  // exists because setting a value made every key on its path.
  EXPECT_TRUE(KeyExists(Hive::kUser, "\\software\\\\Intuit"));
  EXPECT_EQ(Get(Hive::kUser, "software\\INTUIT\\QBOEQBXMLRP", "TICKET01").data, "one");
  // The same name in another case replaces the value instead of adding a second one.
  SetValue(Hive::kUser, "SOFTWARE\\INTUIT\\QBOEQBXMLRP", "ticket01", Value::Sz("two"));
  std::vector<std::string> names;
  EnumValues(Hive::kUser, kTickets, names);
  EXPECT_EQ(names, std::vector<std::string>{"Ticket01"});  // one value, first spelling kept
  EXPECT_EQ(Get(Hive::kUser, kTickets, "Ticket01").data, "two");
  // The vector is reused; the expected single entry shows that enumeration replaces its contents
  // instead of appending.
  EnumSubkeys(Hive::kUser, "Software", names);
  EXPECT_EQ(names, std::vector<std::string>{"Intuit"});
}

TEST_F(Registry, EnumerationListsValuesInOrderAndSubkeysSorted) {
  // The values are made in the order Zeta, alpha, Mid, and enumeration must return that same
  // order, not a sorted one.
  for (const char* n : {"Zeta", "alpha", "Mid"}) SetValue(Hive::kUser, kTickets, n, Value::Dword(1));
  for (const char* k : {"beta", "Alpha", "gamma"}) CreateKey(Hive::kUser, std::string(kTickets) + k);
  std::vector<std::string> names;
  EXPECT_EQ(EnumValues(Hive::kUser, kTickets, names), kSuccess);
  EXPECT_EQ(names, (std::vector<std::string>{"Zeta", "alpha", "Mid"}));
  EXPECT_EQ(EnumSubkeys(Hive::kUser, kTickets, names), kSuccess);
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
  // A missing key answers kNotFound and also leaves the vector empty, as the next check shows.
  EXPECT_EQ(EnumSubkeys(Hive::kUser, "Missing", names), kNotFound);
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(EnumValues(Hive::kUser, std::string(kTickets) + "Alpha", names), kSuccess);
  EXPECT_TRUE(names.empty());  // a key without values still exists
}

TEST_F(Registry, DeletesValuesAndKeys) {
  SetValue(Hive::kUser, "App\\Outer\\Inner", "x", Value::Sz("1"));
  SetValue(Hive::kUser, "App\\Outer", "keep", Value::Sz("2"));
  SetValue(Hive::kUser, "App\\Lone", "y", Value::Sz("3"));

  // The value name is matched without case, so "KEEP" removes "keep"; the second delete then finds
  // nothing.
  EXPECT_EQ(DeleteValue(Hive::kUser, "App\\Outer", "KEEP"), kSuccess);
  EXPECT_EQ(DeleteValue(Hive::kUser, "App\\Outer", "keep"), kNotFound);
  EXPECT_EQ(DeleteValue(Hive::kUser, "App\\Nowhere", "keep"), kNotFound);

  // DeleteKey takes a parent path and a child name, and refuses a key that still has subkeys with
  // kAccessDenied.
  EXPECT_EQ(DeleteKey(Hive::kUser, "App", "Outer"), kAccessDenied);  // it has a subkey
  EXPECT_TRUE(KeyExists(Hive::kUser, "App\\Outer\\Inner"));
  // The child name is also matched without case: "lone" removes "Lone".
  EXPECT_EQ(DeleteKey(Hive::kUser, "App", "lone"), kSuccess);
  EXPECT_FALSE(KeyExists(Hive::kUser, "App\\Lone"));
  EXPECT_EQ(DeleteKey(Hive::kUser, "App", "Lone"), kNotFound);
  EXPECT_EQ(DeleteKey(Hive::kUser, "Nowhere", "Lone"), kNotFound);
  // An empty child name answers kAccessDenied, not kNotFound.
  EXPECT_EQ(DeleteKey(Hive::kUser, "App", ""), kAccessDenied);

  // DeleteKeyTree removes the key together with its subkeys and values; the parent App stays.
  EXPECT_EQ(DeleteKeyTree(Hive::kUser, "App\\Outer"), kSuccess);
  EXPECT_FALSE(KeyExists(Hive::kUser, "App\\Outer"));
  EXPECT_TRUE(KeyExists(Hive::kUser, "App"));
  ResetForTests();
  EXPECT_FALSE(KeyExists(Hive::kUser, "App\\Outer\\Inner"));  // gone from the file too
}

TEST_F(Registry, HivesAreOwnerOnly) {
  SetValue(Hive::kMachine, kTickets, "t", Value::Sz("secret"));
  SetValue(Hive::kUser, kTickets, "t", Value::Sz("secret"));
  struct stat st;
  for (Hive h : {Hive::kMachine, Hive::kUser}) {
    ASSERT_EQ(::stat(HivePath(h).c_str(), &st), 0);
    // Only the permission bits are compared: each hive must be readable and writable by its owner
    // alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  // The hive folder itself must be 0700.
  ASSERT_EQ(::stat((home_.ConfigHome() / "Morvil").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(HivePath(Hive::kUser), (home_.ConfigHome() / "Morvil/registry-user.txt").string());
  // Only the hives (and their lock files) lie there: no temporary leftovers.
  EXPECT_EQ(os::ListFiles((home_.ConfigHome() / "Morvil").string(), ".*").size(), 0u);
}

TEST_F(Registry, HandEditedHiveIsReadAndItsFactsWin) {
  // The hive folder is made before the file is written into it.
  os::CreateFolder((home_.ConfigHome() / "Morvil").string());
  // The hand-written text uses CRLF line ends, a comment, a blank line, spaces around '=' with
  // trailing spaces, string escapes, a hex dword (2A is 42) and hex bytes with spaces and mixed
  // case.
  os::WriteTextFile(HivePath(Hive::kUser),
                    "; edited by hand\r\n"
                    "\r\n"
                    "[Control Panel\\International]\r\n"
                    "\"sCountry\"=\"Australia\"\r\n"
                    "  \"sShortDate\" = \"d/MM/yyyy\"  \r\n"
                    "[Software\\Intuit\\QBOEQBXMLRP\\Company A]\r\n"
                    "\"Ticket\"=\"line1\\nline2 \\\"q\\\" \\x01\"\r\n"
                    "\"Count\"=dword:2A\r\n"
                    "\"Blob\"=hex:01, AB,ff\r\n");
  EXPECT_EQ(RegionalCountry(), "Australia");  // not replaced by the locale's
  // The stored form "d/MM/yyyy" begins with d, so the order is day-month-year.
  EXPECT_EQ(ShortDateOrder(), DateOrder::kDayMonthYear);
  // Lower case throughout, to show that keys read from a hand-edited file are also matched without
  // case.
  const std::string key = "software\\intuit\\qboeqbxmlrp\\company a";
  EXPECT_EQ(Get(Hive::kUser, key, "ticket").data, "line1\nline2 \"q\" \x01");
  EXPECT_EQ(Get(Hive::kUser, key, "count").dword, 42u);
  EXPECT_EQ(Get(Hive::kUser, key, "blob").data, "\x01\xAB\xFF");

  // Another edit while the program runs is seen at the next call.
  os::WriteFileAtomic(HivePath(Hive::kUser), "[Control Panel\\International]\n\"sCountry\"=\"Canada\"\n");
  // The file is replaced behind the program's back, and the next call must return the new country.
  EXPECT_EQ(RegionalCountry(), "Canada");
}

TEST_F(Registry, BrokenHiveLineIsNamed) {
  struct Case {
    const char* line;
    const char* says;
  } cases[] = {
      {"\"n\"=dword:123456789", "dword"},
      {"\"n\"=hex:1,2", "hexadecimal"},
      {"\"n\"=\"open", "quoted"},
      {"\"n\"=42", "value is"},
      {"[Key", "key line"},
      {"name=\"x\"", "expected"},
  };
  os::CreateFolder((home_.ConfigHome() / "Morvil").string());
  for (const auto& c : cases) {
    // State is reset for each case so that the file is read again.
    ResetForTests();
    os::WriteTextFile(HivePath(Hive::kMachine), std::string("[K]\n\"ok\"=\"1\"\n") + c.line + "\n");
    try {
      // Any query loads the whole hive, so this call must throw; returning means the bad line was
      // accepted.
      KeyExists(Hive::kMachine, "K");
      ADD_FAILURE() << c.line;
    } catch (const VbError& e) {
      EXPECT_NE(e.Description().find("registry-machine.txt line 3"), std::string::npos) << e.Description();
      EXPECT_NE(e.Description().find(c.says), std::string::npos) << e.Description();
    }
  }
  // A write does not replace the broken file with what little it understood.
  const std::string before = os::ReadFileBytes(HivePath(Hive::kMachine));
  // A write first has to read the broken file, so it throws and leaves the file's bytes unchanged.
  EXPECT_THROW(SetValue(Hive::kMachine, "K", "new", Value::Dword(1)), VbError);
  EXPECT_EQ(os::ReadFileBytes(HivePath(Hive::kMachine)), before);
}

// The whole text written for a small tree: keys sorted without case and
// shown with the case they were made with, keys that only lead to deeper
// ones implied by their paths, values in the order made, empty path pieces
// dropped, control characters escaped, and the text reads back to itself.
TEST(HiveText, WritesTheWholeTreeAndReadsItBack) {
  const std::string edited = R"([b\\Deep\\er\\Leaf]
"z"=hex:
[]
"root"=dword:7
[A\\x]
"Tab\there"="q\"\\\x7f\x1f"
"n"=dword:0000ffff
"b"=hex:00,fF,10
[a\\X\\y]
[B\\deep]
"v"=""
[c]
)";
  // The root key comes first, then the paths sorted without case, each in its first spelling.
  // b\Deep\er is left out because it has no values and the path of its leaf implies it, while the
  // empty [c] is kept. dword:7 is padded to eight digits and hex is written in lower case.
  const std::string expected = R"(; title
; Values: "name"="text" | "name"=dword:0000002a | "name"=hex:01,ab

[]
"root"=dword:00000007

[A\x]
"Tab\there"="q\"\\\x7f\x1f"
"n"=dword:0000ffff
"b"=hex:00,ff,10

[A\x\y]

[b\Deep]
"v"=""

[b\Deep\er\Leaf]
"z"=hex:

[c]
)";
  detail::Key root;
  detail::ParseHive(edited, root, "edited");
  const std::string written = detail::FormatHive(root, "title");
  EXPECT_EQ(written, expected);
  detail::Key again;
  // Parsing the written text and writing it again must give the same text, so the format reads
  // back to itself.
  detail::ParseHive(written, again, "written");
  EXPECT_EQ(detail::FormatHive(again, "title"), expected);

  // A long chain of keys writes its full path once, on the leaf's line.
  std::string path;
  // Builds k0\k1\...\k299: 300 pieces, with a value only at the leaf, so 299 keys are implied by
  // one line.
  for (int i = 0; i < 300; ++i) path += (i ? "\\k" : "k") + std::to_string(i);
  detail::Key deep;
  detail::ParseHive("[" + path + "]\n\"v\"=dword:1\n", deep, "deep");
  EXPECT_EQ(detail::FormatHive(deep, "t"),
            "; t\n; Values: \"name\"=\"text\" | \"name\"=dword:0000002a | \"name\"=hex:01,ab\n\n[" + path +
                "]\n\"v\"=dword:00000001\n");
}

// A key name is one line of the file: a line break or another control
// character in it is refused, and the hive stays readable.
TEST_F(Registry, ControlCharactersInKeyNamesAreRefused) {
  // A good value is written first, so the test can check that it survives the refused writes.
  ASSERT_EQ(SetValue(Hive::kUser, kTickets, "kept", Value::Sz("yes")), kSuccess);
  // Covers a line feed, a tab and a carriage return.
  const std::string bad[] = {"Software\\bad\nname", "Software\\tab\there", "Software\\cr\r"};
  for (const std::string& key : bad) {
    SCOPED_TRACE(key);
    // Both the key call and the value call refuse the name with kInvalidParameter.
    EXPECT_EQ(CreateKey(Hive::kUser, key), kInvalidParameter);
    EXPECT_EQ(SetValue(Hive::kUser, key, "v", Value::Sz("x")), kInvalidParameter);
  }
  ResetForTests();  // read back from the file
  EXPECT_EQ(Get(Hive::kUser, kTickets, "kept").data, "yes");
  // Nothing of the refused path was created.
  EXPECT_FALSE(KeyExists(Hive::kUser, bad[0]));
}

TEST_F(Registry, UnwritableHomeAnswersAccessDeniedAndStillKnowsTheFacts) {
  // A folder below a plain file cannot be made, not even by root.
  os::WriteTextFile((home_.Root() / "plain").string(), "x");
  // The config home points below a plain file, so the hive folder can never be made.
  os::SetEnv("XDG_CONFIG_HOME", (home_.Root() / "plain/config").string());
  // LC_ALL is saved and then set so the country is known; the restore at the end tells an unset
  // LC_ALL apart from an empty one.
  const bool hadLcAll = os::HasEnv("LC_ALL");
  const std::string oldLcAll = os::GetEnv("LC_ALL");
  os::SetEnv("LC_ALL", "en_AU.UTF-8");
  // The failed write answers kAccessDenied instead of throwing.
  EXPECT_EQ(SetValue(Hive::kUser, kTickets, "t", Value::Sz("x")), kAccessDenied);
  EXPECT_EQ(CreateKey(Hive::kUser, kTickets), kAccessDenied);
  EXPECT_FALSE(KeyExists(Hive::kUser, kTickets));
  // The country still comes from the locale even though it cannot be filled into the hive.
  EXPECT_EQ(RegionalCountry(), "Australia");
  if (hadLcAll) {
    os::SetEnv("LC_ALL", oldLcAll);
  } else {
    os::UnsetEnv("LC_ALL");
  }
}

TEST_F(Registry, WritesOfAnotherProcessAreKept) {
  SetValue(Hive::kUser, kTickets, "mine", Value::Sz("parent"));
  // The child starts with a copy of the parent's state, which already holds the parent's cached
  // hive.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const long rc = SetValue(Hive::kUser, kTickets, "theirs", Value::Sz("child"));
    ::_exit(rc == kSuccess ? 0 : 1);
  }
  int status = 0;
  // The test waits for the child and requires that it exited with 0, meaning its SetValue returned
  // kSuccess.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The parent's cached state did not hold this value, so it can only have come from the file the
  // child wrote.
  EXPECT_EQ(Get(Hive::kUser, kTickets, "theirs").data, "child");
  // A write of ours after theirs keeps their value.
  SetValue(Hive::kUser, kTickets, "later", Value::Dword(7));
  ResetForTests();
  EXPECT_EQ(Get(Hive::kUser, kTickets, "theirs").data, "child");
  EXPECT_EQ(Get(Hive::kUser, kTickets, "mine").data, "parent");
}

TEST_F(Registry, RegionalFactsComeFromTheLocale) {
  struct Case {
    const char* lcAll;
    const char* lang;
    const char* country;
    const char* shortDate;
    DateOrder order;
  } cases[] = {
      {"", "en_US.UTF-8", "United States", "M/d/yyyy", DateOrder::kMonthDayYear},
      {"", "en_GB.UTF-8", "United Kingdom", "dd/MM/yyyy", DateOrder::kDayMonthYear},
      {"", "en_AU.UTF-8", "Australia", "d/MM/yyyy", DateOrder::kDayMonthYear},
      {"", "en_CA", "Canada", "dd/MM/yyyy", DateOrder::kDayMonthYear},
      {"", "en_NZ.UTF-8@x", "New Zealand", "d/MM/yyyy", DateOrder::kDayMonthYear},
      {"", "fr_FR.UTF-8", "United States", "M/d/yyyy", DateOrder::kMonthDayYear},
      {"", "", "United States", "M/d/yyyy", DateOrder::kMonthDayYear},
      {"en_GB.UTF-8", "en_US.UTF-8", "United Kingdom", "dd/MM/yyyy", DateOrder::kDayMonthYear},
  };
  // LC_ALL, LC_TIME and LANG are saved here and set back after the loop.
  const std::string oldAll = os::GetEnv("LC_ALL"), oldTime = os::GetEnv("LC_TIME"), oldLang = os::GetEnv("LANG");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lcAll) + "/" + c.lang);
    // A fresh home per case means the facts filled in by the previous case are not found in the
    // hive.
    test::TempHome fresh;  // a hive not filled yet
    ResetForTests();
    // An empty LC_ALL defers to LANG, as most cases show; the last case shows that a set LC_ALL
    // wins over LANG.
    os::SetEnv("LC_ALL", c.lcAll);
    // LC_TIME is unset so it plays no part in any case.
    os::UnsetEnv("LC_TIME");
    os::SetEnv("LANG", c.lang);
    // fr_FR and an empty LANG both fall back to the United States facts; en_CA without a codeset
    // and en_NZ with a modifier are still recognised.
    EXPECT_EQ(RegionalCountry(), c.country);
    EXPECT_EQ(RegionalShortDate(), c.shortDate);
    EXPECT_EQ(ShortDateOrder(), c.order);
    // Filled into the hive, where a user can change them.
    EXPECT_NE(os::ReadFileBytes(HivePath(Hive::kUser)).find(std::string("\"sCountry\"=\"") + c.country),
              std::string::npos);
  }
  os::SetEnv("LC_ALL", oldAll);
  os::SetEnv("LC_TIME", oldTime);
  os::SetEnv("LANG", oldLang);
}

TEST_F(Registry, MachineFactsComeFromTheAccountAndOsRelease) {
  const std::string release = (home_.Root() / "os-release").string();
  os::WriteTextFile(release, "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION_ID='12'\n");
  // The machine facts are read from this file instead of the system one; both the double-quoted
  // and single-quoted values lose their quotes.
  detail::gOsReleasePath = release;
  const std::string key = "Software\\Microsoft\\Windows NT\\CurrentVersion\\";
  EXPECT_EQ(Get(Hive::kMachine, key, "ProductName").data, "Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(Get(Hive::kMachine, key, "CurrentVersion").data, "12");
  // The owner comes from the account's full name.
  EXPECT_EQ(Get(Hive::kMachine, key, "RegisteredOwner").data, os::UserFullName());
  // No organization is known, so none is filled in and the query finds kNone.
  EXPECT_EQ(Get(Hive::kMachine, key, "RegisteredOrganization").type, ValueType::kNone);
  // An owner set by the user stays.
  SetValue(Hive::kMachine, key, "RegisteredOwner", Value::Sz("Morvil Books Ltd"));
  ResetForTests();
  EXPECT_EQ(Get(Hive::kMachine, key, "RegisteredOwner").data, "Morvil Books Ltd");
}

// The date order is kept between dates: this process's own change is seen
// at once, another process's edit of the file once the re-check time passed.
TEST_F(Registry, DateOrderFollowsOwnWritesAtOnceAndFileEditsAfterTheRecheck) {
  // The lambda captures now by reference, so every later change to now moves the installed clock.
  auto now = std::chrono::system_clock::from_time_t(1796000000);
  os::SetClock([&now] { return now; });
  const char* intl = "Control Panel\\International";
  ASSERT_EQ(SetValue(Hive::kUser, intl, "sShortDate", Value::Sz("M/d/yyyy")), kSuccess);
  EXPECT_EQ(ShortDateOrder(), DateOrder::kMonthDayYear);
  SetValue(Hive::kUser, intl, "sShortDate", Value::Sz("dd/MM/yyyy"));
  EXPECT_EQ(ShortDateOrder(), DateOrder::kDayMonthYear);  // no wait for our own write

  // This stands for an edit by another process; without a clock change the cached order would
  // still be returned.
  os::WriteFileAtomic(HivePath(Hive::kUser), "[Control Panel\\International]\n\"sShortDate\"=\"yyyy-MM-dd\"\n");
  // Advancing by exactly kDateOrderRecheck is already enough to re-check.
  now += detail::kDateOrderRecheck;
  EXPECT_EQ(ShortDateOrder(), DateOrder::kYearMonthDay);
  EXPECT_EQ(RegionalShortDate(), "yyyy-MM-dd");
  // A clock set back re-checks too.
  os::WriteFileAtomic(HivePath(Hive::kUser), "[Control Panel\\International]\n\"sShortDate\"=\"M/d/yy\"\n");
  // Moving the clock back, instead of forward, also counts as time to re-check.
  now -= std::chrono::hours(1);
  EXPECT_EQ(ShortDateOrder(), DateOrder::kMonthDayYear);
  // The clock hook is cleared before now, which the lambda holds by reference, goes out of scope.
  os::SetClock(nullptr);
}

TEST(DateOrders, FirstLetterOfTheShortDateFormDecides) {
  struct Case {
    const char* form;
    DateOrder order;
  } cases[] = {{"M/d/yyyy", DateOrder::kMonthDayYear}, {"dd/MM/yyyy", DateOrder::kDayMonthYear},
               {"yyyy-MM-dd", DateOrder::kYearMonthDay}, {"d.M.yy", DateOrder::kDayMonthYear},
               {"", DateOrder::kMonthDayYear}};
  // M gives month-day-year, d gives day-month-year, y gives year-month-day, and an empty form
  // falls back to month-day-year.
  for (const auto& c : cases) EXPECT_EQ(DateOrderOf(c.form), c.order) << c.form;
}

}  // namespace
}  // namespace bp::reg
