#include "fixture.h"

#include "runtime/cmdline.h"
#include "runtime/programend.h"

namespace bp::test {
namespace {

class CmdLineTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    main_ = &AddMain();
    file_ = (home_.Root() / "in dir/sales.iif").string();
    os::CreateFolder((home_.Root() / "in dir").string());
    WriteFile(file_, "!TRNS\r\n");
  }
  // Runs the parser; the exit status when it ended the program, else -1.
  int Parse(const std::vector<std::string>& args) {
    SetCommandLine(args);
    try {
      EXPECT_TRUE(DoCommandArgs());
      return -1;
    } catch (const ProgramEnd& end) {
      return end.Status;
    }
  }

  Form* main_ = nullptr;
  std::string file_;
};

TEST_F(CmdLineTest, KeepsTheLineAndItsWords) {
  SetCommandLine({"/FILE=/tmp/My Files/a.iif", "/CLOSE"});
  EXPECT_EQ(gCmdLine, "/FILE=/tmp/My Files/a.iif /CLOSE");
  EXPECT_EQ(gCmdWords, (std::vector<std::string>{"", "FILE=/tmp/My Files/a.iif", "CLOSE"}));
  EXPECT_EQ(gCmdWordsUB, 2);

  SetCommandLine({"/IMPORT_ALL/CLOSE"});
  EXPECT_EQ(gCmdWords, (std::vector<std::string>{"", "IMPORT_ALL", "CLOSE"}));

  SetCommandLine({";/FILE=x"});  // a line beginning with ";" is ignored
  EXPECT_EQ(gCmdLine, "");
  EXPECT_EQ(gCmdWordsUB, -1);
}

