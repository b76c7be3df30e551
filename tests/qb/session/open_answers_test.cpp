#include <algorithm>
#include <filesystem>

#include "platform/toolkit/app.h"
#include "qb/session/open_failures.h"
#include "qb/session/sender.h"
#include "qb/session/state.h"
#include "runtime/programend.h"
#include "standin.h"

namespace bp {
namespace {

namespace fs = std::filesystem;

using OpenAnswers = test::HostTest;

TEST_F(OpenAnswers, EveryQuestionRowAndItsAnswers) {
  struct Case {
    long number;
    const char* desc;
    bool mapping;
    int answer;         // 0: no question expected
    bool opened;
    const char* title;  // of the question
    const char* status; // status line after the answer ("" none)
  };
  const Case cases[] = {
      {qberr::kNotRunning, "not running", false, 6, true, "Brindlepost ERROR", ""},
      {qberr::kNotRunning, "not running", false, 2, false, "Brindlepost ERROR", "Canceled (QBO01147) "},
      // No, not confirmed (the question comes again), then Cancel.
      {qberr::kNotRunning, "not running", false, 107, false, "Brindlepost ERROR", "Canceled (QBO01147) "},
      {qberr::kOpenFailed, "could not start", false, 2, false, "Brindlepost CRITICAL", ""},
      {qberr::kOpenFailed, "could not start", false, 6, true, "Brindlepost CRITICAL", ""},
      {qberr::kNotAuthorised, "A Modal Dialog box is open", false, 2, false, "Brindlepost ERROR",
       "Canceled (QBO01134) "},
      {qberr::kNotAuthorised2, "denied", false, 2, false, "Brindlepost ERROR", "Canceled (QBO01124) "},
      {qberr::kNoCompanyOpen, "no company", false, 2, false, "Brindlepost ERROR", "Canceled (QBO01134) "},
      {qberr::kNoCompanyOpen, "no company", true, 0, false, "", ""},
      {qberr::kAccessNotGranted, "grant", false, 6, true, "Brindlepost ERROR", ""},
      {qberr::kWrongCompany, "other file", false, 2, false, "Brindlepost ERROR", ""},
      {qberr::kReauthorise, "again", false, 2, false, "Brindlepost ERROR", "Canceled (QBO01201) "},
      {12345, "odd", false, 2, false, "Brindlepost ERROR", ""},
      {12345, "odd", true, 0, false, "", ""},
  };
  MakeCompany("US", "Answers Co");
  gQBCountry = "US";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.desc) + " answer " + std::to_string(c.answer));
    QBClose();
    dialogs_->ClearRecord();
    main_->Lbl("lblMsg").SetCaption("");
    main_->Check("chkFileMappingEnabled").SetValue(c.mapping ? 1 : 0);
    host_->connectFailures = {{c.number, c.desc}};
    if (c.answer == 107) {  // No, "No" to the confirmation, then Cancel
      for (int a : {7, 7, 2}) dialogs_->QueueAnswer(a);
    } else if (c.answer) {
      dialogs_->QueueAnswer(c.answer);
    }
    EXPECT_EQ(QBOpen(), c.opened);
    EXPECT_EQ(gQBIsOpen, c.opened);
    if (*c.title) {
      ASSERT_FALSE(dialogs_->Messages().empty());
      EXPECT_EQ(dialogs_->Messages()[0].title, c.title);
    } else {
      EXPECT_TRUE(dialogs_->Messages().empty());
    }
    EXPECT_EQ(dialogs_->PendingAnswers(), 0u);
    EXPECT_EQ(dialogs_->unscripted, 0);
    if (*c.status) {
      EXPECT_EQ(Status(), c.status + gMsg);
    } else {
      EXPECT_EQ(Status(), "");
    }
  }
}

TEST_F(OpenAnswers, CountryRowsRetryOrEnd) {
  MakeCompany("US", "Country Co");
  gQBCountry = "";
  gRegionCountry = "";
  host_->connectFailures = {{qberr::kCountryUnsupported, "no country"}};
  ASSERT_TRUE(QBOpen());
  EXPECT_EQ(gQBCountry, "US");
  EXPECT_TRUE(dialogs_->Messages().empty());
  EXPECT_TRUE(Logged("No qbcountry code seleted"));

  QBClose();
  gQBCountry = "UK";
  host_->connectFailures = {{qberr::kCountryUnsupported, "no country"}};
  EXPECT_THROW(QBOpen(), ProgramEnd);
  ASSERT_FALSE(dialogs_->Messages().empty());
  EXPECT_EQ(dialogs_->Messages().back().text, "This version does not support qbcountry code of UK");
}

