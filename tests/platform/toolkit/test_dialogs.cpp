// Message boxes, input boxes, the open-file dialog and the three providers.
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"

namespace bp::test {
namespace {

class DialogsTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // The base SetUp runs first; the title set here is what every box without its own title shows,
    // as the title checks and the terminal header below expect.
    App().Title = "Brindlepost";
  }
};

// Queued answers are used up in order, one per box; once the queue is empty a box takes its
// default button and is recorded as not scripted.
TEST_F(DialogsTest, ScriptedBoxesAreRecordedAndAnsweredFromTheQueue) {
  dialogs->QueueAnswer(vbNo);
  dialogs->QueueAnswer(vbCancel);
  // The flags are a sum of a button set and an icon, and the record keeps them apart again, as the
  // checks on shown[0] show.
  EXPECT_EQ(MsgBox("Continue?", vbYesNo + vbQuestion, "Import"), vbNo);
  EXPECT_EQ(MsgBox("Stop?", vbYesNoCancel + vbCritical), vbCancel);
  EXPECT_EQ(MsgBox("Done", vbInformation), vbOK);  // queue empty: the default button
  const auto& shown = dialogs->Messages();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].title, "Import");
  EXPECT_EQ(shown[0].text, "Continue?");
  EXPECT_EQ(shown[0].buttons, vbYesNo);
  EXPECT_EQ(shown[0].icon, vbQuestion);
  EXPECT_EQ(shown[1].title, "Brindlepost");  // no title: the application title
  EXPECT_EQ(shown[1].buttons, vbYesNoCancel);
  EXPECT_EQ(shown[1].icon, vbCritical);
  EXPECT_FALSE(shown[2].scripted);
  // A box answered by the recorder with its default still counts as shown; only the unattended
  // providers below report false.
  EXPECT_TRUE(LastMsgBoxShown());
}

TEST_F(DialogsTest, ButtonSetsOfferTheirAnswersAndDefaults) {
  struct Case {
    long flags;
    std::vector<int> answers;
    int default_answer;
  };
  // Each row gives the answers in button order and the default chosen by vbDefaultButtonN; a
  // default number beyond the set's buttons falls back to the first answer.
  const std::vector<Case> cases = {
      {vbOKOnly, {vbOK}, vbOK},
      {vbOKCancel, {vbOK, vbCancel}, vbOK},
      {vbAbortRetryIgnore + vbDefaultButton3, {vbAbort, vbRetry, vbIgnore}, vbIgnore},
      {vbYesNoCancel + vbDefaultButton2 + vbExclamation, {vbYes, vbNo, vbCancel}, vbNo},
      {vbYesNo + vbDefaultButton3, {vbYes, vbNo}, vbYes},  // no third button: the first
      {vbRetryCancel, {vbRetry, vbCancel}, vbRetry},
  };
  for (const Case& c : cases) {
    // The request is built without showing it, so only the decoding of the flags is checked here.
    MessageBoxRequest box = MakeMessageBoxRequest("x", c.flags, "");
    EXPECT_EQ(box.Answers(), c.answers) << c.flags;
    EXPECT_EQ(box.default_answer, c.default_answer) << c.flags;
  }
  // An answer the box does not offer is a fault of the test script.
  dialogs->QueueAnswer(vbYes);
  // The OK-only box offers just vbOK, so the queued vbYes makes MsgBox throw instead of returning
  // it.
  EXPECT_THROW(MsgBox("ok?", vbOKOnly), std::logic_error);
}

TEST_F(DialogsTest, NoProviderAnswersOkUnshownAndHandsOverTheText) {
  std::vector<std::string> seen;
  // The hook gets the request with the title already filled from the application title.
  SetDialogProvider(std::make_shared<NoDialogs>([&](const MessageBoxRequest& b) { seen.push_back(b.title + ": " + b.text); }));
  // No box appears, and the answer is vbOK even though a Yes/No set does not offer it.
  EXPECT_EQ(MsgBox("Hit YES to continue", vbYesNo + vbCritical), vbOK);
  EXPECT_FALSE(LastMsgBoxShown());
  EXPECT_EQ(seen, std::vector<std::string>{"Brindlepost: Hit YES to continue"});
  // The input box returns empty text, not its default "x".
  EXPECT_EQ(InputBox("Name?", "", "x"), "");

  // Without a hook of its own the provider uses the shared one.
  SetUnshownMessageHook([&](const MessageBoxRequest& b) { seen.push_back("shared: " + b.text); });
  // Built without a hook, so the shared hook set just above receives the text.
  SetDialogProvider(std::make_shared<NoDialogs>());
  MsgBox("Done");
  EXPECT_EQ(seen.back(), "shared: Done");
}

