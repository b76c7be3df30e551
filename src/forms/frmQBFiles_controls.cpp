// frmQBFiles, "QuickBooks Files (Set default IIF Folder per Company file)":
// seven rows binding a company file to an IIF folder and a file pattern, and
// the delimiter that names a company from an input file's name.
#include "forms/form_table.h"

namespace bp::forms {

// Places the seven company rows on tab 0 and the name-from-file frame on tab 1; nothing in this
// declaration is placed on the third tab.
FormDecl FrmQBFilesDecl() {
  FormDecl f;
  f.name = "frmQBFiles";
  f.events = {"Load", "QueryUnload"};
  f.caption = "QuickBooks Files (Set default IIF Folder per Company file)";
  f.tabsName = "SSTab1";
  f.tabs = {{"&Default IIF Folders"}, {"Settings"}, {"Tab 2"}};
  f.firstTab = 0;
  const std::string rows = "SSTab1(0)";
  const std::string fromName = "fraCompanyFromFileName";
  // A reference, so every push_back, insert and AddArray below adds straight to the declaration
  // that is returned.
  auto& c = f.controls;
  // The tab control goes in first, ahead of every control that names one of its tabs through In.
  c.push_back(TabCtl("SSTab1"));
  c.insert(c.end(), {
      Lbl("lbl", "Active").Idx(0).For({"chkfilQBNameAct"}).Tip("Is this Entry ACTIVE? Check=yes").In(rows),
      Lbl("lbl", "Company File / Name         (double click to browse for file/folder)")
          .Idx(1).For({"lblQBFile", "lblQBCompanyName"}).In(rows),
      Lbl("lbl", "IIF FIle Folder         ").Idx(2).For({"lblQBIIFdir"}).In(rows),
      Lbl("lbl", "Company Code      Patttern").Idx(3).For({"txtQBCode", "txtQBPatternCode"}).In(rows),
  });
  // Each of the seven per-row arrays is built with the same count 7, so index i of every column
  // belongs to row i; the heading labels above point at whole columns through For.
  AddArray(c, Chk("chkfilQBNameAct", "", true).Tip("Check if active").In(rows), 7);
  AddArray(c, Lbl("lblQBFile", "---- Never Set ----- Company File Name").On("DblClick").Key("lblQBFile").In(rows), 7);
  AddArray(c,
           Lbl("lblQBCompanyName", "---- Never Opened ----- Company Name").On("Click")
               .Key("lblQBCompanyName").Tip("Will be set when you open the file.").In(rows),
           7);
  AddArray(c,
           Lbl("lblQBIIFdir", "---- Never Set ----- Folder for IIF files").On("DblClick")
               .Key("lblQBIIFdir")
               .Tip("Double click to browse for an iif file to set folder. IIF is required to be in the folder.")
               .In(rows),
           7);
  AddArray(c, Txt("txtQBCode").On("Change").Tip("This code if present replaces the %ccode% in the pattern").In(rows), 7);
  // The default pattern holds %ccode%, which the tip of txtQBCode says that row's code replaces
  // when present.
  AddArray(c, Txt("txtQBPatternCode", "??%ccode%*.iif").In(rows), 7);
  AddArray(c, Chk("chkfilQBName", "", false).Tip("(For Testing only)").In(rows), 7);
  // The frame's label takes lbl index 4, after the four headings 0 to 3 on the first tab, so no
  // two lbl members share an index.
  c.insert(c.end(), {
      Fra(fromName, "Create Company Name from File Name").In("SSTab1(1)"),
      Lbl("lbl", "Name is before the below").Idx(4).In(fromName),
      Txt("txtQBNameFromFileB4").In(fromName),
      Cmd("cmdClose", "Close (save settings)"),
      Cmd("cmdReturn", "Return (Do NOT save settings)"),
      Cmd("cmdSave", "&Save Settings"),
      Cmd("cmdQuit", "Quit / Terminate program - no save"),
      Lbl("lblMsg", ""),
  });
  return f;
}

}  // namespace bp::forms
