#include "fixture.h"

#include <algorithm>

#include <sys/stat.h>

#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/programend.h"
#include "runtime/settings.h"
#include "runtime/strutil.h"
#include "forms/forms.h"

namespace bp::test {
namespace {

class SettingsTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ResetForms();
    for (Form* f : SettingsForms()) f->Load();
    gIniFile = gDataFolder + "Brindlepost.ini";
    FillMovedKeys();
  }
  void TearDown() override {
    for (Form* f : SettingsForms())
      if (f->IsLoaded()) f->Unload();
    ResetForms();
    RuntimeTest::TearDown();
  }
  std::vector<std::string> IniLines() { return Lines(ReadFile(gIniFile)); }
  // Forgets the settings read so far, as a new run would.
  void NewRun() {
    gIniLines.clear();
    gIniLineCount = 0;
    ResetForms();
    for (Form* f : SettingsForms()) f->Load();
  }
  void ReadAll(bool report = false) {
    for (const std::string& w : SettingsWindows()) ReadIni(w, report);
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(SettingsTest, SavedFileHasOneSectionPerWindowInOrder) {
  SaveAllSettings();
  auto lines = IniLines();
  std::vector<std::string> headers;
  int sections = 0;
  for (const std::string& l : lines) {
    if (l == "[]") ++sections;
    else if (!l.empty() && l[0] == '[') headers.push_back(l.substr(1, l.size() - 2));
  }
  EXPECT_EQ(headers, SettingsWindows());
  EXPECT_EQ(sections, 7);
  EXPECT_EQ(lines.front(), "[frmMain]");
  EXPECT_EQ(lines.back(), "[]");
  // Tags that differ from the control names, array members, option buttons.
  for (const char* expected :
       {"cboCountry=", "chkOldNewTaxModule=0", "chkBillRefNoInRefNo(1)=0",
        "Inventory Adustiment Account=ZalvoInventoryAdj", "optStopOnAll=True",
        "chkBypassItemsQuery=1", "txtFileMappingFFn=Companies.tdt", "cboIgnoreColumn(3)=cboIgnoreColumn",
        "txtQBPatternCode(6)=??%ccode%*.iif", "chkWriteErrsToLog=1"}) {
    EXPECT_TRUE(Has(lines, expected)) << expected;
  }
  // Only the selected option of a group has a line; untagged controls none.
  EXPECT_FALSE(Has(lines, "optStopOnNone=False"));
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.rfind("optStopOnNone=", 0) == 0; }));
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.rfind("txtDebugLevel", 0) == 0; }));
}

TEST_F(SettingsTest, ChangedValuesSurviveANewRunAndSaveAgainUnchanged) {
  frmMain().Check("chkDoEstimates").SetValue(1);
  frmMain().Option("optStopOnWarning").SetValue(true);
  frmMain().Text("txtPattern").SetText("??A1*.iif");
  frmMain().CheckArr("chkBillRefNoInMemo")[1].SetValue(1);
  frmMain().ComboArr("cboIgnoreColumn")[3].SetText("AMOUNT");
  frmInternal().Check("chkDynamicDLM").SetValue(0);
  frmQBFiles().LblArr("lblQBIIFdir")[2].SetCaption("/data/acme/");
  frmSettingsBase().Check("chkBypassItemQuery").SetValue(0);
  frmMain().FileList("filText").SetPath(gInputFolder);
  SaveAllSettings();
  std::string first = ReadFile(gIniFile);

  NewRun();
  EXPECT_EQ(frmMain().Check("chkDoEstimates").Value(), 0);  // design value again
  ReadAll(true);
  EXPECT_TRUE(dialogs_->Messages().empty()) << dialogs_->Messages()[0].text;
  EXPECT_EQ(frmMain().Check("chkDoEstimates").Value(), 1);
  EXPECT_TRUE(frmMain().Option("optStopOnWarning").Value());
  EXPECT_FALSE(frmMain().Option("optStopOnAll").Value());
  EXPECT_EQ(frmMain().Text("txtPattern").Text(), "??A1*.iif");
  EXPECT_EQ(frmMain().CheckArr("chkBillRefNoInMemo")[1].Value(), 1);
  EXPECT_EQ(frmMain().CheckArr("chkBillRefNoInMemo")[0].Value(), 0);
  EXPECT_EQ(frmMain().ComboArr("cboIgnoreColumn")[3].Text(), "AMOUNT");
  EXPECT_EQ(frmInternal().Check("chkDynamicDLM").Value(), 0);
  EXPECT_EQ(frmQBFiles().LblArr("lblQBIIFdir")[2].Caption(), "/data/acme/");
  EXPECT_EQ(frmSettingsBase().Check("chkBypassItemQuery").Value(), 0);
  EXPECT_EQ(str::AddSlash(frmMain().FileList("filText").Path()), gInputFolder);

  SaveAllSettings();
  EXPECT_EQ(ReadFile(gIniFile), first);
  EXPECT_EQ(ReadFile(gDataFolder + "Brindlepost.ino"), first);  // the previous file, backed up
}

