// frmSplash, shown while the program starts, and frmAbout, the Help menu's
// about box: product, build, maker, folders and the open company's facts.
#include "forms/form_table.h"

namespace bp::forms {

// Sets no caption or events; every label sits in Frame1, the only control given an event, Click.
FormDecl FrmSplashDecl() {
  FormDecl f;
  f.name = "frmSplash";
  const std::string frame = "Frame1";
  f.controls = {
      Fra(frame).On("Click"),
      Lbl("lblProductName").Font(20.25, true).In(frame),
      Lbl("Label1", "by").Idx(0).For({"lblCompany"}).In(frame),
      Lbl("Label1", "on platforms").Idx(1).For({"lblPlatform"}).In(frame),
      Lbl("lblPlatform").Font(15.75, true).In(frame),
      Lbl("lblVersion").Font(12, true).In(frame),
      Lbl("lblCompany").Font(15.75, false).In(frame),
      Lbl("lblCopyRight").Font(8.25, false).In(frame),
      Lbl("Label3", "Working Folder is:").For({"lblWorkingFolder"}).In(frame),
      Lbl("lblWorkingFolder").In(frame),
      Lbl("lblMsg").In(frame),
  };
  return f;
}

// Declares the about box with no caption or events; its company facts sit in Frame1 under lbl
// headings 2 to 4 and the registered-owner texts in Frame2 under lbl 0 and 1, so each lbl index is
// used once.
FormDecl FrmAboutDecl() {
  FormDecl f;
  f.name = "frmAbout";
  // The owner and organization texts are both NoKey and Disabled, cmdSysInfo is declared hidden,
  // and lblWorkingFolder reacts to DblClick.
  f.controls = {
      Lbl("lblTitle").Font(12, false),
      Lbl("lblVersion"),
      Lbl("lblDescription"),
      Lbl("Label1", "by").For({"lblCompany"}),
      Lbl("lblCompany").Fore(kRed).Font(12, false),
      Lbl("lblDisclaimer",
          "Warning: this program is protected by copyright law and international treaties. It is not free software.")
          .Fore(kRed)
          .Font(0, true),
      Cmd("cmdHelpSupport", "Click Here to go to Support Site"),
      Fra("Frame1", "QuickBooks Info").Font(0, true),
      Lbl("lbl", "QB Name / File Name                             QBW Size      TLG Size")
          .Idx(3).For({"lblQBCompName", "lblQBWSize", "lblQBTlgSize"}).Font(0, true).In("Frame1"),
      Lbl("lblQBCompName").In("Frame1"),
      Lbl("lblQBWSize").In("Frame1"),
      Lbl("lblQBTlgSize").In("Frame1"),
      Lbl("lblQBFileName").In("Frame1"),
      Lbl("lbl", "Ver#    Product Name").Idx(4).For({"lblQBVer", "lblQBProductName"}).Font(0, true).In("Frame1"),
      Lbl("lblQBVer").In("Frame1"),
      Lbl("lblQBProductName").In("Frame1"),
      Lbl("lbl", "Is Unattended").Idx(2).For({"lblQBIsUnattended"}).In("Frame1"),
      Lbl("lblQBIsUnattended").In("Frame1"),
      Fra("Frame2", "Your Windows Registered Info").Font(0, true),
      Lbl("lbl", "Owner / Name").Idx(0).In("Frame2"),
      Txt("txtRegisteredOwner").NoKey().Disabled().In("Frame2"),
      Lbl("lbl", "Organization").Idx(1).In("Frame2"),
      Txt("txtRegisteredOrg").NoKey().Disabled().In("Frame2"),
      Cmd("cmdSysInfo", "&System Info...").Hidden(),
      Lbl("Label2", "Working Folder (Double Click to explore)").For({"lblWorkingFolder"}).Font(0, true),
      Lbl("lblWorkingFolder").On("DblClick"),
      Lbl("Label3", "Execute Folder (Double Click to explore)").For({"lblExeFolder"}).Font(0, true),
      Lbl("lblExeFolder").On("Click"),
      Lbl("lblMsg").Fore(kRed),
      Lbl("lblCopyRight").Font(9.75, false),
      Cmd("cmdOK", "OK").Back(kGreen),
  };
  return f;
}

}  // namespace bp::forms
