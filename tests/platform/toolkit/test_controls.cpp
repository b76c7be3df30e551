// Control behaviour: click events from code changes, option groups,
// validation, lists, tab control, saved values.
#include <string>
#include <vector>

#include "fixture.h"

namespace bp::test {
namespace {

// The spec is built once, in a function-local static, and shared by every test's Form. It makes
// three option groups by container: fraA's three buttons, fraB's two, and optForm alone on the
// form; optA1, optB1 and optForm start selected.
const FormSpec& OptionsSpec() {
  static const FormSpec spec{
      .name = "frmOptions",
      .controls = {
          {.name = "fraA", .kind = ControlKind::Frame},
          {.name = "fraB", .kind = ControlKind::Frame},
          {.name = "optA1", .kind = ControlKind::OptionButton, .value = "True", .container = "fraA"},
          {.name = "optA2", .kind = ControlKind::OptionButton, .container = "fraA"},
          {.name = "optA3", .kind = ControlKind::OptionButton, .container = "fraA"},
          {.name = "optB1", .kind = ControlKind::OptionButton, .value = "True", .container = "fraB"},
          {.name = "optB2", .kind = ControlKind::OptionButton, .container = "fraB"},
          {.name = "optForm", .kind = ControlKind::OptionButton, .value = "True"},
          {.name = "chkA", .kind = ControlKind::CheckBox},
          {.name = "txtNumber", .kind = ControlKind::TextBox},
          {.name = "txtOther", .kind = ControlKind::TextBox},
          {.name = "cmdGO", .kind = ControlKind::CommandButton},
          {.name = "cmdQuit", .kind = ControlKind::CommandButton, .causes_validation = false},
          {.name = "mnuSave", .kind = ControlKind::Menu},
          {.name = "cboType", .kind = ControlKind::ComboBox, .style = vbComboDropdownList, .items = {"ACCNT", "CUST"}},
          {.name = "cboFree", .kind = ControlKind::ComboBox, .items = {"Alpha", "Beta"}},
          {.name = "lstLines", .kind = ControlKind::ListBox, .items = {"a", "b", "c"}},
          {.name = "lstMulti", .kind = ControlKind::ListBox, .style = vbMultiSelectExtended, .items = {"a", "b"}},
          {.name = "SSTab1", .kind = ControlKind::TabControl, .items = {"One", "Two", "Three"}},
          {.name = "chkOnTab", .kind = ControlKind::CheckBox, .container = "SSTab1", .tab = 1},
          {.name = "lblMsg", .kind = ControlKind::Label, .tag = "lblMsg"},
          {.name = "dtpFrom", .kind = ControlKind::DatePicker, .value = "12/14/2026"},
      }};
  return spec;
}

class ControlsTest : public ToolkitTest {
 protected:
  // Each test gets its own Form built from the shared spec, so changes made by one test do not
  // carry over.
  Form frm{OptionsSpec()};
  std::vector<std::string> clicks;
  void Watch(Control& c) {
    // The handler holds the control by reference; this is fine because the control is owned by
    // frm, which lives as long as the fixture.
    c.OnClick = [this, &c] { clicks.push_back(c.Name()); };
  }
};

TEST_F(ControlsTest, CheckBoxClickFromCodeOnlyOnChange) {
  CheckBox& chk = frm.Check("chkA");
  Watch(chk);
  struct Step {
    int value;
    size_t clicks_after;
  };
  // The values 0,1,1,2,0 give running click counts 0,1,1,2,3: a click only comes when the value
  // changes, and 2 counts as a change like any other.
  for (Step s : {Step{0, 0}, Step{1, 1}, Step{1, 1}, Step{2, 2}, Step{0, 3}}) {
    chk.SetValue(s.value);
    EXPECT_EQ(clicks.size(), s.clicks_after) << "after value " << s.value;
  }
  // 3 is out of range, so it is refused and the value stays 0.
  ExpectVbError(err::kInvalidPropertyValue, [&] { chk.SetValue(3); });
  EXPECT_EQ(chk.Value(), 0);
  // A user click toggles; a disabled box ignores the click.
  EXPECT_TRUE(chk.UserClick());
  EXPECT_EQ(chk.Value(), 1);
  chk.SetEnabled(false);
  EXPECT_FALSE(chk.UserClick());
  EXPECT_EQ(chk.Value(), 1);
  EXPECT_EQ(clicks.size(), 4u);
}

TEST_F(ControlsTest, OptionGroupsFollowTheirContainer) {
  for (Control* c : frm.Controls())
    if (c->IsKind(ControlKind::OptionButton)) Watch(*c);
  // Selecting optA2 clears optA1, the other member of its frame, but leaves fraB's group and the
  // form's group alone.
  frm.Option("optA2").SetValue(true);
  EXPECT_FALSE(frm.Option("optA1").Value());
  EXPECT_TRUE(frm.Option("optA2").Value());
  // Other groups keep their selection.
  EXPECT_TRUE(frm.Option("optB1").Value());
  EXPECT_TRUE(frm.Option("optForm").Value());
  frm.Option("optA2").SetValue(true);  // no change, no click
  // A user click selects optA3 and clears optA2, which raises a click for optA3 only.
  frm.Option("optA3").UserClick();
  EXPECT_FALSE(frm.Option("optA2").Value());
  frm.Option("optA3").SetValue(false);  // clearing raises nothing
  EXPECT_EQ(clicks, (std::vector<std::string>{"optA2", "optA3"}));
  // A group holds every option button of the same container: three in fraA, and optForm alone on
  // the form.
  EXPECT_EQ(frm.Option("optA1").Group().size(), 3u);
  EXPECT_EQ(frm.Option("optForm").Group().size(), 1u);
}

TEST_F(ControlsTest, ValidateCancelKeepsTheFocusAndSwallowsTheClick) {
  TextBox& box = frm.Text("txtNumber");
  // Validation cancels while the box is empty, which holds the focus on the box.
  box.OnValidate = [&](bool& cancel) { cancel = box.Text().empty(); };
  int go = 0, quit = 0, save = 0;
  frm.Button("cmdGO").OnClick = [&] { ++go; };
  frm.Button("cmdQuit").OnClick = [&] { ++quit; };
  frm.Mnu("mnuSave").OnClick = [&] { ++save; };

  ASSERT_TRUE(box.SetFocus());
  // Clicking cmdGO would move the focus, validation cancels the move, and so the click is
  // swallowed and false is returned.
  EXPECT_FALSE(frm.Button("cmdGO").UserClick());
  EXPECT_FALSE(frm.Text("txtOther").SetFocus());
  EXPECT_EQ(frm.ActiveControl(), &box);
  // A check box click is blocked in the same way, and its value stays 0.
  EXPECT_FALSE(frm.Check("chkA").UserClick());
  EXPECT_EQ(frm.Check("chkA").Value(), 0);
  // A menu takes no focus and the quit button asks for no validation.
  EXPECT_TRUE(frm.Mnu("mnuSave").UserClick());
  // cmdQuit has causes_validation set to false, so it takes the focus even though the box is still
  // empty.
  EXPECT_TRUE(frm.Button("cmdQuit").UserClick());
  EXPECT_EQ(frm.ActiveControl(), &frm.Button("cmdQuit"));
  // Once valid the focus moves and the click acts.
  box.UserType("12");
  // Now that the box holds text, validation no longer cancels, and cmdGO's click runs.
  EXPECT_TRUE(frm.Button("cmdGO").UserClick());
  EXPECT_EQ(go, 1);
  EXPECT_EQ(quit, 1);
  EXPECT_EQ(save, 1);
  // Hidden or disabled controls refuse the focus with error 5.
  frm.Text("txtOther").SetVisible(false);
  ExpectVbError(err::kInvalidProcedureCall, [&] { frm.Text("txtOther").SetFocus(); });
}

TEST_F(ControlsTest, UsersCannotReachControlsInDisabledFramesOrHiddenPages) {
  // A disabled frame blocks the user from its options, but not the code.
  frm.Fra("fraA").SetEnabled(false);
  EXPECT_FALSE(frm.Option("optA2").UserClick());
  EXPECT_FALSE(frm.Option("optA2").Value());
  ExpectVbError(err::kInvalidProcedureCall, [&] { frm.Option("optA2").SetFocus(); });
  frm.Option("optA2").SetValue(true);  // code still reaches it
  EXPECT_TRUE(frm.Option("optA2").Value());

  CheckBox& chk = frm.Check("chkOnTab");
  EXPECT_TRUE(chk.Reachable());
  // Hiding page 1 makes chkOnTab unreachable for the user; showing the page again lets the click
  // through.
  frm.Tab("SSTab1").SetTabVisible(1, false);
  EXPECT_FALSE(chk.UserClick());
  EXPECT_EQ(chk.Value(), 0);
  frm.Tab("SSTab1").SetTabVisible(1, true);
  EXPECT_TRUE(chk.UserClick());
  EXPECT_EQ(chk.Value(), 1);
}

TEST_F(ControlsTest, TextBoxChangeOnlyOnADifferentText) {
  int changes = 0;
  frm.Text("txtOther").OnChange = [&] { ++changes; };
  // The text goes from "" to "a" (a change), "a" again (none), then back to "" (a change), so
  // there are two changes.
  frm.Text("txtOther").SetText("a");
  frm.Text("txtOther").SetText("a");
  frm.Text("txtOther").SetText("");
  EXPECT_EQ(changes, 2);
}

TEST_F(ControlsTest, DropDownListTakesOnlyEntriesOfItsList) {
  ComboBox& cbo = frm.Combo("cboType");
  Watch(cbo);
  cbo.SetText("cust");  // matched ignoring case, shown as listed
  EXPECT_EQ(cbo.Text(), "CUST");
  EXPECT_EQ(cbo.ListIndex(), 1);
  // Text that is not in the list is refused with kPropertyReadOnly, and the old text stays.
  ExpectVbError(err::kPropertyReadOnly, [&] { cbo.SetText("VEND"); });
  EXPECT_EQ(cbo.Text(), "CUST");
  // Clicks come from "cust" and then index 0; setting index 0 a second time is no change, which
  // leaves two clicks.
  cbo.SetListIndex(0);
  EXPECT_EQ(cbo.Text(), "ACCNT");
  cbo.SetListIndex(0);
  EXPECT_EQ(clicks.size(), 2u);
  // Inserting at index 0 pushes the selected ACCNT to index 1 and makes three entries.
  cbo.AddItem("", 0);  // an empty first entry moves the selection down
  EXPECT_EQ(cbo.ListIndex(), 1);
  EXPECT_EQ(cbo.ListCount(), 3);
  // Removing the selected entry leaves nothing selected and empties the text.
  cbo.RemoveItem(1);
  EXPECT_EQ(cbo.ListIndex(), -1);
  EXPECT_EQ(cbo.Text(), "");
  // Index 9 is past the last entry and raises kInvalidPropertyArrayIndex.
  ExpectVbError(err::kInvalidPropertyArrayIndex, [&] { cbo.List(9); });
  cbo.Clear();
  EXPECT_EQ(cbo.ListCount(), 0);
}

TEST_F(ControlsTest, EditableComboTakesAnyText) {
  ComboBox& cbo = frm.Combo("cboFree");
  int changes = 0;
  cbo.OnChange = [&] { ++changes; };
  // Free text outside the list is kept, with ListIndex -1.
  cbo.SetText("Gamma");
  EXPECT_EQ(cbo.Text(), "Gamma");
  EXPECT_EQ(cbo.ListIndex(), -1);
  // "beta" matches "Beta" without case, so ListIndex becomes 1, but the text keeps the typed
  // spelling; that makes two changes in all.
  cbo.SetText("beta");
  EXPECT_EQ(cbo.ListIndex(), 1);
  EXPECT_EQ(cbo.Text(), "beta");
  EXPECT_EQ(changes, 2);
  cbo.SetSorted(true);
  // "aardvark" lands before "Alpha" at index 0, which shows the sort ignores case, since 'a' comes
  // after 'A' by byte value.
  cbo.AddItem("aardvark");
  EXPECT_EQ(cbo.List(0), "aardvark");
}

TEST_F(ControlsTest, ListBoxSelection) {
  ListBox& lst = frm.List("lstLines");
  int dbl = 0;
  Watch(lst);
  lst.OnDblClick = [&] { ++dbl; };
  lst.SetSelected(1, true);
  EXPECT_EQ(lst.ListIndex(), 1);
  EXPECT_EQ(lst.Text(), "b");
  lst.SetSelected(2, true);  // single selection: the old line is deselected
  EXPECT_FALSE(lst.Selected(1));
  EXPECT_EQ(lst.SelCount(), 1);
  lst.SetSelected(2, true);
  EXPECT_EQ(clicks.size(), 2u);
  EXPECT_TRUE(lst.UserDblClickItem(0));
  EXPECT_EQ(dbl, 1);
  EXPECT_EQ(lst.Text(), "a");
  // Clear leaves no selection and empty text.
  lst.Clear();
  EXPECT_EQ(lst.ListIndex(), -1);
  EXPECT_EQ(lst.Text(), "");

  ListBox& multi = frm.List("lstMulti");
  // An extended multi-select list keeps both lines selected.
  multi.SetSelected(0, true);
  multi.SetSelected(1, true);
  EXPECT_EQ(multi.SelCount(), 2);
}

TEST_F(ControlsTest, TabControlPagesAndBoldCaptions) {
  TabControl& tab = frm.Tab("SSTab1");
  Watch(tab);
  // Moving from page 0 to page 2 records 0 as the previous page and raises one click; setting 2
  // again raises none.
  tab.SetTab(2);
  EXPECT_EQ(tab.PreviousTab(), 0);
  EXPECT_EQ(tab.Caption(), "Three");
  tab.SetTab(2);
  EXPECT_EQ(clicks.size(), 1u);
  // Bold follows the current page, so pages can stand out one by one.
  tab.SetFontBold(true);
  tab.SetTab(0);
  tab.SetFontBold(false);
  EXPECT_TRUE(tab.TabBold(2));
  EXPECT_FALSE(tab.TabBold(0));
  tab.SetTabVisible(1, false);
  // The user cannot select a hidden page, so page 0 stays current.
  EXPECT_FALSE(tab.UserSelectTab(1));
  EXPECT_EQ(tab.Tab(), 0);
  // There are only pages 0 to 2, so page 3 is refused.
  ExpectVbError(err::kInvalidPropertyValue, [&] { tab.SetTab(3); });
}

TEST_F(ControlsTest, SavedValuesRoundTripAndBadValuesAreRefused) {
  struct Case {
    std::string control, value, saved_back;
    long error;  // 0: accepted
  };
  // Each case gives the saved text, the text read back, and the expected error. " 2 " is trimmed
  // to 2, "-1" reads as True, a drop-down list matches "accnt" without case, 2/30/2024 is not a
  // real date, and a command button keeps no saved value.
  const std::vector<Case> cases = {
      {"chkA", "1", "1", 0},
      {"chkA", " 2 ", "2", 0},
      {"chkA", "7", "", err::kInvalidPropertyValue},
      {"chkA", "yes", "", err::kTypeMismatch},
      {"optA2", "True", "True", 0},
      {"optA2", "false", "False", 0},
      {"optA3", "-1", "True", 0},
      {"optA3", "maybe", "", err::kTypeMismatch},
      {"txtOther", "C:\\data\\", "C:\\data\\", 0},
      {"cboType", "accnt", "ACCNT", 0},
      {"cboType", "VEND", "", err::kPropertyReadOnly},
      {"cboFree", "anything", "anything", 0},
      {"lblMsg", "status", "status", 0},
      {"dtpFrom", "2/29/2024", "2/29/2024", 0},
      {"dtpFrom", "2/30/2024", "", err::kTypeMismatch},
      {"cmdGO", "True", "", err::kObjectDoesntSupport},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control + " <- " + c.value);
    Control& ctl = frm.ControlNamed(c.control);
    if (c.error) {
      ExpectVbError(c.error, [&] { ctl.SetSavedValue(c.value); });
    } else {
      ctl.SetSavedValue(c.value);
      EXPECT_EQ(ctl.SavedValue(), c.saved_back);
    }
  }
  // Restoring an option button selects it and clears its group.
  EXPECT_FALSE(frm.Option("optA1").Value());
  EXPECT_EQ(frm.Date("dtpFrom").Value(), 45351);  // 2024-02-29 as a date serial
}

TEST_F(ControlsTest, DatePickerUsesTheInstalledDateForm) {
  // The installed converters write a serial as "d" plus its whole number, and parse only text that
  // begins with "d".
  SetDateTextConverters({[](double serial) { return "d" + std::to_string(static_cast<int>(serial)); },
                         [](std::string_view text, double& serial) {
                           if (text.substr(0, 1) != "d") return false;
                           serial = std::stod(std::string(text.substr(1)));
                           return true;
                         }});
  // "d100" parses to serial 100 and is written back the same way.
  frm.Date("dtpFrom").SetSavedValue("d100");
  EXPECT_EQ(frm.Date("dtpFrom").SavedValue(), "d100");
  // The default date form no longer parses, because the installed parser needs the leading d.
  ExpectVbError(err::kTypeMismatch, [&] { frm.Date("dtpFrom").SetSavedValue("12/14/2026"); });
}

}  // namespace
}  // namespace bp::test
