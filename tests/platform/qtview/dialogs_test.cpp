// The Qt dialog provider: a message box shows the request's title, text,
// buttons and default button, and returns the answer of the button pressed.
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

#include "fixture.h"
#include "platform/toolkit/dialogs.h"

namespace bp::qtview::test {
namespace {

// One row of the table below: the button flags for the request, which standard button the hook
// presses, and the answer ShowMessage must return for that press.
struct BoxCase {
  long buttons;
  // Only reject() is called for these cases, and the expected answers are vbCancel on a
  // Yes/No/Cancel box and vbOK on an OK-only box, so a rejected box answers with its cancelling
  // button.
  QMessageBox::StandardButton press;  // NoButton: Escape
  int answer;
};

// Each case is checked on the live box inside the hook, so title, text and button count come from
// the widget actually shown rather than from the request.
TEST(QtDialogs, MessageBoxAnswersWithTheButtonPressed) {
  StartOffscreen();
  auto dialogs = MakeDialogs();
  const std::vector<BoxCase> cases = {
      {vbYesNoCancel, QMessageBox::Yes, vbYes},
      {vbYesNoCancel, QMessageBox::No, vbNo},
      {vbYesNoCancel, QMessageBox::NoButton, vbCancel},
      {vbOKOnly, QMessageBox::NoButton, vbOK},
      {vbRetryCancel | vbDefaultButton2, QMessageBox::Retry, vbRetry},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.buttons);
    // vbQuestion is added to every case, so the icon flag must not change which buttons the box
    // gets or what they answer.
    MessageBoxRequest request = MakeMessageBoxRequest("Customer missing rec#=4", c.buttons | vbQuestion, "Test ERROR");
    QString title, text;
    int buttonCount = 0;
    // The hook stands in for a person: it gets the box as void*, records what it shows, and closes
    // it. ShowMessage then returns without a real modal wait.
    SetMessageBoxHook([&](void* p, const MessageBoxRequest&) {
      auto* box = static_cast<QMessageBox*>(p);
      title = box->windowTitle();
      text = box->text();
      buttonCount = static_cast<int>(box->buttons().size());
      if (c.press == QMessageBox::NoButton)
        box->reject();
      else
        box->button(c.press)->click();
    });
    MessageBoxResult result = dialogs->ShowMessage(request);
    EXPECT_EQ(result.answer, c.answer);
    EXPECT_TRUE(result.shown);
    EXPECT_EQ(title, "Test ERROR");
    EXPECT_EQ(text, "Customer missing rec#=4");
    // Each answer the request lists must have exactly one button on the box, no more and no fewer.
    EXPECT_EQ(buttonCount, static_cast<int>(request.Answers().size()));
  }
  // Clearing the hook stops later tests from reaching a lambda that captures this test's destroyed
  // locals.
  SetMessageBoxHook(nullptr);
}

TEST(QtDialogs, DefaultButtonIsTheRequestsOne) {
  StartOffscreen();
  auto dialogs = MakeDialogs();
  MessageBoxRequest request = MakeMessageBoxRequest("Go on?", vbYesNo | vbDefaultButton2, "T");
  QMessageBox::StandardButton def = QMessageBox::NoButton;
  SetMessageBoxHook([&](void* p, const MessageBoxRequest&) {
    auto* box = static_cast<QMessageBox*>(p);
    // defaultButton() returns the push button, and standardButton() maps it back to the enum so
    // that it can be compared with QMessageBox::No.
    def = box->standardButton(box->defaultButton());
    box->defaultButton()->click();
  });
  EXPECT_EQ(dialogs->ShowMessage(request).answer, vbNo);
  EXPECT_EQ(def, QMessageBox::No);
  SetMessageBoxHook(nullptr);
}

}  // namespace
}  // namespace bp::qtview::test