TEST_F(SettingsTest, HandEditedFileIsReadBackUnchanged) {
  SaveAllSettings();
  std::string text = ReadFile(gIniFile);
  for (auto [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"chkDoEstimates=0", "chkDoEstimates=1"},
           {"txtPattern=*.iif", "txtPattern=Sales *.IIF"},
           {"optStopOnAll=True", "optStopOnError=True"},
           {"lblQBFile(3)=---- Never Set ----- Company File Name", "lblQBFile(3)=/co/x.qbw"},
           {"txtRepListVendor(23)=", "txtRepListVendor(23)=Acme, Inc"}}) {
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  }
  WriteFile(gIniFile, text);
  NewRun();
  ReadAll(true);
  EXPECT_TRUE(dialogs_->Messages().empty());
  SaveAllSettings();
  EXPECT_EQ(ReadFile(gIniFile), text);
}

TEST_F(SettingsTest, HandWrittenFileRules) {
  WriteFile(gIniFile,
            "chkDoBills=1\r\n"                 // before the first header: ignored
            "[frmMain]\r\n"
            "  * a comment\r\n"
            "# another\r\n"
            "\r\n"
            "chkdoestimates=1\r\n"             // keys ignore case
            "chkDoChecks =1\r\n"               // the blank stays part of the key
            "chkBypassItemsQuery=0\r\n"        // moved key: dropped in frmMain
            "lblIterationMax=7\r\n"            // moved to txtIterationMax: not on frmMain
            "chkRPAA=1\r\n"                    // moved to chkRPAAifErr: not on frmMain
            "cboIgnoreColumn(3)=AMOUNT\r\n"
            "cboIgnoreColumnType=TRNS\r\n"     // no index: the first member
            "chkDoDeposits(2=1\r\n"            // no ")": skipped silently
            "txtPattern=a=b.iif\r\n"           // the value keeps further "="
            "[]\r\n"
            "chkDoPOs=1\r\n"                   // after the closing line: ignored
            "[FRMMAIN]\r\n"
            "chkDoDeposits=1\r\n"              // other capitals: another section
            "[]\r\n"
            "[frmSettingsBase]\r\n"
            "chkBypassItemsQuery=0\r\n"
            "[]\r\n");
  dialogs_->QueueAnswer(vbYes);
  ReadIni("frmMain", true);
  ReadIni("frmSettingsBase", true);
  EXPECT_EQ(frmMain().Check("chkDoEstimates").Value(), 1);
  EXPECT_EQ(frmMain().Check("chkDoChecks").Value(), 0);
  EXPECT_EQ(frmMain().Check("chkDoBills").Value(), 0);
  EXPECT_EQ(frmMain().Check("chkDoPOs").Value(), 0);
  EXPECT_EQ(frmMain().Check("chkDoDeposits").Value(), 0);
  EXPECT_EQ(frmMain().ComboArr("cboIgnoreColumn")[3].Text(), "AMOUNT");
  EXPECT_EQ(frmMain().ComboArr("cboIgnoreColumn")[2].Text(), "cboIgnoreColumn");
  EXPECT_EQ(frmMain().ComboArr("cboIgnoreColumnType")[0].Text(), "TRNS");
  EXPECT_EQ(frmMain().Text("txtPattern").Text(), "a=b.iif");
  EXPECT_EQ(frmSettingsBase().Check("chkBypassItemQuery").Value(), 0);
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  const std::string& text = dialogs_->Messages()[0].text;
  EXPECT_EQ(text.rfind("The following ini keywords were not found. Usaully occurs when updating "
                       "versions. Continue?\r\n",
                       0),
            0u);
  EXPECT_NE(text.find("7 [frmMain]chkDoChecks =1 \r\n"), std::string::npos);
  EXPECT_NE(text.find("9 [frmMain]lblIterationMax=7 \r\n"), std::string::npos);
  EXPECT_NE(text.find("10 [frmMain]chkRPAA=1 \r\n"), std::string::npos);
  EXPECT_EQ(text.find("chkBypassItemsQuery"), std::string::npos);
}

