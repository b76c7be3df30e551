// Windows built from a control table: look-ups, arrays, life cycle, size.
#include <cctype>
#include <string>
#include <vector>

#include "fixture.h"

namespace bp::test {
namespace {

// One table covering every control kind used here: a tab control starting on page 1 with page 2
// hidden, a frame on that page holding two options, a three-member check box array, text boxes, a
// list-only combo, default and cancel buttons, a nested menu and a disabled timer.
const FormSpec& DemoSpec() {
  static const FormSpec spec{
      .name = "frmDemo",
      .caption = "Demo",
      .width = 4800,
      .height = 3600,
      .controls = {
          {.name = "SSTab1", .kind = ControlKind::TabControl, .value = "1", .items = {"Main", "Lists", "Internal"},
           .hidden_tabs = {2}},
          {.name = "fraStop", .kind = ControlKind::Frame, .caption = "Stop On Error Level", .container = "SSTab1",
           .tab = 1},
          {.name = "optStopOnNone", .kind = ControlKind::OptionButton, .caption = "None", .tag = "optStopOnNone",
           .container = "fraStop"},
          {.name = "optStopOnAll", .kind = ControlKind::OptionButton, .caption = "All", .tag = "optStopOnAll",
           .value = "True", .container = "fraStop"},
          {.name = "chkDoInvoices", .kind = ControlKind::CheckBox, .caption = "Invoices", .tag = "chkDoInvoices",
           .value = "1", .tool_tip = "Import invoices"},
          // Array members declared out of order on purpose.
          {.name = "chkIgnoreColumn", .kind = ControlKind::CheckBox, .caption = "Check1", .tag = "chkIgnoreColumn",
           .index = 2},
          {.name = "chkIgnoreColumn", .kind = ControlKind::CheckBox, .caption = "Check1", .tag = "chkIgnoreColumn",
           .index = 0},
          {.name = "chkIgnoreColumn", .kind = ControlKind::CheckBox, .caption = "Check1", .tag = "chkIgnoreColumn",
           .index = 1},
          {.name = "txtQBPth", .kind = ControlKind::TextBox, .tag = "txtQBPth", .tool_tip = "Full file name"},
          {.name = "txtPattern", .kind = ControlKind::TextBox, .tag = "txtPattern", .value = "*.iif"},
          {.name = "cboInputType", .kind = ControlKind::ComboBox, .value = "IIF", .style = vbComboDropdownList,
           .items = {"IIF", "Accounts", "Vendors"}},
          {.name = "cmdGO", .kind = ControlKind::CommandButton, .caption = "Go", .is_default = true},
          {.name = "cmdQuit", .kind = ControlKind::CommandButton, .caption = "Quit", .is_cancel = true},
          {.name = "mnuFile", .kind = ControlKind::Menu, .caption = "File"},
          {.name = "mnuClose", .kind = ControlKind::Menu, .caption = "Close", .container = "mnuFile"},
          {.name = "Timer1", .kind = ControlKind::Timer, .enabled = false, .interval = 1000},
      }};
  return spec;
}

class FormTest : public ToolkitTest {};

TEST_F(FormTest, TableBuildsTypedControlsWithTheirDesign) {
  Form frm(DemoSpec());
  // Controls holds one entry per row, so each array member counts separately.
  EXPECT_EQ(frm.Controls().size(), DemoSpec().controls.size());
  EXPECT_EQ(frm.Check("chkDoInvoices").Value(), vbChecked);
  EXPECT_EQ(frm.Check("chkDoInvoices").ToolTipText(), "Import invoices");
  // A control that is not an array member has index -1.
  EXPECT_EQ(frm.Check("chkDoInvoices").Index(), -1);
  EXPECT_TRUE(frm.Option("optStopOnAll").Value());
  EXPECT_FALSE(frm.Option("optStopOnNone").Value());
  EXPECT_EQ(frm.Text("txtPattern").Text(), "*.iif");
  EXPECT_EQ(frm.Combo("cboInputType").ListIndex(), 0);
  EXPECT_TRUE(frm.Button("cmdGO").Default());
  EXPECT_TRUE(frm.Button("cmdQuit").Cancel());
  EXPECT_EQ(frm.Mnu("mnuClose").Container(), &frm.Mnu("mnuFile"));
  EXPECT_FALSE(frm.Tmr("Timer1").Enabled());
  EXPECT_EQ(frm.Tmr("Timer1").Interval(), 1000);
  // Containers: the option sits in a frame on tab page 1.
  EXPECT_EQ(frm.Option("optStopOnAll").Container(), &frm.Fra("fraStop"));
  // The tab page comes from the frame that holds the option; a control outside the tab control
  // reports -1.
  EXPECT_EQ(frm.Option("optStopOnAll").ContainerTab(), 1);
  EXPECT_EQ(frm.Check("chkDoInvoices").ContainerTab(), -1);
  TabControl& tab = frm.Tab("SSTab1");
  EXPECT_EQ(tab.Tabs(), 3);
  EXPECT_EQ(tab.Tab(), 1);
  EXPECT_EQ(tab.Caption(), "Lists");
  EXPECT_FALSE(tab.TabVisible(2));
}

TEST_F(FormTest, NamesAreFoundIgnoringCaseAndBadLookUpsNameTheControl) {
  Form frm(DemoSpec());
  // Look-ups ignore case and return the same object.
  EXPECT_EQ(&frm.Check("CHKDOINVOICES"), &frm.Check("chkDoInvoices"));
  // A missing name raises an error whose text names both the control and the form.
  std::string text = ExpectVbError(err::kObjectDoesntSupport, [&] { frm.Check("chkNoSuchBox"); });
  EXPECT_NE(text.find("chkNoSuchBox"), std::string::npos);
  EXPECT_NE(text.find("frmDemo"), std::string::npos);
  text = ExpectVbError(err::kTypeMismatch, [&] { frm.Text("chkDoInvoices"); });
  EXPECT_NE(text.find("chkDoInvoices"), std::string::npos);
  // An array name asked for as a single control, a single name asked for as an array, and an index
  // not declared each raise their own error.
  ExpectVbError(err::kObjectNotAnArray, [&] { frm.Check("chkIgnoreColumn"); });
  ExpectVbError(err::kObjectNotAnArray, [&] { frm.CheckArr("chkDoInvoices"); });
  ExpectVbError(err::kControlArrayElementMissing, [&] { frm.CheckArr("chkIgnoreColumn")[7]; });
}

// A window of many controls: every name is found in any case, and names
// that differ by one character, a non-letter's case bit or a length are not.
TEST_F(FormTest, EveryNameOfALargeWindowIsFoundAndNearMissesAreNot) {
  std::vector<std::string> names;
  // 700 names in two shapes, plus every prefix of a mixed-case string from 1 to 17 characters.
  for (int i = 0; i < 700; ++i) names.push_back("chkOption" + std::to_string(i) + (i % 3 ? "_x" : "Y"));
  for (std::size_t len = 1; len <= 17; ++len) names.push_back(std::string("qrstuvwxyzQRSTUVW").substr(0, len));  // every short length
  FormSpec spec{.name = "frmBig"};
  for (const std::string& n : names) spec.controls.push_back({.name = n, .kind = ControlKind::CheckBox});
  Form frm(spec);
  for (const std::string& n : names) {
    std::string upper = n;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ASSERT_TRUE(frm.HasControl(upper)) << upper;
    // The upper-case spelling finds the same control, which keeps its declared name.
    EXPECT_EQ(&frm.Check(upper), &frm.Check(n));
    EXPECT_EQ(frm.Check(upper).Name(), n);
  }
  // Near misses must not match: a missing or extra character, a trailing space, control bytes in
  // place of an underscore or a letter, the empty name, and prefixes off by one letter.
  for (const char* miss : {"chkOption0", "chkOption0y_", "chkOption1_X ", "chkOption1\x7fx", "chkOption2_\x18", "", "c", "qs", "qrsu", "qrstuvx", "qrstuvwxz", "qrstuvwxyzQRSTUVX"})
    EXPECT_FALSE(frm.HasControl(miss)) << miss;
}

TEST_F(FormTest, ControlArraysWalkInIndexOrder) {
  Form frm(DemoSpec());
  ControlArray<CheckBox> arr = frm.CheckArr("chkIgnoreColumn");
  EXPECT_EQ(arr.Count(), 3);
  EXPECT_EQ(arr.LBound(), 0);
  EXPECT_EQ(arr.UBound(), 2);
  std::vector<int> order;
  for (CheckBox* c : arr) order.push_back(c->Index());
  // The members were declared 2, 0, 1 but are walked by index.
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  arr[1].SetValue(vbChecked);
  // ControlAt finds a member by name and index; a checked box saves as "1".
  EXPECT_EQ(frm.ControlAt("chkIgnoreColumn", 1).SavedValue(), "1");
  EXPECT_EQ(arr[1].DisplayName(), "chkIgnoreColumn(1)");

  std::vector<int> clicked;
  // The array's click handler receives the member's index; a value change and a user click both
  // raise it, in the order they happen.
  arr.SetOnClick([&](int i) { clicked.push_back(i); });
  arr[2].SetValue(vbChecked);
  arr[0].UserClick();
  EXPECT_EQ(clicked, (std::vector<int>{2, 0}));
}

TEST_F(FormTest, GenericWalkGivesKindTagIndexAndSavedValue) {
  Form frm(DemoSpec());
  std::vector<std::string> lines;
  for (Control* c : frm.Controls())
    if (!c->Tag().empty() && c->CanRestore())
      lines.push_back(c->Tag() + "(" + std::to_string(c->Index()) + ")=" + c->SavedValue());
  // The generic walk keeps declaration order, so the array members appear as 2, 0, 1; options save
  // True or False, checks 0 or 1, and text boxes their text.
  EXPECT_EQ(lines, (std::vector<std::string>{"optStopOnNone(-1)=False", "optStopOnAll(-1)=True",
                                             "chkDoInvoices(-1)=1", "chkIgnoreColumn(2)=0", "chkIgnoreColumn(0)=0",
                                             "chkIgnoreColumn(1)=0", "txtQBPth(-1)=", "txtPattern(-1)=*.iif"}));
}

TEST_F(FormTest, BadTablesAreRefusedNamingTheRow) {
  struct Case {
    std::string what;
    std::vector<ControlSpec> controls;
    std::string named;
  };
  // Each bad table is refused when the form is built, and the message names the row: the name with
  // its index for a duplicate member, the container text for an unknown or malformed container,
  // and the first of two options both set True.
  const std::vector<Case> cases = {
      {"duplicate single", {{.name = "chkA", .kind = ControlKind::CheckBox}, {.name = "chkA", .kind = ControlKind::CheckBox}}, "chkA"},
      {"duplicate member",
       {{.name = "chkA", .kind = ControlKind::CheckBox, .index = 1}, {.name = "chkA", .kind = ControlKind::CheckBox, .index = 1}},
       "chkA(1)"},
      {"mixed kinds",
       {{.name = "x", .kind = ControlKind::CheckBox, .index = 0}, {.name = "x", .kind = ControlKind::TextBox, .index = 1}},
       "x"},
      {"unknown container", {{.name = "chkA", .kind = ControlKind::CheckBox, .container = "fraNone"}}, "fraNone"},
      {"container index not a number",
       {{.name = "fraA", .kind = ControlKind::Frame}, {.name = "chkA", .kind = ControlKind::CheckBox, .container = "fraA(x)"}},
       "fraA(x)"},
      {"container cannot hold",
       {{.name = "txtA", .kind = ControlKind::TextBox}, {.name = "chkA", .kind = ControlKind::CheckBox, .container = "txtA"}},
       "chkA"},
      {"bad check value", {{.name = "chkA", .kind = ControlKind::CheckBox, .value = "5"}}, "chkA"},
      {"list text not in list",
       {{.name = "cboA", .kind = ControlKind::ComboBox, .value = "Z", .style = vbComboDropdownList, .items = {"A"}}},
       "cboA"},
      {"two selected options",
       {{.name = "optA", .kind = ControlKind::OptionButton, .value = "True"},
        {.name = "optB", .kind = ControlKind::OptionButton, .value = "True"}},
       "optA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FormSpec spec{.name = "frmBad", .controls = c.controls};
    // Building the form inside the lambda makes construction itself the call that must raise.
    std::string text = ExpectVbError(err::kInvalidProcedureCall, [&] { Form frm(spec); });
    EXPECT_NE(text.find(c.named), std::string::npos) << text;
  }
}

TEST_F(FormTest, LoadShowHideAndUnloadRaiseTheirEvents) {
  Form frm(DemoSpec());
  std::vector<std::string> events;
  frm.OnLoad = [&] { events.push_back("load"); };
  frm.OnUnload = [&](int&) { events.push_back("unload"); };
  frm.OnTerminate = [&] { events.push_back("terminate"); };
  frm.Load();
  // A second Load on a loaded form raises no second load event.
  frm.Load();  // loads once
  EXPECT_TRUE(frm.IsLoaded());
  EXPECT_FALSE(frm.Visible());
  frm.Show();
  EXPECT_TRUE(frm.Visible());
  EXPECT_EQ(LoadedForms(), std::vector<Form*>{&frm});
  // Hiding keeps the form loaded; only Unload takes it out of LoadedForms.
  frm.Hide();
  EXPECT_TRUE(frm.IsLoaded());
  EXPECT_TRUE(frm.Unload());
  // Terminate is a separate step that raises its own event after the unload.
  frm.Terminate();
  EXPECT_EQ(events, (std::vector<std::string>{"load", "unload", "terminate"}));
  EXPECT_TRUE(LoadedForms().empty());
  // Showing an unloaded form loads it again, raising load once more.
  frm.Show();  // loads again
  EXPECT_EQ(events.back(), "load");
}

TEST_F(FormTest, QueryUnloadSeesTheModeAndCanCancel) {
  Form frm(DemoSpec());
  frm.Load();
  std::vector<int> modes;
  frm.OnQueryUnload = [&](int& cancel, int mode) {
    modes.push_back(mode);
    if (mode == vbFormControlMenu) {
      cancel = 1;  // a close by the user only hides the window
      frm.Hide();
    }
  };
  frm.Show();
  // The handler cancels the user's close and hides the window, so UserClose returns false and the
  // form stays loaded but hidden.
  EXPECT_FALSE(frm.UserClose());
  EXPECT_TRUE(frm.IsLoaded());
  EXPECT_FALSE(frm.Visible());
  // The close mode passed to Unload reaches QueryUnload, which only cancels the control-menu
  // close.
  EXPECT_TRUE(frm.Unload(vbAppTaskManager));
  EXPECT_FALSE(frm.IsLoaded());
  EXPECT_EQ(modes, (std::vector<int>{vbFormControlMenu, vbAppTaskManager}));

  // Unload's own Cancel keeps the window too.
  frm.Load();
  frm.OnQueryUnload = nullptr;
  // With no QueryUnload handler, setting cancel in OnUnload alone keeps the form loaded and makes
  // Unload return false.
  frm.OnUnload = [](int& cancel) { cancel = 1; };
  EXPECT_FALSE(frm.Unload());
  EXPECT_TRUE(frm.IsLoaded());
}

TEST_F(FormTest, UnloadPutsControlsBackToTheirDesign) {
  Form frm(DemoSpec());
  frm.Load();
  frm.Check("chkDoInvoices").SetValue(vbUnchecked);
  frm.Option("optStopOnNone").SetValue(true);
  frm.Text("txtQBPth").SetText("/home/me/");
  frm.Combo("cboInputType").SetText("Vendors");
  frm.Tab("SSTab1").SetTab(0);
  frm.Tab("SSTab1").SetTabVisible(2, true);
  frm.Check("chkDoInvoices").SetVisible(false);
  frm.SetCaption("changed");
  // Unload puts every changed value back to the table's design: check values, the selected option,
  // text, the combo's text, the tab page, hidden pages, visibility and caption.
  ASSERT_TRUE(frm.Unload());
  EXPECT_EQ(frm.Check("chkDoInvoices").Value(), vbChecked);
  EXPECT_TRUE(frm.Check("chkDoInvoices").Visible());
  EXPECT_TRUE(frm.Option("optStopOnAll").Value());
  EXPECT_FALSE(frm.Option("optStopOnNone").Value());
  EXPECT_EQ(frm.Text("txtQBPth").Text(), "");
  EXPECT_EQ(frm.Combo("cboInputType").Text(), "IIF");
  EXPECT_EQ(frm.Tab("SSTab1").Tab(), 1);
  EXPECT_FALSE(frm.Tab("SSTab1").TabVisible(2));
  EXPECT_EQ(frm.Caption(), "Demo");
}

TEST_F(FormTest, SettingTheSizeRaisesResizeOnlyOnAChange) {
  Form frm(DemoSpec());
  int resizes = 0;
  frm.OnResize = [&] {
    ++resizes;
    if (frm.Width() < frm.DesignWidth()) frm.SetWidth(frm.DesignWidth());  // snap back, as a handler may
  };
  // 4800 is already the width, so there is no change and no Resize.
  frm.SetWidth(4800);
  EXPECT_EQ(resizes, 0);
  frm.SetWidth(5300);
  EXPECT_EQ(resizes, 1);
  // The handler's own SetWidth raises Resize again inside the first one, so this call adds two
  // resizes and the width ends back at 4800.
  frm.SetWidth(1000);
  EXPECT_EQ(frm.Width(), 4800);
  EXPECT_EQ(resizes, 3);  // the narrow width and the snap-back
  // A height change raises Resize as well.
  frm.SetHeight(200);
  EXPECT_EQ(resizes, 4);
}

TEST_F(FormTest, ModalShowRunsTheModalRunner) {
  Form frm(DemoSpec());
  bool was_modal = false;
  // Show(vbModal) hands the form to the runner while it is visible and modal; the runner plays the
  // user by clicking Quit and hiding the form.
  SetModalRunner([&](Form& f) {
    was_modal = f.IsModal() && f.Visible();
    f.Button("cmdQuit").UserClick();
    f.Hide();
  });
  int quits = 0;
  frm.Button("cmdQuit").OnClick = [&] { ++quits; };
  frm.Show(vbModal);
  EXPECT_TRUE(was_modal);
  EXPECT_EQ(quits, 1);
  // Once the runner returns, the form is no longer modal.
  EXPECT_FALSE(frm.IsModal());
  EXPECT_FALSE(frm.Visible());
}

}  // namespace
}  // namespace bp::test
