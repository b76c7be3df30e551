// The company picker frmQBCompanyWhich: the stored Online Edition companies
// on the left, the choices as buttons on the right.
#include <memory>

#include "platform/registry/registry.h"
#include "platform/toolkit/captions.h"
#include "platform/toolkit/form.h"
#include "qb/session/oe_companies.h"
#include "qb/session/report.h"
#include "qb/session/state.h"
#include "qb/session/tickets.h"
#include "runtime/programend.h"
#include "runtime/state.h"

namespace bp {

namespace {

// The layout is built on the first call and kept. cmdClose starts disabled until a name in the
// list is clicked.
const FormSpec& PickerSpec() {
  static const FormSpec kSpec{
      .name = "frmQBCompanyWhich",
      .caption = "Morvil - Pick QB Company to Use",
      .width = 7200,
      .height = 4200,
      .controls = {
          {.name = "Label1", .kind = ControlKind::Label, .caption = "Pick the Company you want to use (open)",
           .left = 120, .top = 120, .width = 4800, .height = 300, .font_size = 9.75, .font_bold = true},
          {.name = "lbl", .kind = ControlKind::Label,
           .caption = "Select 1 company and click on CLose and Use or Double Click on name", .index = 0,
           .left = 120, .top = 3000, .width = 4800, .height = 255},
          {.name = "lstQBCompanies", .kind = ControlKind::ListBox, .left = 120, .top = 480, .width = 4200,
           .height = 2400},
          {.name = "cmdClose", .kind = ControlKind::CommandButton, .caption = "Close and Use Selected Name",
           .enabled = false, .left = 4500, .top = 480, .width = 2500, .height = 400},
          {.name = "cmdCloseUsePrev", .kind = ControlKind::CommandButton,
           .caption = "Close and Use Previously opened", .left = 4500, .top = 960, .width = 2500, .height = 400},
          {.name = "cmdDifferent", .kind = ControlKind::CommandButton, .caption = "Open a different Company",
           .left = 4500, .top = 1440, .width = 2500, .height = 400},
          {.name = "cmdCancel", .kind = ControlKind::CommandButton,
           .caption = "       Cancel        Do not open a company", .left = 4500, .top = 1920, .width = 2500,
           .height = 400},
          {.name = "cmdQuit", .kind = ControlKind::CommandButton, .caption = "Quit Program", .style = 1,
           .left = 4500, .top = 2400, .width = 2500, .height = 400, .font_bold = true,
           .back_color = Rgb(255, 0, 0)},
          {.name = "lbl", .kind = ControlKind::Label, .caption = "Current Company:", .index = 1, .left = 120,
           .top = 3360, .width = 1400, .height = 255},
          {.name = "lblCurrentCompany", .kind = ControlKind::Label, .left = 1560, .top = 3360, .width = 4000,
           .height = 255},
          {.name = "lblMsg", .kind = ControlKind::Label, .left = 120, .top = 3720, .width = 6800, .height = 255},
      }};
  return kSpec;
}

// Empties the answer, the current-company caption and the list. For the Online Edition it shows
// the company stored for the active ticket. A failure is reported as CRITICAL with three tabs.
void Picker_Form_Load(Form& f) {
  Guarded(
      [&] {
        gMsgAnswer = 0;
        f.Lbl("lblCurrentCompany").SetCaption("");
        f.List("lstQBCompanies").Clear();
        if (gQBOE) {
          std::string company;
          bool active = false;
          FindConnTktInReg(gQBOEActiveTkt, company, active);
          f.Lbl("lblCurrentCompany").SetCaption(company);
        }
      },
      [](long n, const std::string& d) {
        ReportSessionErr(n, d, "frm QB Which Err=" + std::to_string(n) + " " + d, "CRITICAL", 3);
      });
}

// The buttons leave their choice in gMsgAnswer: 6 for previously opened, 3 for a different
// company, 2 for cancel, and 0 for a selected name.
void Wire(Form& f) {
  f.OnLoad = [&f] { Picker_Form_Load(f); };
  // A click only marks cmdClose green and enables it; which name is selected is read when the form
  // closes.
  f.List("lstQBCompanies").OnClick = [&f] {
    CommandButton& b = f.Button("cmdClose");
    b.SetBackColor(Rgb(0, 255, 0));
    b.SetEnabled(true);
  };
  f.List("lstQBCompanies").OnDblClick = [] { FrmQBCompanyWhich_CloseUseSelected(); };
  f.Button("cmdClose").OnClick = [] { FrmQBCompanyWhich_CloseUseSelected(); };
  f.Button("cmdCloseUsePrev").OnClick = [&f] {
    gMsgAnswer = 6;
    f.Unload();
  };
  // Removing both values under the user hive makes the next connection ask for a sign-in.
  f.Button("cmdDifferent").OnClick = [&f] {
    // The connector asks the user to sign in when the active entries are gone.
    reg::DeleteValue(reg::Hive::kUser, QBOEAppKey(), "ConnTkt");
    reg::DeleteValue(reg::Hive::kUser, QBOEAppKey(), "InstallationID");
    gMsgAnswer = 3;
    f.Unload();
  };
  f.Button("cmdCancel").OnClick = [&f] {
    gMsgAnswer = 2;
    gQBOEChosen.clear();
    f.Unload();
  };
  // Only a Yes ends the program; No leaves the picker open.
  f.Button("cmdQuit").OnClick = [] {
    if (MyMsgBox("Are your sure you want to Terminate the program?", mb::YesNo) == ans::Yes) CloseEnd();
  };
  // These three buttons react even while the focused control would fail validation.
  for (const char* name : {"cmdQuit", "cmdDifferent", "cmdCancel"}) f.Button(name).SetCausesValidation(false);
}

}  // namespace

// The form is created, its lbl(1) is linked to lblCurrentCompany, and its handlers are wired on
// first use only, so later calls share the same form and state.
Form& FrmQBCompanyWhich() {
  static std::unique_ptr<Form> form;
  if (!form) {
    form = std::make_unique<Form>(PickerSpec());
    SetDescribes(form->ControlAt("lbl", 1), {"lblCurrentCompany"});
    Wire(*form);
  }
  return *form;
}

// After loading, the answer, the list and gQBOEChosen are reset again. The list is refilled from
// gQBOECompNames with empty names skipped. The result is always true.
bool FrmQBCompanyWhich_Logical_Form_Load() {
  Form& f = FrmQBCompanyWhich();
  f.Load();
  gMsgAnswer = 0;
  ListBox& list = f.List("lstQBCompanies");
  list.Clear();
  gQBOEChosen.clear();
  for (const std::string& name : gQBOECompNames)
    if (!name.empty()) list.AddItem(name);
  return true;
}

// The first selected row wins. With none selected, a message is shown, gQBOEChosen stays empty and
// the form stays open.
void FrmQBCompanyWhich_CloseUseSelected() {
  Form& f = FrmQBCompanyWhich();
  gQBOEChosen.clear();
  ListBox& list = f.List("lstQBCompanies");
  for (int i = 0; i < list.ListCount(); ++i) {
    if (list.Selected(i)) {
      gQBOEChosen = list.List(i);
      gMsgAnswer = 0;
      f.Unload();
      return;
    }
  }
  MyMsgBox("Nothing selected ", mb::OKOnly);
}

}  // namespace bp
