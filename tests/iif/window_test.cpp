// The record services read the real controls of the loaded windows.
#include <gtest/gtest.h>

#include "fixture.h"
#include "iif/dates.h"
#include "runtime/hooks.h"

namespace bp::test {
namespace {

using namespace gColIds;

class ProgramControls : public IifTest {
 protected:
  void TearDown() override {
    SetIifWindow(nullptr);
    Hooks() = RuntimeHooks{};
    main.reset();
    IifTest::TearDown();
  }
  std::unique_ptr<Form> main;
};

TEST_F(ProgramControls, OptionsComeFromTheLoadedWindow) {
  static const FormSpec kMain{
      .name = "frmMain",
      .controls = {
          {.name = "chkDontFixDates", .kind = ControlKind::CheckBox, .value = "1"},
          {.name = "lblMsg", .kind = ControlKind::Label},
          {.name = "optStopOnAll", .kind = ControlKind::OptionButton, .value = "True"},
          {.name = "chkIgnoreColumn", .kind = ControlKind::CheckBox, .index = 0},
          {.name = "chkIgnoreColumn", .kind = ControlKind::CheckBox, .index = 1},
          {.name = "cboIgnoreColumn", .kind = ControlKind::ComboBox, .index = 0},
          {.name = "cboIgnoreColumn", .kind = ControlKind::ComboBox, .index = 1, .value = "MEMO"},
          {.name = "cboIgnoreColumnType", .kind = ControlKind::ComboBox, .index = 0},
          {.name = "cboIgnoreColumnType", .kind = ControlKind::ComboBox, .index = 1, .value = "SPL"},
      }};
  main = std::make_unique<Form>(kMain);
  main->Load();
  Hooks().FormByName = [this](const std::string& n) { return n == "frmMain" ? main.get() : nullptr; };
  SetIifWindow(nullptr);  // the program's windows

  std::string source = "3/26/2012", result;
  EXPECT_FALSE(FixDate(result, source));  // "Do not try to fix dates" is checked there
  main->Check("chkDontFixDates").SetValue(vbUnchecked);
  EXPECT_TRUE(FixDate(result, source));
  EXPECT_EQ(result, "03/26/2012");

  Feed("!SPL\tMEMO\tAMOUNT");  // row 1 of the window ignores MEMO in !SPL sections
  EXPECT_EQ(gHdrColMap[MEMO], kColIgnored);
  EXPECT_EQ(gHdrColMap[AMOUNT], 2);

  dialogs->QueueAnswer(vbCancel);
  ParseCSV("a,\"b\"c", gRecFields, ",");
  EXPECT_EQ(main->Lbl("lblMsg").Caption(), "Import Stopped (121) ");
  // Controls the window lacks read their design values.
  EXPECT_TRUE(Window().Checked("frmInternal", "chkDynamicNdxARs"));
}

}  // namespace
}  // namespace bp::test