// Every word and form of the command line, and what it sets.
TEST_F(CmdLineTest, WordsAndTheirSwitches) {
  struct Case {
    std::vector<std::string> args;
    std::string file;  // "@" stands for the test file
    bool close, noErrors, noWarnings, importAll, companies;
    std::string companiesFile;
  };
  const std::vector<Case> cases{
      {{"/FILE=@", "/CLOSE"}, "@", true, false, false, false, false, "Companies.tdt"},
      {{"/file=@"}, "@", false, false, false, false, false, "Companies.tdt"},
      // One argument: bare words after a value that names no file are cut off.
      {{"/FILE=@/CLOSE"}, "@", true, false, false, false, false, "Companies.tdt"},
      {{"/FILE=@/close/CloseIfNoErrors"}, "@", true, true, false, false, false, "Companies.tdt"},
      {{"/FILE=@/CLOSE/"}, "@", true, false, false, false, false, "Companies.tdt"},  // a trailing "/"
      // Nothing lies below a file: what follows it is words, whatever they are.
      {{"/FILE=@/Import_All/closeifnowarnings"}, "@", false, false, true, true, false, "Companies.tdt"},
      {{"/FILE=@/COMPANIESFILE=/x/co.tdt/COMPANIESFILE"}, "@", false, false, false, false, true, "/x/co.tdt"},
      {{"@"}, "@", false, false, false, false, false, "Companies.tdt"},  // a bare path
      {{"@", "/CLOSE"}, "@", true, false, false, false, false, "Companies.tdt"},  // beside other words
      {{"/CloseIfNoErrors", "@"}, "@", false, true, false, false, false, "Companies.tdt"},
      {{"/IMPORT_ALL/CLOSE"}, "", true, false, false, true, false, "Companies.tdt"},
      {{"/CloseIfNoErrors", "/closeifnowarnings"}, "", false, true, true, false, false,
       "Companies.tdt"},
      {{"/Timer/MONITOR/DOWNLOAD//"}, "", false, false, false, false, false, "Companies.tdt"},
      {{"/COMPANIESFILE=/x/co.tdt"}, "", false, false, false, false, false, "Companies.tdt"},
      {{"/COMPANIESFILE"}, "", false, false, false, false, true, "Companies.tdt"},
      {{"/FILE=@", "/COMPANIESFILE"}, "@", false, false, false, false, true, "@"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    for (auto& a : args)
      if (auto at = a.find('@'); at != std::string::npos) a.replace(at, 1, file_);
    SCOPED_TRACE(args[0]);
    ResetRuntimeState();
    main_->Text("txtFileMappingFFn").SetText("Companies.tdt");
    EXPECT_EQ(Parse(args), -1);
    EXPECT_EQ(gCmdFile, c.file == "@" ? file_ : c.file);
    EXPECT_EQ(gCmdClose, c.close);
    EXPECT_EQ(gCmdCloseIfNoErrors, c.noErrors);
    EXPECT_EQ(gCmdCloseIfNoWarnings, c.noWarnings);
    EXPECT_EQ(gCmdImportAll, c.importAll);
    EXPECT_EQ(gCmdCompaniesFile, c.companies);
    EXPECT_EQ(main_->Text("txtFileMappingFFn").Text(),
              c.companiesFile == "@" ? file_ : c.companiesFile);
  }
}

TEST_F(CmdLineTest, RelativeBareFileKeepsItsCase) {
  std::string cwd = os::CurrentFolder();
  ASSERT_EQ(::chdir((home_.Root() / "in dir").c_str()), 0);
  WriteFile("Mixed Case.IIF", "x");
  EXPECT_EQ(Parse({"Mixed Case.IIF"}), -1);
  EXPECT_EQ(gCmdFile, "Mixed Case.IIF");
  ASSERT_EQ(::chdir(cwd.c_str()), 0);
}

TEST_F(CmdLineTest, UnknownWordAndMissingFileEndWithStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases{
      {{"/XyZ"}, "Unknown line command XyZ"},
      {{"/CLOSE", "/Importer"}, "Unknown line command Importer"},
      // Words in one argument, ending in a command word outside any folder.
      {{"/XYZ/CLOSE"}, "Unknown line command XYZ"},
      {{"/xyz/Import_All"}, "Unknown line command xyz"},
      {{"/nowhere/XYZ/CLOSE"}, "Unknown line command nowhere"},
      {{"/XYZ/CLOSE", "/IMPORT_ALL"}, "Unknown line command XYZ"},
      // A trailing "/" is an empty word: the words before it decide.
      {{"/XYZ/CLOSE/"}, "Unknown line command XYZ"},
      {{"/XYZ/"}, "Unknown line command XYZ"},
      {{"/xyz/Import_All//"}, "Unknown line command xyz"},
      // An unknown word before a value word.
      {{"/XYZ/FILE=" + file_}, "Unknown line command XYZ"},
      {{"/XYZ/CompaniesFile=/x/co.tdt", "/CLOSE"}, "Unknown line command XYZ"},
      // An unknown word after an existing file: nothing lies below a file.
      {{"/FILE=" + file_ + "/XYZ/CLOSE"}, "Unknown line command XYZ"},
      {{"/FILE=" + file_ + "/Xyz", "/CLOSE"}, "Unknown line command Xyz"},
      {{"/FILE=" + file_ + "/CLOSE/XYZ/"}, "Unknown line command XYZ"},
      {{"/COMPANIESFILE=" + file_ + "/XYZ/COMPANIESFILE"}, "Unknown line command XYZ"},
      // A missing file in a folder that exists, named as a command word is.
      {{(home_.Root() / "in dir/close").string()}, "File Not Found " + (home_.Root() / "in dir/close").string()},
      {{"missing.iif"}, "File Not Found missing.iif"},
      {{"/FILE=/nowhere/a b.iif"}, "File Not Found /nowhere/a b.iif"},
      {{"/nowhere/in dir/a.iif"}, "File Not Found /nowhere/in dir/a.iif"},
      {{"/nowhere/north;south.iif", "/CLOSE"}, "File Not Found /nowhere/north;south.iif"},
      {{"Import=/x/y.iif"}, "File Not Found Import=/x/y.iif"},
      {{"/FILE=", "/CLOSE"}, "File Not Found - /FILE= names no file"},
      {{"/FILE=/CLOSE"}, "File Not Found - /FILE= names no file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ResetRuntimeState();
    dialogs_->ClearRecord();
    EXPECT_EQ(Parse(c.args), 2);
    ASSERT_EQ(dialogs_->Messages().size(), 1u);
    EXPECT_EQ(dialogs_->Messages()[0].text, c.message);
    EXPECT_EQ(dialogs_->Messages()[0].icon, vbCritical);
  }
}

// An unattended run is known from its words before they are interpreted.
TEST_F(CmdLineTest, UnattendedRunIsACommandLineWithClose) {
  const std::vector<std::pair<std::vector<std::string>, bool>> cases{
      {{"/FILE=" + file_, "/CLOSE"}, true},
      {{"/FILE=" + file_ + "/close"}, true},
      {{"/FILE=" + file_, "/CloseIfNoErrors"}, false},
      {{file_}, false},
      {{}, false},
  };
  for (const auto& [args, unattended] : cases) {
    ResetRuntimeState();
    SetCommandLine(args);
    EXPECT_EQ(UnattendedRun(), unattended) << (args.empty() ? "" : args[0]);
  }
}

}  // namespace
}  // namespace bp::test