// A section of a few lines and one of many apply the same way (keys ignore
// case, an index picks the member, no index the first member, a blank stays
// part of the key), however many lines come before them.
TEST_F(SettingsTest, ShortAndLongSectionsApplyAlike) {
  for (int filler : {0, 60}) {
    SCOPED_TRACE(filler);
    NewRun();
    dialogs_->ClearRecord();
    std::string text = "[frmMain]\r\n";
    for (int i = 0; i < filler; ++i) text += "txtPattern=x" + std::to_string(i) + ".iif\r\n";
    text += "CHKDOESTIMATES=1\r\ncboIgnoreColumn(3)=AMOUNT\r\ncboIgnoreColumnType=TRNS\r\n"
            "chkDoChecks =1\r\n[]\r\n";
    WriteFile(gIniFile, text);
    dialogs_->QueueAnswer(vbYes);
    ReadIni("frmMain", true);
    EXPECT_EQ(frmMain().Check("chkDoEstimates").Value(), 1);
    EXPECT_EQ(frmMain().ComboArr("cboIgnoreColumn")[3].Text(), "AMOUNT");
    EXPECT_EQ(frmMain().ComboArr("cboIgnoreColumn")[2].Text(), "cboIgnoreColumn");
    EXPECT_EQ(frmMain().ComboArr("cboIgnoreColumnType")[0].Text(), "TRNS");
    EXPECT_EQ(frmMain().Check("chkDoChecks").Value(), 0);
    EXPECT_EQ(frmMain().Text("txtPattern").Text(), filler ? "x" + std::to_string(filler - 1) + ".iif" : "*.iif");
    ASSERT_EQ(dialogs_->Messages().size(), 1u);
    EXPECT_NE(dialogs_->Messages()[0].text.find(std::to_string(filler + 5) + " [frmMain]chkDoChecks =1 \r\n"),
              std::string::npos);
  }
}

// The file's lines are those a line reader over the decoded text gives: a
// line ends at CR LF or a lone CR (a lone LF stays in the line), a last line
// without an end counts, and a byte-order mark goes (one more than decoding
// alone drops).
TEST_F(SettingsTest, FileLinesFollowTheLineReaderRules) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\nb\n", {"a\nb\n"}},
      {"\r", {""}},
      {"\r\n\r\n", {"", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\r\nb\n\rc", {"a\n", "b\n", "c"}},
      {"\xEF\xBB\xBF" "a\r\nb", {"a", "b"}},
      {"\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF" "a", {"\xEF\xBB\xBF" "a"}},
      {std::string("\xFF\xFE" "a\0\r\0\n\0b\0", 10), {"a", "b"}},
      {"caf\xE9\rx", {"caf\xC3\xA9", "x"}},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(::testing::PrintToString(text));
    gIniLines.clear();
    gIniLineCount = 0;
    WriteFile(gIniFile, text);
    try {
      ReadIni("frmMain", false);
    } catch (const ProgramEnd&) {
      // a line without "=" ends the program once the file has been read
    }
    EXPECT_EQ(gIniLines, expected);
    std::vector<std::string> read;
    os::LineReader reader;
    reader.OpenText(os::ReadTextFile(gIniFile));
    for (std::string line; reader.ReadLine(line);) read.push_back(line);
    EXPECT_EQ(gIniLines, read);
  }
}

// A line goes to the control whose tag names it, also when a window's
// controls took other tags since an earlier read.
TEST_F(SettingsTest, LinesFollowTagsChangedBetweenReads) {
  WriteFile(gIniFile, "[frmMain]\r\nchkDoEstimates=1\r\n[]\r\n");
  ReadIni("frmMain", false);
  EXPECT_EQ(frmMain().Check("chkDoEstimates").Value(), 1);
  frmMain().Check("chkDoEstimates").SetValue(0);
  frmMain().Check("chkDoEstimates").SetTag("chkWasEstimates");
  frmMain().Check("chkDoChecks").SetTag("chkDoEstimates");
  ReadIni("frmMain", false);
  EXPECT_EQ(frmMain().Check("chkDoEstimates").Value(), 0);
  EXPECT_EQ(frmMain().Check("chkDoChecks").Value(), 1);
}

