/*
 * Tests start-up, mostly against a fresh data home. It covers version strings, folder names taken
 * from the data home, first-run creation of the data folder and settings file, the regional
 * country lookup, the country word list, and Main's hook order and end statuses. It also checks
 * that the environment dump leaves variables out, and how the first-run copy of installed files
 * falls back when it fails. SetUp empties the folder globals and the data home's vendor folder,
 * and TearDown releases the instance lock and unloads any settings windows that were loaded.
 */
#include "fixture.h"

#include <sys/stat.h>

#include "runtime/environ.h"
#include "runtime/programend.h"
#include "runtime/settings.h"
#include "runtime/startup.h"
#include "runtime/strutil.h"
#include "forms/forms.h"

namespace bp::test {
namespace {

class StartupTest : public RuntimeTest {
 protected:
  // The vendor folder is removed and the globals cleared, so the start-up code under test has to
  // derive and create them itself, without values left from an earlier test.
  void SetUp() override {
    RuntimeTest::SetUp();
    // Start from an empty data home, as on a new computer.
    std::filesystem::remove_all(home_.DataHome() / "Morvil");
    gDataFolder.clear();
    gProgFolder.clear();
    gDebugFolder.clear();
  }
  void TearDown() override {
    os::ReleaseInstanceLock();
    for (Form* f : SettingsForms())
      if (f->IsLoaded()) f->Unload();
    ResetForms();
    RuntimeTest::TearDown();
  }
  // The data folder the start-up code is expected to choose, with a trailing slash to match the
  // globals.
  std::string Data() { return (home_.DataHome() / "Morvil/Brindlepost").string() + "/"; }
};

// 3, 2, 13 gives "3.2.13 " with a trailing blank. The padded form has four parts, each zero-padded
// to four digits, with "0000" as the third part.
TEST_F(StartupTest, VersionTexts) {
  SetVersionTexts(3, 2, 13);
  EXPECT_EQ(gVersion, "3.2.13 ");
  EXPECT_EQ(gVersionPadded, "0003.0002.0000.0013");
}

// DoEnviron only names the folders, each with a trailing slash. The data folder does not exist
// afterwards.
TEST_F(StartupTest, FoldersUnderTheDataHome) {
  EXPECT_TRUE(DoEnviron());
  std::string data = home_.DataHome().string() + "/";
  EXPECT_EQ(gSharedDocsFolder, data);
  EXPECT_EQ(gProgFolder, data + "Morvil/");
  EXPECT_EQ(gDataFolder, data + "Morvil/Brindlepost/");
  EXPECT_EQ(gExeFolder, str::AddSlash(os::ExeFolder()));
  EXPECT_EQ(gEnv.UserProfile, home_.Home().string() + "/");
  EXPECT_FALSE(os::FolderExists(gDataFolder));  // names only, nothing created
}

// The first CommonInit creates the data folder and its CTL subfolder and installs the default
// settings file there. It also starts the debug log and fills 9 moved keys, all without a dialog.
TEST_F(StartupTest, FirstRunCreatesFoldersLogAndSettingsName) {
  CommonInit();
  EXPECT_EQ(gDataFolder, Data());
  EXPECT_EQ(gIniBaseFolder, gProgFolder);
  EXPECT_TRUE(gDataFolderCreated);
  EXPECT_TRUE(os::FolderExists(gDataFolder + "CTL/"));
  EXPECT_EQ(gCtlFolder, gDataFolder + "CTL/");
  EXPECT_EQ(gDebugFolder, gDataFolder);
  EXPECT_EQ(gIniFile, gDataFolder + "Brindlepost.ini");
  EXPECT_TRUE(os::FileExists(gIniFile));  // the default settings installed beside the program
  EXPECT_TRUE(dialogs_->Messages().empty());
  EXPECT_FALSE(DebugLogPath().empty());
  EXPECT_EQ(gMovedKeys.size(), 9u);
  EXPECT_EQ(gQBOEAppLogin, "PzkpgqMPK");  // the connector login, a setting now

  // After ResetRuntimeState the folder already exists, so gDataFolderCreated stays false.
  ResetRuntimeState();  // a later run: the folder is there already
  CommonInit();
  EXPECT_FALSE(gDataFolderCreated);
  EXPECT_EQ(gIniFile, Data() + "Brindlepost.ini");
}

TEST_F(StartupTest, RegionalCountryTable) {
  struct Case {
    const char* regional;
    const char* code;
  };
  // The regional name must match exactly, case included: "united states" and "USA" give "" and
  // leave gCountry at "XX". Only AU gives the "TAX INVOICE" title.
  for (const Case& c : std::vector<Case>{{"United States", "US"}, {"Australia", "AU"},
                                         {"New Zealand", "NZ"}, {"united states", ""},
                                         {"USA", ""}}) {
    reg::SetValue(reg::Hive::kUser, "Control Panel\\International", "sCountry",
                  reg::Value::Sz(c.regional));
    gCountry = "XX";
    std::string code = DoCountries();
    EXPECT_EQ(code, c.code) << c.regional;
    EXPECT_EQ(gCountry, *c.code ? c.code : "XX");  // left as it was without a match
    EXPECT_EQ(InvoiceTitleFor(code), code == "AU" ? "TAX INVOICE" : "INVOICE");
  }
}

TEST_F(StartupTest, CountryWordsFromFileOrBuiltIn) {
  gDataFolder = Data();
  os::CreateFolder(gDataFolder);
  LoadCountryWords();
  EXPECT_EQ(gCountryWords, (std::vector<std::string>{"US", "USA", "UNITED STATES",
                                                     "UNITED STATES OF AMERICA", "CA", "CANADA",
                                                     "UNITED KINGDOM", "UK"}));
  // Without Countries.txt the built-in eight words are used. With the file, each line is split at
  // tabs and the fields are trimmed, and empty fields stay in the list as "".
  WriteFile(gDataFolder + "Countries.txt", "United States\tUS\tUSA\r\n Canada \t\tCA\r\n");
  LoadCountryWords();
  EXPECT_EQ(gCountryWords, (std::vector<std::string>{"United States", "US", "USA", "Canada", "",
                                                     "CA", ""}));
}

TEST_F(StartupTest, MainShowsTheMainWindowAndEndsOnCommandLineErrors) {
  reg::SetValue(reg::Hive::kUser, "Control Panel\\International", "sCountry",
                reg::Value::Sz("Australia"));
  std::vector<std::string> calls;
  // The bounds hook must get reset true, size 100, increment 100, count -1 and exact false.
  Hooks().CheckInvoiceBounds = [&](bool reset, int size, int increment, int count, bool exact) {
    EXPECT_TRUE(reset && size == 100 && increment == 100 && count == -1 && !exact);
    calls.push_back("CheckInvoiceBounds");
  };
  Hooks().InitHeadingIds = [&] { calls.push_back("InitHeadingIds"); };
  Hooks().CacheTransInit = [&] { calls.push_back("CacheTransInit"); };
  EXPECT_EQ(Main({}), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"CheckInvoiceBounds", "InitHeadingIds",
                                             "CacheTransInit"}));
  EXPECT_TRUE(frmMain().Visible());
  EXPECT_EQ(gInvoiceTitle, "TAX INVOICE");
  EXPECT_EQ(gRegionCountry, "AU");
  EXPECT_EQ(gQBAppName, "Morvil's Brindlepost");
  std::string log = ReadFile(DebugLogPath());
  EXPECT_NE(log.find("Main - ending "), std::string::npos);
  EXPECT_NE(log.find("Environ: ProductSharedPath=" + Data()), std::string::npos);