TEST_F(OpenAnswers, MissingSdkIsOfferedOnceThenEnds) {
  MakeCompany("US", "Sdk Co");
  gQBCountry = "US";
  gInstallerWaitSeconds = 0;
  std::vector<std::string> opened, started;
  ShellOps ops;
  ops.start = [&](const std::vector<std::string>& argv, int) {
    started.push_back(argv.at(0));
    return 1L;
  };
  ops.open = [&](const std::string& target) {
    opened.push_back(target);
    return 33;
  };
  SetShellOps(ops);
  host_->connectFailures = {{qberr::kCantCreate, "ActiveX component can't create object"}};
  dialogs_->QueueAnswer(6);  // "Hit Yes after qbFC has installed or No to terminate."
  ASSERT_TRUE(QBOpen());
  EXPECT_TRUE(gQBOpenOnce.QBFCOffered);
  EXPECT_EQ(opened, std::vector<std::string>{gDownloadPage + "qbFC8_0Installer.exe"});
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(dialogs_->Messages().at(0).text, "Hit Yes after qbFC has installed or No to terminate.");

  // An installer lying in the maker's folder is never started: the page opens.
  QBClose();
  gQBOpenOnce.ConnectorOffered = false;
  gQBOE = false;
  os::CreateFolder(gProgFolder.empty() ? (gProgFolder = home_.Root().string() + "/Morvil/") : gProgFolder);
  os::WriteTextFile(gProgFolder + "QBOEConnectorInstaller.exe", "x");
  host_->connectFailures = {{qberr::kConnectorMissing, "connector"}};
  dialogs_->QueueAnswer(2);
  EXPECT_FALSE(QBOpen());
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(opened.back(), gDownloadPage + "QBOEConnectorInstaller.exe");

  // A second missing SDK in the same run ends the program without another offer.
  host_->connectFailures = {{qberr::kCantCreate, "ActiveX component can't create object"}};
  dialogs_->ClearRecord();
  EXPECT_THROW(QBOpen(), ProgramEnd);
  EXPECT_EQ(opened.size(), 2u);
  SetShellOps({});
}

// The lines of the error log (empty when none was written).
std::vector<std::string> ErrLogLines() {
  std::vector<std::string> out;
  if (gErrLogPath.empty() || !os::FileExists(gErrLogPath)) return out;
  const std::string text = os::ReadFileBytes(gErrLogPath);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

long LinesHolding(const std::vector<std::string>& lines, const std::string& head, const std::string& text) {
  return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.rfind(head, 0) == 0 && l.find(text) != std::string::npos;
  });
}

// No company open: a person's Yes tries again, and the question asked again
// unchanged is logged once, with the count of its repeats.
TEST_F(OpenAnswers, NoCompanyRetriedByAPersonIsLoggedOnceWithACount) {
  MakeCompany("US", "Later Co", false);
  qbhost::SetOpenCompanyFile("");
  gQBCountry = "US";
  for (int a : {6, 6, 2}) dialogs_->QueueAnswer(a);
  EXPECT_FALSE(QBOpen());
  EXPECT_EQ(dialogs_->Messages().size(), 3u);
  EXPECT_EQ(host_->connects, 3);
  EXPECT_EQ(Status().rfind("Canceled (QBO01134) ", 0), 0u) << Status();
  const auto lines = ErrLogLines();
  EXPECT_EQ(LinesHolding(lines, "ERROR\t", "company must be opened"), 1);
  EXPECT_EQ(LinesHolding(lines, "INFO\t", "The same message came 2 more time(s): A QuickBooks company must be opened"),
            1);
  EXPECT_EQ(gRunCounts[0], 1);
}

// An unattended run has nobody to open a company: it tries a few times and
// ends with a CRITICAL line and status 2, its logs holding the message once.
TEST_F(OpenAnswers, NoCompanyInAnUnattendedRunEndsAfterAFewTries) {
  qbhost::SetOpenCompanyFile("");
  gQBCountry = "US";
  gCmdClose = true;
  gUnattendedOpenTries = 3;
  gUnattendedOpenPauseMs = 0;
  try {
    QBOpen();
    FAIL() << "returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.Status, 2);
  }
  EXPECT_EQ(host_->connects, 3);
  // Only the forced CRITICAL box; no question was asked.
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_EQ(dialogs_->Messages()[0].title, "Brindlepost CRITICAL");
  const auto lines = ErrLogLines();
  EXPECT_EQ(LinesHolding(lines, "ERROR\t", "company must be opened"), 1);
  EXPECT_EQ(LinesHolding(lines, "INFO\t", "The same message came 2 more time(s)"), 1);
  EXPECT_EQ(LinesHolding(lines, "CRITICAL\t", "Tried 3 times"), 1);
  gCmdClose = false;
}

// A session that reopens while a file is read opens the file's company
// again; when the host has another company open the file stops, naming
// both, and nothing more is sent.
TEST_F(OpenAnswers, ReopenDuringAFileKeepsItsCompanyOrStopsTheFile) {
  const std::string first = fs::weakly_canonical(MakeCompany("US", "First Co")).string();
  gQBCountry = "US";
  ASSERT_TRUE(QBOpen());
  gFileCompany = gQBFileName;
  gFileCompanyInput = "sales.iif";
  QBClose();
  ASSERT_TRUE(QBOpen());
  EXPECT_EQ(gQBFileName, first);

  const std::string second = fs::weakly_canonical(MakeCompany("US", "Second Co")).string();
  QBClose();
  EXPECT_FALSE(QBOpen());
  EXPECT_TRUE(gFileStopped);
  EXPECT_FALSE(gQBIsOpen);
  const auto lines = ErrLogLines();
  ASSERT_FALSE(lines.empty());
  const std::string& last = lines.back();
  EXPECT_EQ(last.rfind("ERROR\t", 0), 0u) << last;
  for (const std::string& name : {first, second, std::string("sales.iif"), std::string("First Co")})
    EXPECT_NE(last.find(name), std::string::npos) << name << " in " << last;
  const int requests = host_->requests, connects = host_->connects;
  EXPECT_FALSE(QBOpen());
  EXPECT_FALSE(QBDoRequest("after the stop", gRqTxn));
  EXPECT_EQ(host_->requests, requests);
  EXPECT_EQ(host_->connects, connects);
  EXPECT_EQ(ErrLogLines().size(), lines.size());  // stopped once, said once

  // With no file under way the open takes the host's company, as always.
  gFileCompany.clear();
  gFileStopped = false;
  ASSERT_TRUE(QBOpen());
  EXPECT_EQ(gQBFileName, second);
}

}  // namespace
}  // namespace bp
