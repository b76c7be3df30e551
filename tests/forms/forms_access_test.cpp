// Program-wide windows: one object per window, rebuilt from the design by
// ResetForms; the main window's methods raise a clear error until bound.
#include <gtest/gtest.h>

#include "forms/forms.h"

namespace bp {
namespace {

TEST(FormsAccess, ResetRebuildsEveryWindowFromItsDesign) {
  ResetForms();
  Form* before = &frmMain();
  EXPECT_EQ(before, &frmMain());  // one object for the program
  frmMain().Check("chkDoInvoices").SetValue(vbUnchecked);
  frmMain().Text("txtPattern").SetText("*.csv");
  frmSettings().ComboArr("cboTrnsTypeWas")[2].SetText("BILL");
  frmMain().Option("optStopOnError").SetValue(true);
  frmMain().Load();

  ResetForms();
  EXPECT_EQ(frmMain().Check("chkDoInvoices").Value(), vbChecked);
  EXPECT_EQ(frmMain().Text("txtPattern").Text(), "*.iif");
  EXPECT_EQ(frmSettings().ComboArr("cboTrnsTypeWas")[2].Text(), "");
  EXPECT_TRUE(frmMain().Option("optStopOnAll").Value());
  EXPECT_FALSE(frmMain().IsLoaded());
  EXPECT_TRUE(LoadedForms().empty());
}

TEST(FormsAccess, WindowsByName) {
  ResetForms();
  EXPECT_EQ(SettingsFormNamed("frmQBFiles"), &frmQBFiles());
  EXPECT_EQ(SettingsFormNamed("FRMSETTINGSBASE"), &frmSettingsBase());
  EXPECT_EQ(SettingsFormNamed("frmAbout"), nullptr);
  EXPECT_EQ(SettingsFormNamed("frmMainX"), nullptr);
}

TEST(FormsAccess, UnboundMethodRaisesItsNameAndBoundOneRuns) {
  FrmMainMethods& m = frmMainMethods();
  m.SetQBFiles.Unbind();
  try {
    m.SetQBFiles();
    FAIL() << "an unbound method returned";
  } catch (const VbError& e) {
    EXPECT_EQ(e.Number(), err::kObjectDoesntSupport);
    EXPECT_EQ(e.Description(), "frmMain.SetQBFiles is not connected yet");
  }

  int calls = 0;
  m.CommonValidate.Bind([&](bool report) {
    ++calls;
    return report;
  });
  ResetForms();  // bindings outlive a rebuild of the windows
  EXPECT_TRUE(m.CommonValidate(true));
  EXPECT_FALSE(m.CommonValidate(false));
  EXPECT_EQ(calls, 2);
  m.CommonValidate.Unbind();
  EXPECT_FALSE(m.CommonValidate.Bound());
}

}  // namespace
}  // namespace bp