// An unknown key is named in the report, but the value of a key that holds a
// secret is never shown or logged; the saved file is for its owner only.
TEST_F(SettingsTest, UnknownSecretKeysAreNamedWithoutTheirValue) {
  WriteFile(gIniFile, "[frmMain]\r\nQBOEAppLogin=alice-secret\r\ntxtOldPattern=*.iif\r\n[]\r\n");
  dialogs_->QueueAnswer(vbYes);
  ReadIni("frmMain", true);
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  const std::string& text = dialogs_->Messages()[0].text;
  EXPECT_NE(text.find("2 [frmMain]QBOEAppLogin=******** \r\n"), std::string::npos);
  EXPECT_NE(text.find("3 [frmMain]txtOldPattern=*.iif \r\n"), std::string::npos);
  EXPECT_EQ(text.find("alice-secret"), std::string::npos);
  EXPECT_EQ(ReadFile(gErrLogPath).find("alice-secret"), std::string::npos);
  EXPECT_EQ(ReadFile(DebugLogPath()).find("alice-secret"), std::string::npos);

  SaveAllSettings();
  struct stat st {};
  ASSERT_EQ(::stat(gIniFile.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SettingsTest, MissingFileAndMissingLinesKeepDesignValues) {
  ReadIni("frmMain", true);  // no file: nothing applied, nothing said
  EXPECT_TRUE(dialogs_->Messages().empty());
  WriteFile(gIniFile, "[frmMain]\r\nchkDoInvoices=1\r\n[]\r\n");
  ReadIni("frmMain", true);
  EXPECT_EQ(frmMain().Check("chkWriteErrsToLog").Value(), 1);
  EXPECT_TRUE(frmMain().Option("optStopOnAll").Value());
  EXPECT_EQ(frmMain().Text("txtFileMappingFFn").Text(), "Companies.tdt");
}

// A line without "=", in any section or outside all of them, ends the
// program with its number and text (status 2), at the first read that
// meets it: a key-list read that stops early leaves later lines to the
// next read.
TEST_F(SettingsTest, ALineWithoutEqualsEndsTheProgram) {
  struct Case {
    const char* name;
    const char* file;
    bool keyListFirst;
    const char* said;
  };
  const Case cases[] = {
      {"in the window's section", "[frmMain]\r\nthis line is broken\r\nchkDoEstimates=1\r\n[]\r\n", false,
       "Brindlepost invalid ini record #=2\r\nthis line is broken"},
      {"in another window's section", "[frmInternal]\r\nbad one\r\n[frmMain]\r\nchkAllowUnattended=1\r\n[]\r\n",
       true, "Brindlepost invalid ini record #=2\r\nbad one"},
      {"after the last section, past a key-list read",
       "[frmMain]\r\nchkAllowUnattended=1\r\nchkDoEstimates=1\r\n[]\r\nbad three\r\n", true,
       "Brindlepost invalid ini record #=5\r\nbad three"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    gExitStatus = -1;
    dialogs_->ClearRecord();
    WriteFile(gIniFile, c.file);
    int status = -1;
    try {
      if (c.keyListFirst && std::string(c.said).find("#=5") != std::string::npos) {
        ReadIni("frmMain", false, {"chkAllowUnattended"});  // stops before the bad line
        EXPECT_TRUE(dialogs_->Messages().empty());
      }
      ReadIni("frmMain", false);
    } catch (const ProgramEnd& end) {
      status = end.Status;
    }
    EXPECT_EQ(status, 2);
    ASSERT_EQ(dialogs_->Messages().size(), 1u);
    EXPECT_EQ(dialogs_->Messages()[0].text, c.said);
    EXPECT_EQ(dialogs_->Messages()[0].title, "Brindlepost");
  }
}

// A value a control refuses is reported once, however often start-up reads
// the window's section again; the lines before it are applied each time.
TEST_F(SettingsTest, ARefusedValueIsReportedOnce) {
  WriteFile(gIniFile, "[frmMain]\r\nchkDoEstimates=1\r\nchkCorrectDates=5\r\n[]\r\n");
  for (int i = 0; i < 3; ++i) dialogs_->QueueAnswer(vbYes);
  for (int i = 0; i < 3; ++i) ReadIni("frmMain", i == 2);
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_EQ(dialogs_->Messages()[0].text.rfind("Read ini Err=380 ", 0), 0u) << dialogs_->Messages()[0].text;
  EXPECT_EQ(frmMain().Check("chkDoEstimates").Value(), 1);
  const std::vector<std::string> lines = Lines(ReadFile(gErrLogPath));
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("Read ini Err=380") != std::string::npos; }),
            1);
}

