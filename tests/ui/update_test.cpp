// The product update check with a fake page fetcher and a fake clock.
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

#include "platform/os/os.h"
#include "platform/toolkit/toolkit.h"
#include "runtime/programend.h"
#include "runtime/settings.h"
#include "runtime/state.h"
#include "support/testenv.h"
#include "forms/forms.h"
#include "ui/mainwindow.h"
#include "ui/update.h"
#include "ui/window_fixture.h"

namespace bp {
namespace {

// The program reports 3.2.13, with a trailing blank that the no-update message keeps, and the
// padded form is what published versions are compared with.
class Update : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ConnectMainWindow();
    gIniFile = gDataFolder + "Brindlepost.ini";
    gVersion = "3.2.13 ";
    gVersionPadded = "0003.0002.0000.0013";
    // Opening a download records its address and returns 42, which shows up as gMsgAnswer.
    SetShellOps({.start = {}, .open = [this](const std::string& t) {
                   opened_.push_back(t);
                   return 42;
                 }});
    // Every fetch records its address and returns page_, where nullopt means no page arrived.
    SetWebFetcher([this](const std::string& url) -> std::optional<std::string> {
      fetched_.push_back(url);
      return page_;
    });
    frmProductUpdate().Load();
    frmInternal().Text("txtUpdateServer").SetText("https://updates.example");
  }
  void TearDown() override {
    WindowTest::TearDown();
    ResetToolkitState();
    os::SetClock(nullptr);
  }
  // Gives the first message box's text, or empty when none was shown.
  std::string Shown() const { return dialogs_->Messages().empty() ? "" : dialogs_->Messages()[0].text; }

  std::optional<std::string> page_;
  std::vector<std::string> fetched_, opened_;
};

TEST(Versions, ComparedPartByPartAsWholeNumbers) {
  struct Case {
    std::string published, own;
    bool newer;
  };
  const std::vector<Case> cases = {
      {"3.2.0.14", "3.2.0.13", true},  {"3.2.0.13", "3.2.0.13", false}, {"3.10", "3.9.9.9", true},
      {"3.2", "3.2.0.0", false},       {"3.2.0.1", "3.2", true},        {"12345.0", "9999.9", true},
      {"2.99", "3.0", false},
  };
  for (const Case& c : cases) EXPECT_EQ(VersionIsNewer(c.published, c.own), c.newer) << c.published << " " << c.own;
  EXPECT_EQ(PaddedVersion("3.2.0.14"), "0003.0002.0000.0014");
  // Each part is padded to four digits; a longer part such as 12345 is kept whole.
  EXPECT_EQ(PaddedVersion("12345.1"), "12345.0001");
}

TEST_F(Update, PublishedVersionsAgainstTheProgram) {
  struct Case {
    std::optional<std::string> page;
    std::vector<int> answers;
    std::string first;
    bool ends;
    size_t opened;
  };
  // Text after the first bar is the reason and a page wrapped in html still yields its version;
  // after Yes to the download, Cancel stops it, No opens the download and goes on, and Yes opens
  // it and ends the program.
  const std::vector<Case> cases = {
      {"3.2.0.13", {}, "There is no update available - this is the latest version 3.2.13 ", false, 0},
      {"", {}, "Update information is not available at this time", false, 0},
      {"<html><body>3.2.0.14|Fixes</body></html>", {vbNo}, "There is an update availble (3.2.0.14). Do you want to download it?",
       false, 0},
      {"3.2.0.14|Fixes", {vbYes, vbCancel}, "There is an update availble (3.2.0.14). Do you want to download it?", false, 0},
      {"3.2.0.14|Fixes", {vbYes, vbNo}, "There is an update availble (3.2.0.14). Do you want to download it?", false, 1},
      {"3.3", {vbYes, vbYes}, "There is an update availble (3.3). Do you want to download it?", true, 1},
      {"3.10.0.1", {vbNo}, "There is an update availble (3.10.0.1). Do you want to download it?", false, 0},
      {"3.2.0.12345", {vbNo}, "There is an update availble (3.2.0.12345). Do you want to download it?", false, 0},
      {"3.2.1", {vbNo}, "There is an update availble (3.2.1). Do you want to download it?", false, 0},
      {"3.2", {}, "There is no update available - this is the latest version 3.2.13 ", false, 0},
      {"3.2.0.9|Older", {}, "There is no update available - this is the latest version 3.2.13 ", false, 0},
      // A bad version page: no version is read, nothing is offered.
      {"<html><body><h1>404 Not Found</h1></body></html>", {}, "Update information is not available at this time",
       false, 0},
      {"3..2|x", {}, "Update information is not available at this time", false, 0},
      {"3.x.1", {}, "Update information is not available at this time", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page.value_or("(none)"));
    frmProductUpdate().Load();  // a Yes to the close question ends the program and unloads it
    frmInternal().Text("txtUpdateServer").SetText("https://updates.example");
    page_ = c.page;
    dialogs_->ClearRecord();
    opened_.clear();
    for (int a : c.answers) dialogs_->QueueAnswer(a);
    bool ended = false;
    // Ending the program surfaces as a ProgramEnd exception, which the loop catches and records.
    try {
      frmMain().Mnu("mnuCheckForUpdate").RaiseClick();
    } catch (const ProgramEnd&) {
      ended = true;
    }
    EXPECT_EQ(Shown(), c.first);
    EXPECT_EQ(ended, c.ends);
    ASSERT_EQ(opened_.size(), c.opened);
    if (c.opened) {
      EXPECT_EQ(opened_[0], "https://updates.example/downloads/BrindlepostUpdate.exe");
    }
  }
  // The page address is the server followed by the version-control path with the program's name.
  EXPECT_EQ(fetched_.back(), "https://updates.example/VerCtl/GetVerCtl.php?fn=Brindlepost");
}

