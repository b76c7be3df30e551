/*
 * Tests the online-edition company handling. DoMultiCompanySetup keeps the company of the active
 * ticket, shows the frmQBCompanyWhich picker, or stops the start-up. The tests also cover
 * QBOEAddCompany, DoQBOEChangeCompany, the main window's delete commands, FillQBOECompReg and
 * GetCurrentQBOECompNdx. Stored companies are ConnTkt<name> values under QBOEAppKey in the user
 * registry, and the active ticket is the ConnTkt value that Active reads. SetModalRunner lets each
 * test drive the picker, and TearDown clears it so one test's runner does not reach the next.
 */
#include "qb/session/oe_companies.h"

#include "runtime/programend.h"
#include "standin.h"

namespace bp {
namespace {

class OnlineCompanies : public test::HostTest {
 protected:
  // The online flag and application identity are set before any call. The combo starts with an
  // empty entry, so BoxItems always begins with "".
  void SetUp() override {
    test::HostTest::SetUp();
    gQBOE = true;
    gQBCountry = "US";
    gQBAppName = "BrindleposteOE";
    gQBOEAppID = "12345678";
    gQBOEAppLogin = "MorvilIIF";
    gCaptionBase = "Brindlepost Bld 3.2.13";
    main_->Combo("cboCompanyCurr").AddItem("");
  }
  void TearDown() override {
    SetModalRunner(nullptr);
    test::HostTest::TearDown();
  }
  std::vector<std::string> BoxItems() { return main_->Combo("cboCompanyCurr").Items(); }
  std::string Active() { return ReadUserValueText(QBOEAppKey(), "ConnTkt"); }
};

// With no stored company, or only one, setup returns false, asks nothing and leaves gMsgAnswer at
// 0. A single company is added to the combo and selected.
TEST_F(OnlineCompanies, NoneOrOneStoredCompany) {
  EXPECT_FALSE(DoMultiCompanySetup());
  EXPECT_EQ(gMsgAnswer, 0);
  EXPECT_EQ(BoxItems(), std::vector<std::string>{""});
  EXPECT_TRUE(dialogs_->Messages().empty());

  MakeOnlineCompany("Alpha", "0A 01 ");
  EXPECT_FALSE(DoMultiCompanySetup());
  EXPECT_EQ(gMsgAnswer, 0);
  EXPECT_EQ(BoxItems(), (std::vector<std::string>{"", "Alpha"}));
  EXPECT_EQ(main_->Combo("cboCompanyCurr").Text(), "Alpha");
  EXPECT_TRUE(dialogs_->Messages().empty());

  gQBOE = false;  // desktop editions check nothing
  EXPECT_FALSE(DoMultiCompanySetup());
  EXPECT_EQ(gMsgAnswer, 0);
}

// The Yes (6) answers "continue with this company?", so setup returns true and Beta stays
// selected.
TEST_F(OnlineCompanies, KeepTheCurrentCompany) {
  MakeOnlineCompany("Alpha", "0A 01 ");
  MakeOnlineCompany("Beta", "0B 02 ");
  SetActiveTicket("0B 02 00 ");  // a trailing zero byte still names Beta
  dialogs_->QueueAnswer(6);
  EXPECT_TRUE(DoMultiCompanySetup());
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_EQ(dialogs_->Messages()[0].text, "Current company is Beta\r\ncontinue with this company?");
  EXPECT_EQ(main_->Combo("cboCompanyCurr").Text(), "Beta");
}

// No (7) opens the picker. Closing with nothing selected shows "Nothing selected " after the
// question and leaves the form loaded. Picking the fourth entry makes Delta the chosen company,
// its name and its stored ticket the active one.
TEST_F(OnlineCompanies, PickAnotherCompanyInThePicker) {
  MakeOnlineCompany("Alpha", "0A 01 ");
  MakeOnlineCompany("Beta", "0B 02 ");
  MakeOnlineCompany("Gamma", "0C 03 ");
  MakeOnlineCompany("Delta", "0D 04 ");
  SetActiveTicket("0B 02 ");
  dialogs_->QueueAnswer(7);  // not Beta
  int shown = 0;
  SetModalRunner([&](Form& f) {
    ++shown;
    EXPECT_EQ(f.Name(), "frmQBCompanyWhich");
    EXPECT_EQ(f.Lbl("lblCurrentCompany").Caption(), "Beta");
    ListBox& list = f.List("lstQBCompanies");
    ASSERT_EQ(list.ListCount(), 4);
    f.Button("cmdClose").RaiseClick();  // nothing selected yet
    EXPECT_TRUE(f.IsLoaded());
    list.SetSelected(3, true);          // the fourth company
    EXPECT_TRUE(f.Button("cmdClose").Enabled());
    f.Button("cmdClose").RaiseClick();
  });
  EXPECT_TRUE(DoMultiCompanySetup());
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(dialogs_->Messages().at(1).text, "Nothing selected ");
  EXPECT_EQ(gQBOEChosen, "Delta");
  EXPECT_EQ(gCompanyName, "Delta");
  EXPECT_EQ(Active(), "0D 04 ");
  EXPECT_EQ(main_->Combo("cboCompanyCurr").Text(), "Delta");
}

// The picked ticket opens a company whose name differs from the stored one. Setup then returns
// false with gMsgAnswer -9000 and shows a single ERROR box naming both.
TEST_F(OnlineCompanies, WrongCompanyEndsTheStartUp) {
  MakeOnlineCompany("Alpha", "0A 01 ");
  MakeOnlineCompany("Beta", "0B 02 ");
  MakeOnlineCompany("Impostor", "0A 01 ", false);  // Alpha's ticket reaches another company
  SetModalRunner([](Form& f) {
    f.List("lstQBCompanies").SetSelected(0, true);
    f.List("lstQBCompanies").RaiseDblClick();
  });
  dialogs_->QueueAnswer(6);
  EXPECT_FALSE(DoMultiCompanySetup());
  EXPECT_EQ(gMsgAnswer, -9000);
  EXPECT_EQ(gMsg, "Different Company Name opened=Impostor expected= Alpha");
  EXPECT_EQ(Titles(), std::vector<std::string>{"Brindlepost ERROR"});
}

// Cancel in the picker returns false with gMsgAnswer 2 and no open session.
TEST_F(OnlineCompanies, PickerCancelAndDifferentCompany) {
  MakeOnlineCompany("Alpha", "0A 01 ");
  MakeOnlineCompany("Beta", "0B 02 ");
  SetModalRunner([](Form& f) { f.Button("cmdCancel").RaiseClick(); });
  EXPECT_FALSE(DoMultiCompanySetup());  // no active ticket: no question, the picker at once
  EXPECT_EQ(gMsgAnswer, 2);
  EXPECT_FALSE(gQBIsOpen);
  EXPECT_TRUE(dialogs_->Messages().empty());

  SetActiveTicket("0A 01 ");
  dialogs_->QueueAnswer(7);
  // Choosing a different company clears the active ticket but keeps Alpha's stored one, and the
  // status line starts with the cancel text.
  SetModalRunner([](Form& f) { f.Button("cmdDifferent").RaiseClick(); });
  EXPECT_FALSE(DoMultiCompanySetup());  // nobody signs in: the open is cancelled
  EXPECT_EQ(Active(), "");
  EXPECT_EQ(ReadUserValueText(QBOEAppKey(), "ConnTktAlpha"), "0A 01 ");
  EXPECT_EQ(Status().rfind("Canceled (QBO01134) ", 0), 0u) << Status();

  // With a sign-in the new company opens.
  MakeOnlineCompany("Newco", "1A 1B ", false);
  host_->signInTicket = "1A 1B ";
  dialogs_->QueueAnswer(7);
  EXPECT_FALSE(DoMultiCompanySetup());  // no stored company owns the active ticket: the picker at once
  EXPECT_TRUE(gQBIsOpen);
  EXPECT_EQ(gCompanyName, "Newco");
}

TEST_F(OnlineCompanies, AddCompanyAndSwitchDuringARun) {
  MakeOnlineCompany("Cloud", "0E 05 ", false);
  host_->signInTicket = "0E 05 ";
  EXPECT_TRUE(QBOEAddCompany());  // no session yet: signs in, then keeps the ticket
  EXPECT_EQ(gCompanyName, "Cloud");
  EXPECT_EQ(ReadUserValueText(QBOEAppKey(), "ConnTktCloud"), "0E 05 ");
  EXPECT_EQ(BoxItems(), (std::vector<std::string>{"", "Cloud"}));

  // With a stored company loaded, a second add asks first. No returns false and leaves 7 in
  // gMsgAnswer.
  int count = 0;
  LoadQBOECompanies("ConnTkt", QBOEAppKey(), count);
  dialogs_->QueueAnswer(7);  // "Add a different company?" No
  EXPECT_FALSE(QBOEAddCompany());
  EXPECT_EQ(gMsgAnswer, 7);

  MakeOnlineCompany("Other", "0F 06 ");
  // A change closes the session and makes Other's stored ticket active, and the next open reaches
  // Other.
  EXPECT_TRUE(DoQBOEChangeCompany("Other"));
  EXPECT_FALSE(gQBIsOpen);
  EXPECT_EQ(Active(), "0F 06 ");
  ASSERT_TRUE(QBOpen());
  EXPECT_EQ(gCompanyName, "Other");
  EXPECT_TRUE(DoQBOEChangeCompany("Nobody"));  // no stored ticket: the active one stays
  EXPECT_EQ(Active(), "0F 06 ");
}

TEST_F(OnlineCompanies, MainWindowDeleteCommands) {
  ComboBox& box = main_->Combo("cboCompanyCurr");
  // An empty entry or an empty box deletes nothing and shows no box.
  cmdDeleteCompany_Click();  // only the empty entry
  EXPECT_TRUE(dialogs_->Messages().empty());
  box.Clear();
  cmdDeleteCompany_Click();
  EXPECT_TRUE(dialogs_->Messages().empty());

  MakeOnlineCompany("Alpha", "0A 01 ");
  reg::SetValue(reg::Hive::kUser, QBOEAppKey(), "InstallationIDAlpha", reg::Value::Sz("inst"));
  box.AddItem("Alpha");
  box.SetText("Alpha");
  // No keeps both the combo entry and the stored ticket. Yes removes the entry and both the
  // ConnTkt and InstallationID values of Alpha.
  dialogs_->QueueAnswer(7);
  cmdDeleteCompany_Click();
  EXPECT_EQ(box.ListCount(), 1);
  EXPECT_EQ(ReadUserValueText(QBOEAppKey(), "ConnTktAlpha"), "0A 01 ");
  dialogs_->QueueAnswer(6);
  cmdDeleteCompany_Click();
  EXPECT_EQ(box.ListCount(), 0);
  EXPECT_EQ(ReadUserValueText(QBOEAppKey(), "ConnTktAlpha"), "");
  EXPECT_EQ(ReadUserValueText(QBOEAppKey(), "InstallationIDAlpha"), "");

  // The menu appends "OE" to the application name. Answer 2 goes to its first box and Yes (6) to
  // the second, which asks about deleting only the current entry.
  gQBAppName = "Morvil's Brindlepost";
  SetActiveTicket("01 ");  // under the name the menu will choose
  dialogs_->ClearRecord();
  dialogs_->QueueAnswer(2);
  dialogs_->QueueAnswer(6);
  mnuQBOERegDelete_Click();
  EXPECT_EQ(gQBAppName, "Morvil's BrindlepostOE");
  EXPECT_EQ(dialogs_->Messages().at(1).text, "Do you just want to delete the current QBOE registry entry?");

  // Yes on the first box removes the whole application key.
  dialogs_->QueueAnswer(6);
  mnuQBOERegDelete_Click();
  EXPECT_FALSE(reg::KeyExists(reg::Hive::kUser, QBOEAppKey()));
}

TEST_F(OnlineCompanies, CompanyTableOfTheMainWindow) {
  MakeOnlineCompany("Alpha", "0A 01 ");
  MakeOnlineCompany("Beta", "0B 02 ");
  ComboBox& box = main_->Combo("cboCompanyCurr");
  box.AddItem("Alpha");
  box.AddItem("Beta");
  box.SetText("Beta");
  std::string ticket;
  // With Beta shown, the ticket is Beta's, the index is 2 and the table holds four entries.
  EXPECT_TRUE(FillQBOECompReg(ticket));
  EXPECT_EQ(ticket, "0B 02 ");
  EXPECT_EQ(gQBOECompNdx, 2);
  EXPECT_EQ(gQBOECompanies.size(), 4u);
  // Expects matches by name or ticket regardless of case, -333 when both are empty, and -222 for
  // an unknown name.
  EXPECT_EQ(GetCurrentQBOECompNdx("", ""), -333);
  EXPECT_EQ(GetCurrentQBOECompNdx("alpha", ""), 1);
  EXPECT_EQ(GetCurrentQBOECompNdx("", "0b 02 "), 2);
  EXPECT_EQ(GetCurrentQBOECompNdx("Zeta", ""), -222);
}

}  // namespace
}  // namespace bp
