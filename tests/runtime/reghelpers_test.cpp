/*
 * Tests the registry helpers against the fixture's registry. Values are written with a requested
 * type and read back as text, binary bytes go to and from hex text, and names or subkeys are
 * scanned by match mode. Deletes report whether they happened, and two small string helpers are
 * checked. Every value test writes under one key of the current-user hive and reads it back
 * through the same helpers.
 */
#include "fixture.h"

#include "runtime/reghelpers.h"

namespace bp::test {
namespace {

using RegHelpersTest = RuntimeTest;

// The delete test removes this key through its parent path and the subkey name "Test", so the key
// is gone once that test ends.
const char* kKey = "Software\\Intuit\\QBOEQBXMLRP\\Test\\";

// With the fourth argument true the text comes back without its terminating NUL. With false the
// NUL stays, giving the 4-byte "abc\0". The stored "  abc " reads back as "abc", so the
// surrounding blanks are dropped. A missing value gives "" with type REG_NONE, and a missing key
// gives "" as well.
TEST_F(RegHelpersTest, TextValuesWithAndWithoutTheirNul) {
  ASSERT_EQ(RegSetAKeyValue(HKEY_CURRENT_USER, kKey, "Name", "  abc ", REG_SZ), 0);
  long type = -1;
  EXPECT_EQ(RegQueryAKey(HKEY_CURRENT_USER, kKey, "Name", true, &type), "abc");
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(RegQueryAKey(HKEY_CURRENT_USER, kKey, "Name", false), std::string("abc\0", 4));
  EXPECT_EQ(RegQueryAKey(HKEY_CURRENT_USER, kKey, "Missing", true, &type), "");
  EXPECT_EQ(type, REG_NONE);
  EXPECT_EQ(RegQueryAKey(HKEY_CURRENT_USER, "No\\Such\\Key", "Name"), "");
}

TEST_F(RegHelpersTest, RequestedTypeIsHonoured) {
  struct Case {
    const char* value;
    long type;
    long storedType;
    std::string readBack;
  };
  // Binary values read back as two-digit uppercase hex bytes, each followed by a blank. "A"
  // becomes "0A ", "0AB" becomes "AB ", and empty text stays empty. DWORD text "05" reads back as
  // "5".
  const std::vector<Case> cases{
      {"05", REG_SZ, REG_SZ, "05"},
      {"05", REG_BINARY, REG_BINARY, "05 "},  // numeric text stays binary
      {"05", REG_DWORD, REG_DWORD, "5"},
      {"01 AB ", REG_BINARY, REG_BINARY, "01 AB "},
      {"01 0AB 00 ", REG_BINARY, REG_BINARY, "01 AB 00 "},
      {"1 2 3", REG_BINARY, REG_BINARY, "01 02 03 "},
      {"A", REG_BINARY, REG_BINARY, "0A "},
      {"", REG_BINARY, REG_BINARY, ""},
  };
  for (const Case& c : cases) {
    // Names the failing case by its value and numeric type, since the same value name "V" is
    // rewritten on every pass.
    SCOPED_TRACE(std::string(c.value) + " as " + std::to_string(c.type));
    ASSERT_EQ(RegSetAKeyValue(HKEY_CURRENT_USER, kKey, "V", c.value, c.type), 0);
    long type = 0;
    EXPECT_EQ(RegQueryAKey(HKEY_CURRENT_USER, kKey, "V", true, &type), c.readBack);
    EXPECT_EQ(type, c.storedType);
  }
}

TEST_F(RegHelpersTest, HexTextWithNonHexCharactersIsRefused) {
  // Non-hex characters, or a four-digit token such as "1234", make a REG_BINARY write throw
  // VbError. Non-numeric text does the same for REG_DWORD.
  for (const char* bad : {"G", "0Z ", "12 XY ", "1234 "}) {
    EXPECT_THROW(RegSetAKeyValue(HKEY_CURRENT_USER, kKey, "V", bad, REG_BINARY), VbError) << bad;
  }
  EXPECT_THROW(RegSetAKeyValue(HKEY_CURRENT_USER, kKey, "V", "many", REG_DWORD), VbError);
}

// The four bytes, including 0x00 and 0xFF, come back as "01 AB 00 FF ". HexTextToBytes turns that
// text back into the same bytes.
TEST_F(RegHelpersTest, BinaryBytesRoundTripThroughHexText) {
  std::vector<std::uint8_t> bytes{0x01, 0xAB, 0x00, 0xFF};
  ASSERT_EQ(RegSetAKeyBytes(HKEY_LOCAL_MACHINE, kKey, "ConnTkt", bytes), 0);
  std::string text = RegQueryAKey(HKEY_LOCAL_MACHINE, kKey, "ConnTkt");
  EXPECT_EQ(text, "01 AB 00 FF ");
  EXPECT_EQ(HexTextToBytes(text), bytes);
}

TEST_F(RegHelpersTest, ScanValuesAndSubkeys) {
  RegSetAKeyValue(HKEY_CURRENT_USER, kKey, "appLogin", "x", REG_SZ);
  RegSetAKeyValue(HKEY_CURRENT_USER, kKey, "appID", "12345678", REG_SZ);
  RegSetAKeyValue(HKEY_CURRENT_USER, kKey, "Other", "y", REG_SZ);
  std::vector<std::string> names;
  std::vector<long> positions;
  std::string message;
  // With an empty search all three values match, and the count is returned. names gets one
  // "name\tvalue" entry per match plus a closing empty entry, so 4 in all.
  EXPECT_EQ(RegistryScan("", names, HKEY_CURRENT_USER, kKey, positions, false, "P", true, "",
                         message),
            3);
  EXPECT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0], "appLogin\tx");
  EXPECT_EQ(names.back(), "");
  // "APP" matches appLogin and appID despite the case difference, giving 2.
  EXPECT_EQ(RegistryScan("APP", names, HKEY_CURRENT_USER, kKey, positions, false, "P", true, "",
                         message),
            2);
  EXPECT_EQ(positions[1], 2);