// An empty server or a plain-http one is never fetched, and the check reports that nothing is
// available.
TEST_F(Update, NoServerOrPlainHttpFetchesNothing) {
  for (const char* server : {"", "http://updates.example"}) {
    frmInternal().Text("txtUpdateServer").SetText(server);
    page_ = "9.9";
    dialogs_->ClearRecord();
    fetched_.clear();
    frmMain().Mnu("mnuCheckForUpdate").RaiseClick();
    EXPECT_TRUE(fetched_.empty()) << server;
    EXPECT_EQ(Shown(), "Update information is not available at this time");
  }
}

TEST_F(Update, APageThatNeverArrivesTimesOut) {
  page_ = std::nullopt;
  auto now = std::chrono::system_clock::now();
  // Each clock read moves time on by 61 seconds, past the wait, so a page that never comes ends
  // the check with the time-out text.
  os::SetClock([&now] { return now += std::chrono::seconds(61); });
  frmMain().Mnu("mnuCheckForUpdate").RaiseClick();
  EXPECT_EQ(gMsg, "Time out attempting to get version info ");
  EXPECT_EQ(Shown(), "Update information is not available at this time");
}

// While a check waits, the window's events run; a second check meanwhile is ignored.
TEST_F(Update, OneCheckAtATime) {
  page_ = std::nullopt;
  auto now = std::chrono::system_clock::now();
  os::SetClock([&now] { return now += std::chrono::seconds(61); });
  PostEvent([] { frmMain().Mnu("mnuCheckForUpdate").RaiseClick(); });
  frmMain().Mnu("mnuCheckForUpdate").RaiseClick();
  EXPECT_EQ(fetched_.size(), 1u);
  EXPECT_EQ(dialogs_->Messages().size(), 1u);
}

TEST_F(Update, TheReasonLandsInTheMessageText) {
  // Only the second bar-separated field is the reason; the third is ignored, and the No answer is
  // kept in gMsgAnswer.
  page_ = "3.2.0.14|New import options|ignored";
  dialogs_->QueueAnswer(vbNo);
  frmMain().Mnu("mnuCheckForUpdate").RaiseClick();
  EXPECT_EQ(gMsg, "New import options");
  EXPECT_EQ(gMsgAnswer, vbNo);
  EXPECT_TRUE(opened_.empty());
}

TEST_F(Update, WithoutItsOwnVersionTheProgramIsNeverOffered) {
  // Without its own padded version, the program treats even 99.0 as not newer.
  gVersionPadded.clear();
  page_ = "99.0";
  frmMain().Mnu("mnuCheckForUpdate").RaiseClick();
  EXPECT_EQ(Shown(), "There is no update available - this is the latest version 3.2.13 ");
}