  frmMain().Unload();
  ResetRuntimeState();
  dialogs_->ClearRecord();
  // An unknown command-line switch ends Main with status 2, and the message names the switch
  // without its slash.
  EXPECT_EQ(Main({"/NOPE"}), 2);
  EXPECT_EQ(dialogs_->Messages().back().text, "Unknown line command NOPE");
}

TEST_F(StartupTest, MissingDataFolderEndsAtOnceWithStatusTwo) {
  // The data home is a plain file: no folder can be made below it.
  std::filesystem::remove_all(home_.DataHome());
  // The data home is a plain file, so Main returns 2 after one critical message, before the main
  // window is loaded.
  WriteFile(home_.DataHome().string(), "not a folder");
  EXPECT_EQ(Main({}), 2);
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_EQ(dialogs_->Messages()[0].text,
            "Required installation folder not found " + home_.DataHome().string() +
                "/Morvil/Brindlepost/");
  EXPECT_EQ(dialogs_->Messages()[0].icon, vbCritical);
  EXPECT_FALSE(frmMain().IsLoaded());
}

TEST_F(StartupTest, EnvironmentDumpWritesOnlyAllowedVariables) {
  // The variable is set first, so the dump can be checked for leaving its value out while still
  // writing HOME between CR LF pairs.
  os::SetEnv("BP_TEST_TOKEN", "secret-value");
  gDataFolder = Data();
  os::CreateFolder(gDataFolder);
  gDebugFolder = gDataFolder;
  DoEnviron();
  gDebugFolder = gDataFolder = Data();
  EnvironWrites();
  std::string log = ReadFile(DebugLogPath());
  EXPECT_EQ(log.find("secret-value"), std::string::npos);
  EXPECT_NE(log.find("\r\nHOME=" + home_.Home().string() + "\r\n"), std::string::npos);
  EXPECT_NE(log.find("Environ: Writes End"), std::string::npos);
  os::UnsetEnv("BP_TEST_TOKEN");
}