TEST_F(SettingsTest, KeyListRestrictsTheLinesApplied) {
  WriteFile(gIniFile,
            "[frmMain]\r\nchkDoEstimates=1\r\ntxtQBPth=/c/\r\ntxtQBFn=a.qbw\r\n"
            "chkAllowUnattended=1\r\noptStopOnNone=True\r\n[]\r\n");
  ReadIni("frmMain", false, {"chkAllowUnattended", "txtQB*", "optStop*"});
  EXPECT_EQ(frmMain().Check("chkDoEstimates").Value(), 0);
  EXPECT_EQ(frmMain().Text("txtQBPth").Text(), "/c/");
  EXPECT_EQ(frmMain().Text("txtQBFn").Text(), "a.qbw");
  EXPECT_EQ(frmMain().Check("chkAllowUnattended").Value(), 1);
  EXPECT_TRUE(frmMain().Option("optStopOnNone").Value());
}

TEST_F(SettingsTest, DropDownValuesNotInTheList) {
  ComboBox& country = frmMain().Combo("cboQBCountry");  // a drop-down list with items
  WriteFile(gIniFile, "[frmMain]\r\ncboCountry=ZZ\r\ncboInputType=accounts\r\n[]\r\n");
  dialogs_->QueueAnswer(vbYes);
  ReadIni("frmMain", true);
  EXPECT_EQ(frmMain().Combo("cboInputType").Text(), "Accounts");  // matched ignoring case
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_NE(dialogs_->Messages()[0].text.find("The following ini values were not found."),
            std::string::npos);
  EXPECT_NE(dialogs_->Messages()[0].text.find("[frmMain] cboCountry=ZZ"), std::string::npos);

  // With the account query refused, the value is added and selected instead.
  NewRun();
  dialogs_->ClearRecord();
  gAccountsDenied = true;
  ReadIni("frmMain", true);
  EXPECT_TRUE(dialogs_->Messages().empty());
  EXPECT_EQ(frmMain().Combo("cboQBCountry").Text(), "ZZ");
  (void)country;
}

TEST_F(SettingsTest, FailedSaveIsReportedWithItsMessage) {
  gIniFile = gDataFolder + "missing/Brindlepost.ini";  // a folder that is not there
  SaveAllSettings();
  EXPECT_EQ(gMsg.rfind("Save settings do it err=76 ", 0), 0u) << "gMsg: " << gMsg;
  EXPECT_FALSE(os::FileExists(gIniFile));
}

TEST_F(SettingsTest, HeldFileOffersRetryAndNoEnds) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  SaveAllSettings();
  std::string before = ReadFile(gIniFile);
  ::chmod(gDataFolder.c_str(), 0555);
  frmMain().Check("chkDoEstimates").SetValue(1);
  dialogs_->QueueAnswer(vbNo);
  EXPECT_THROW(SaveAllSettings(), ProgramEnd);
  ::chmod(gDataFolder.c_str(), 0755);
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_EQ(dialogs_->Messages()[0].text, gIniFile + " is held by another process, retry?");
  EXPECT_EQ(ReadFile(gIniFile), before);  // never half-written
}

TEST_F(SettingsTest, SettingsWindowsHideOnUserClose) {
  struct Case {
    int mode, cancel;
    bool hidden;
  };
  for (const Case& c : std::vector<Case>{{0, 1, true}, {2, 1, true}, {3, 1, true},
                                         {1, 0, false}, {5, 0, false}, {4, 9, false}}) {
    frmInternal().Show();
    int cancel = 9;
    DoQueryUnload("frmInternal", c.mode, cancel);
    EXPECT_EQ(cancel, c.cancel) << c.mode;
    EXPECT_EQ(!frmInternal().Visible(), c.hidden) << c.mode;
  }
}

}  // namespace
}  // namespace bp::test