TEST_F(DialogsTest, TerminalProviderPrintsTheBoxAndReadsAnAnswer) {
  // Each read takes one line: "maybe" is not an answer and the box asks again, "n" picks No, the
  // empty line picks the default, and "yes" is read as input text.
  std::istringstream in("maybe\nn\n\nyes\n");
  std::ostringstream out;
  SetDialogProvider(std::make_shared<TerminalDialogs>(in, out));
  EXPECT_EQ(MsgBox("Save now?", vbYesNoCancel + vbQuestion), vbNo);  // "maybe" asks again
  // vbDefaultButton2 on Yes/No makes No the default that a bare Enter selects.
  EXPECT_EQ(MsgBox("Really?", vbYesNo + vbDefaultButton2), vbNo);    // Enter: the default
  // The input box takes the line as it stands, so "yes" replaces the default "Acme".
  EXPECT_EQ(InputBox("Company name", "", "Acme"), "yes");
  EXPECT_TRUE(LastMsgBoxShown());
  // End of input: the Escape answer, but nobody answered it, so a caller that
  // asks again until it gets another answer does not ask forever.
  EXPECT_EQ(MsgBox("Closed input", vbYesNoCancel), vbCancel);
  EXPECT_FALSE(LastMsgBoxShown());
  // A Yes/No box has no Cancel, so closed input gives vbNo here.
  EXPECT_EQ(MsgBox("Closed input", vbYesNo), vbNo);
  EXPECT_FALSE(LastMsgBoxShown());
  // The box is printed as a title header, the text, then the buttons in brackets.
  EXPECT_NE(out.str().find("--- Brindlepost ---\nSave now?"), std::string::npos);
  EXPECT_NE(out.str().find("[Yes] [No] [Cancel]"), std::string::npos);
}

TEST_F(DialogsTest, TerminalProviderShowsNoRawControlCharacter) {
  // A company name or folder read from a file: shown escaped, kept as it is.
  const std::string named = "Acme\x1B]0;title\x07 Ltd";
  // An empty line for the message box and one for the input box, where Enter keeps the default, so
  // the returned text shows the name is kept unescaped.
  std::istringstream in("\n\n");
  std::ostringstream out;
  auto terminal = std::make_shared<TerminalDialogs>(in, out);
  SetDialogProvider(terminal);
  MsgBox(named, vbOKOnly, named);
  EXPECT_EQ(InputBox(named, named, named), named);
  FileDialogRequest file;
  file.title = file.filter = file.init_dir = named;
  // Called on the provider directly, so the file dialog's printing of title, filter and folder is
  // checked too.
  terminal->ShowFile(file);
  // No escape or bell byte may reach the output, and the name must appear with those bytes spelled
  // as \x1B and \x07.
  EXPECT_EQ(out.str().find_first_of("\x1B\x07"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Acme\\x1B]0;title\\x07 Ltd"), std::string::npos);
}

TEST_F(DialogsTest, InputBoxReturnsTheAnswerOrEmptyOnCancel) {
  dialogs->QueueInput("Acme Ltd");
  // nullopt stands for Cancel, which InputBox turns into empty text.
  dialogs->QueueInput(std::nullopt);
  EXPECT_EQ(InputBox("Enter Company Names", "", "old"), "Acme Ltd");
  EXPECT_EQ(InputBox("Enter Company Names", "", "old"), "");
  EXPECT_EQ(InputBox("Enter Company Names", "", "old"), "old");  // unscripted: OK on the default
  ASSERT_EQ(dialogs->Inputs().size(), 3u);
  EXPECT_EQ(dialogs->Inputs()[0].prompt, "Enter Company Names");
  Beep();
  Beep();
  // Each Beep is counted by the recorder rather than sounded.
  EXPECT_EQ(dialogs->Beeps(), 2);
}

TEST_F(DialogsTest, OpenDialogCancelLeavesTheFileNameAndMayRaise32755) {
  static const FormSpec spec{.name = "frmMain", .controls = {{.name = "CD", .kind = ControlKind::CommonDialog}}};
  Form frm(spec);
  CommonDialog& cd = frm.Dialog("CD");
  cd.Filter = "IIF Files (*.iif)|*.iif|All Files (*.*)|*.*";
  cd.FilterIndex = 1;
  // A pattern in FileName shows that a cancel leaves the previous value untouched.
  cd.FileName = "/in/*.iif";

  // Without CancelError a cancelled dialog raises nothing.
  dialogs->QueueFileCancel();
  cd.ShowOpen();
  EXPECT_EQ(cd.FileName, "/in/*.iif");

  cd.CancelError = true;
  dialogs->QueueFileCancel();
  // With CancelError set the cancel raises kDialogCancelled, and FileName still stays as it was.
  ExpectVbError(err::kDialogCancelled, [&] { cd.ShowOpen(); });
  EXPECT_EQ(cd.FileName, "/in/*.iif");

  // The chosen file sets FileName, FileTitle as the name after the last slash, and FilterIndex to
  // the filter picked.
  dialogs->QueueFile("/in/sales.iif", 2);
  cd.ShowOpen();
  EXPECT_EQ(cd.FileName, "/in/sales.iif");
  EXPECT_EQ(cd.FileTitle, "sales.iif");
  EXPECT_EQ(cd.FilterIndex, 2);

  // Every ShowOpen is recorded, cancels included, with the request as it was when shown, so the
  // third still carries the old FileName.
  ASSERT_EQ(dialogs->Files().size(), 3u);
  EXPECT_TRUE(dialogs->Files()[0].cancelled);
  EXPECT_EQ(dialogs->Files()[2].request.filter, cd.Filter);
  EXPECT_EQ(dialogs->Files()[2].request.file_name, "/in/*.iif");
  // Filter alternates description and pattern around "|", so four parts make two pairs.
  EXPECT_EQ(cd.FilterPairs().size(), 2u);
  EXPECT_EQ(cd.FilterPairs()[1].second, "*.*");
}

}  // namespace
}  // namespace bp::test
