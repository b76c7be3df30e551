// frmImportResults, "Import Results": one page per kind of result (transactions,
// customers, items, other lists), a fixed-pitch list on each, and the See in QB,
// Clear and Clear All commands.
#include "forms/form_table.h"

namespace bp::forms {

namespace {

constexpr long kLightGreen = 0x80FF80;  // RGB 128, 255, 128
const char* const kTransHeading = "Results Type                RefNo       Date      Amount         Name  ";
const char* const kListHeading = "Results Type             Name";

// The result lines and their headings are fixed-width text: their columns
// line up only in a fixed-pitch font.
ControlDecl Courier(ControlDecl row) {
  row.fontName = "Courier";
  row.fontSize = 9.75;
  return row;
}

}  // namespace

FormDecl FrmImportResultsDecl() {
  FormDecl f;
  f.name = "frmImportResults";
  f.events = {"Load", "QueryUnload", "Resize"};
  f.caption = "Import Results";
  f.width = 14385;
  f.height = 8670;
  f.tabsName = "SSTab1";
  f.tabs = {{"Transactions"}, {"Customers"}, {"Items"}, {"Methods, Terms, Etc."},
            {"Tab 4"},        {"Tab 5"},     {"Tab 6"}, {"Internal"}};
  f.firstTab = 0;
  auto& c = f.controls;
  c = {
      Cmd("cmdClose", "Close").Place(13320, 240, 975, 495),
      Cmd("cmdImportSeeInQB", "See in QB").Place(13320, 1200, 975, 495),
      Cmd("cmdClearAll", "Clear All").Back(kLightGreen).Font(0, true).Place(13320, 2160, 975, 615),
      TabCtl("SSTab1").Place(120, 360, 13095, 6975),
  };
  for (int i = 0; i < 8; ++i) {
    ControlDecl frame = Fra("fraBase").Idx(i).In("SSTab1(" + std::to_string(i) + ")");
    c.push_back(i == 0 ? frame.Place(120, 720, 12495, 6015) : frame.Place(120, 720, 12735, 5895));
  }
  // Column heading, hint label index of each of the four listing pages.
  const int heading[4] = {0, 3, 5, 7};
  const int hint[4] = {1, 2, 6, 4};
  for (int i = 0; i < 4; ++i) {
    const std::string frame = Member("fraBase", i);
    ControlDecl list;
    list.name = "lstImportResults";
    list.kind = ControlKind::ListBox;
    list.On("DblClick");  // shows the record in the company
    list = Courier(list.Idx(i).In(frame).Place(240, 720, i == 0 ? 12015 : 11055, 4350));
    if (i == 3) list.Disabled();
    c.push_back(list);
    ControlDecl clear = Cmd("cmdClear", "Clear").Idx(i).In(frame).Place(10320, 240, 975, 375);
    if (i == 0) clear.Back(kLightGreen).Font(0, true);
    c.push_back(clear);
    c.push_back(Courier(Lbl("lbl", i == 0 ? kTransHeading : kListHeading))
                    .Idx(heading[i]).For({"lstImportResults(" + std::to_string(i) + ")"}).In(frame).Place(240, 360, i == 0 ? 8535 : 9255, 255));
    c.push_back(Lbl("lbl", i == 3 ? "Display not supported for this list type" : "Double Click to see Transaction")
                    .Idx(hint[i]).In(frame).Place(240, 5160, 5295, i == 3 ? 255 : 375));
  }
  c.push_back(Lbl("lblMsg", "").Fore(kRed).Place(120, 7560, 13455, 495));
  c.push_back(Lbl("lblCopyRight", "").Place(120, 8280, 7455, 255));
  c.push_back(Mnu("mnuFile", "File", ""));
  c.push_back(Mnu("mnuClose", "Close", "mnuFile"));
  c.push_back(Mnu("mnuClearAll", "Clear All", "mnuFile"));
  c.push_back(Mnu("mnuView", "View", ""));
  c.push_back(Mnu("mnuViewAdjust", "Adjust Width", "mnuView"));
  return f;
}

}  // namespace bp::forms