  RegCreateKeyOnly(HKEY_CURRENT_USER, "Software\\Scan\\Alpha");
  RegCreateKeyOnly(HKEY_CURRENT_USER, "Software\\Scan\\Beta");
  RegCreateKeyOnly(HKEY_CURRENT_USER, "Software\\Scan\\alphabet");
  struct Mode {
    const char* mode;
    const char* search;
    int count;
  };
  // Each mode letter picks a different match rule over Alpha, Beta and alphabet. For example, "ta"
  // in mode R finds only Beta, and "a" in mode X finds nothing.
  for (const Mode& m : std::vector<Mode>{{"P", "ph", 2}, {"A", "alpha", 1}, {"L", "al", 2},
                                         {"R", "ta", 1}, {"X", "a", 0}}) {
    EXPECT_EQ(RegistryScan(m.search, names, HKEY_CURRENT_USER, "Software\\Scan", positions, false,
                           m.mode, false, "", message),
              m.count)
        << m.mode;
  }
  // A key that cannot be opened returns -22 and puts "Cannot open key." followed by the path into
  // message.
  EXPECT_EQ(RegistryScan("", names, HKEY_CURRENT_USER, "Software\\Nowhere", positions, false, "P",
                         true, "", message),
            -22);
  EXPECT_EQ(message, "Cannot open key.Software\\Nowhere");
}

// Both deletes return true only when the key exists.
TEST_F(RegHelpersTest, DeletesReportWhetherTheyHappened) {
  RegSetAKeyValue(HKEY_CURRENT_USER, kKey, "V", "1", REG_SZ);
  EXPECT_TRUE(RegDeleteValueIfKey(HKEY_CURRENT_USER, kKey, "V"));
  EXPECT_FALSE(RegDeleteValueIfKey(HKEY_CURRENT_USER, "No\\Key", "V"));
  EXPECT_TRUE(RegDeleteKeyIfKey(HKEY_CURRENT_USER, "Software\\Intuit\\QBOEQBXMLRP", "Test"));
  EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, kKey));
  EXPECT_FALSE(RegDeleteKeyIfKey(HKEY_CURRENT_USER, "No\\Parent", "Test"));
}

TEST_F(RegHelpersTest, TranslateCharsAndResolveWorkPath) {
  // Pairs are applied in turn over the whole text: A becomes B, giving "BB", then B becomes C,
  // giving "CC". A shorter third argument only covers its own positions, so "ABC" becomes "xBC".
  EXPECT_EQ(TranslateChars("AB", "AB", "BC"), "CC");
  EXPECT_EQ(TranslateChars("ABC", "ABC", "x"), "xBC");
  // Blanks are trimmed, and a relative name is placed under gDataFolder. An absolute path is kept
  // as it is, and blank text gives "".
  EXPECT_EQ(ResolveWorkPath("  Moved  "), gDataFolder + "Moved");
  EXPECT_EQ(ResolveWorkPath("/srv/Moved"), "/srv/Moved");
  EXPECT_EQ(ResolveWorkPath("   "), "");
}

}  // namespace
}  // namespace bp::test