// The transport refuses or gives up: no question, no download, the reason in gMsg.
TEST_F(Update, AFailedFetchOffersNothing) {
  struct Case {
    long number;
    std::string description, msg;
  };
  // The transport's number and description go into gMsg, except that the time-out kind gives the
  // time-out text.
  const std::vector<Case> cases = {
      {web_err::kSecureFailure, "The server's certificate was refused",
       "Product Update Get Ver Err=12175 The server's certificate was refused"},
      {web_err::kCannotConnect, "The server could not be reached",
       "Product Update Get Ver Err=12029 The server could not be reached"},
      {web_err::kTimedOut, "The server did not answer in time", "Time out attempting to get version info "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    SetWebFetcher([&c](const std::string&) -> std::optional<std::string> { throw VbError(c.number, c.description); });
    dialogs_->ClearRecord();
    frmMain().Mnu("mnuCheckForUpdate").RaiseClick();
    ASSERT_EQ(dialogs_->Messages().size(), 1u);
    EXPECT_EQ(Shown(), "Update information is not available at this time");
    EXPECT_EQ(gMsg, c.msg);
    EXPECT_TRUE(opened_.empty());
  }
}

// The program's own set-up: the page arrives on a thread of its own while the
// check waits and lets the window's events run.
TEST_F(Update, APageFetchedInTheBackground) {
  // The second argument has the page fetched on its own thread while the check waits.
  SetWebFetcher([](const std::string&) -> std::optional<std::string> { return "3.3|Faster"; }, true);
  dialogs_->QueueAnswer(vbNo);
  frmMain().Mnu("mnuCheckForUpdate").RaiseClick();
  EXPECT_EQ(Shown(), "There is an update availble (3.3). Do you want to download it?");
  EXPECT_EQ(gMsg, "Faster");
}

// In service mode nobody answers: nothing is offered, downloaded or ended.
TEST_F(Update, ServiceModeWaitsForNobody) {
  std::vector<std::string> unseen;
  SetDialogProvider(std::make_shared<NoDialogs>([&](const MessageBoxRequest& b) { unseen.push_back(b.text); }));
  page_ = "3.3";
  EXPECT_NO_THROW(frmMain().Mnu("mnuCheckForUpdate").RaiseClick());
  EXPECT_EQ(unseen, std::vector<std::string>{"There is an update availble (3.3). Do you want to download it?"});
  EXPECT_TRUE(opened_.empty());
}

// ProductUpdateGetUpdate returns true either way, but only an https server gets a download opened.
TEST_F(Update, TheDownloadNeedsAnHttpsServer) {
  frmInternal().Text("txtUpdateServer").SetText("http://updates.example");
  EXPECT_TRUE(ProductUpdateGetUpdate(""));
  EXPECT_TRUE(opened_.empty());
  frmInternal().Text("txtUpdateServer").SetText("https://updates.example/base/");
  EXPECT_TRUE(ProductUpdateGetUpdate("Other"));
  // The trailing slash of the base is not doubled, and the given name becomes the file's prefix.
  EXPECT_EQ(opened_, std::vector<std::string>{"https://updates.example/base/downloads/OtherUpdate.exe"});
  EXPECT_EQ(gMsgAnswer, 42);
}

// The server's address is a setting of the settings file, kept with the
// internal options: saving writes it and the next start reads it back.
TEST_F(Update, TheServerAddressIsSavedAndReadBackWithTheSettings) {
  frmInternal().Text("txtUpdateServer").SetText("https://saved.example/");
  SaveSettings("frmInternal", true, true);
  std::ifstream in(gIniFile, std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Settings are written in a section named for the form, with CRLF line ends.
  EXPECT_NE(saved.find("[frmInternal]\r\n"), std::string::npos);
  EXPECT_NE(saved.find("txtUpdateServer=https://saved.example/\r\n"), std::string::npos);

  frmInternal().Text("txtUpdateServer").SetText("");
  // Reading the section back restores the cleared address, and the next check fetches from it
  // without doubling the slash.
  ReadIni("frmInternal", false);
  page_ = "3.2.0.13";
  frmMain().Mnu("mnuCheckForUpdate").RaiseClick();
  ASSERT_FALSE(fetched_.empty());
  EXPECT_EQ(fetched_.back(), "https://saved.example/VerCtl/GetVerCtl.php?fn=Brindlepost");
}

}  // namespace
}  // namespace bp