TEST_F(StartupTest, FirstRunCopiesInstalledFilesButNoPrograms) {
  gExeFolder = (home_.Root() / "opt/bin").string() + "/";
  std::string share = (home_.Root() / "opt/share/brindlepost").string() + "/";
  os::CreateFolder(gExeFolder);
  os::CreateFolder(share);
  WriteFile(share + "Countries.txt", "US\r\n");
  WriteFile(share + "tool", "#!/bin/sh\n");
  ::chmod((share + "tool").c_str(), 0755);
  gProgFolder = (home_.DataHome() / "Morvil").string() + "/";
  gDataFolder = Data();
  os::CreateFolder(gDataFolder);
  WriteFile(gDataFolder + "old.bak", "x");
  bool firstRun = true;
  // A first run with "CM" copies Countries.txt from the share folder beside the executable's bin
  // folder, but not the executable "tool". The old.bak already in the data folder is gone
  // afterwards.
  GetIniFFN("CM", firstRun);
  EXPECT_TRUE(os::FileExists(gDataFolder + "Countries.txt"));
  EXPECT_FALSE(os::FileExists(gDataFolder + "tool"));
  EXPECT_FALSE(os::FileExists(gDataFolder + "old.bak"));
  EXPECT_EQ(gIniFile, gDataFolder + "Brindlepost.ini");
  bool later = false;
  // A later "RI" call keeps the data folder as it was.
  GetIniFFN("RI", later);  // never copies, never moves the data folder
  EXPECT_EQ(gDataFolder, Data());
}

TEST_F(StartupTest, FailedFirstRunCopyFallsBackToTheProgramFolder) {
  struct Case {
    const char* name;
    bool installed;   // the installed files' folder exists
    bool blocked;     // a folder stands where a copied file must go
  };
  // In both cases, a refused copy and no installed files, one critical question is shown (answered
  // Yes). The data folder then falls back to the executable's folder, while the settings file
  // stays under the program folder.
  for (const Case& c : {Case{"copy refused", true, true}, Case{"no installed files", false, false}}) {
    SCOPED_TRACE(c.name);
    dialogs_->ClearRecord();
    const std::filesystem::path opt = home_.Root() / c.name;
    gExeFolder = (opt / "bin").string() + "/";
    std::string share = (opt / "share/brindlepost").string() + "/";
    os::CreateFolder(gExeFolder);
    if (c.installed) {
      os::CreateFolder(share);
      WriteFile(share + "Countries.txt", "US\r\n");
    }
    gProgFolder = (home_.DataHome() / "Morvil").string() + "/";
    gDataFolder = Data();
    if (c.blocked) os::CreateFolder(gDataFolder + "Countries.txt");  // a folder where the file must go
    dialogs_->QueueAnswer(vbYes);
    bool firstRun = true;
    GetIniFFN("CM", firstRun);
    ASSERT_EQ(dialogs_->Messages().size(), 1u);
    EXPECT_EQ(dialogs_->Messages()[0].title, "Brindlepost CRITICAL");
    EXPECT_EQ(dialogs_->Messages()[0].text.rfind(
                  "Could not create/copy program files data to Shared/Public Docs. Using  " +
                      gExeFolder + "\r\nGet INI FFn err=",
                  0),
              0u);
    EXPECT_EQ(gDataFolder, gExeFolder);
    EXPECT_EQ(gIniFile, gProgFolder + "Brindlepost/Brindlepost.ini");
  }
}

}  // namespace
}  // namespace bp::test
