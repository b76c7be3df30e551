// frmListMappings, "List Column Mapping": file column titles paired with IIF
// headings for account and vendor lists, and account-type words paired with
// IIF account-type codes.
#include "forms/form_table.h"

namespace bp::forms {

namespace {

// Items of each cboRepAccnt drop-down: the nine IIF account-list headings that a file column title
// can be paired with.
const std::vector<std::string> kAccntHeadings = {"NAME", "ACCNTTYPE", "OBAMOUNT", "DESC", "ACCNUM",
                                                 "SCD",  "BANKNUM",   "EXTRA",    "HIDDEN"};
// Items of each cboRepAccntType drop-down: seventeen IIF account-type codes, one of which is
// paired with each account-type word from the file.
const std::vector<std::string> kAccntTypes = {"BANK", "AR",    "OCASSET", "FIXASSET", "OASSET", "AP",
                                              "CCARD", "OCLIAB", "LTLIAB", "EQUITY", "INC",    "COGS",
                                              "EXP",  "EXINC", "EXEXP", "NONPOSTING", "OLACCNT"};

}  // namespace

// Only pages 0 and 2 get controls here; the Tab Customer and Tab Item pages stay empty.
FormDecl FrmListMappingsDecl() {
  FormDecl f;
  f.name = "frmListMappings";
  f.events = {"Load", "QueryUnload"};
  f.caption = "List Column Mapping";
  f.tabsName = "SSTab1";
  f.tabs = {{"Chart Of Accnts"}, {"Tab Customer"}, {"Vendor"}, {"Tab Item"}};
  f.firstTab = 0;
  const std::string accnts = "fraAccnts";
  const std::string vend = "SSTab1(2)";
  auto& c = f.controls;
  c.push_back(TabCtl("SSTab1"));
  // The frame's spaced caption serves as the column titles over the four arrays named in For().
  c.push_back(Fra(accnts,
                  "  Column Header   File Data       IIF Header                      AccntType File Data           IIF ")
                  .For({"txtRepListAccnt", "cboRepAccnt", "txtRepListAccntType", "cboRepAccntType"})
                  .In("SSTab1(0)"));
  c.push_back(Chk("chkRepActiveAccnt", "Active", true).In(accnts));
  // Text boxes and drop-downs are added with equal counts, so that row k pairs a file title with
  // an IIF title: 8 and 8 for headings, 12 and 12 for account types, and 24 and 24 for vendors.
  AddArray(c, Txt("txtRepListAccnt").In(accnts), 8);
  AddArray(c, Cbo("cboRepAccnt").Items(kAccntHeadings).In(accnts), 8);
  AddArray(c, Txt("txtRepListAccntType").In(accnts), 12);
  AddArray(c, Cbo("cboRepAccntType").Items(kAccntTypes).In(accnts), 12);
  c.push_back(Chk("chkRepActiveVendors", "Active", true).In(vend));
  AddArray(c, Txt("txtRepListVendor").On("Change").In(vend), 24);
  AddArray(c, Cbo("cboRepVendor").In(vend), 24);
  // The three clear buttons sit on the vendor page; the other entries have no In() and sit on the
  // form itself.
  c.insert(c.end(), {
      Cmd("cmdClose", "Close, Save Setting"),
      Cmd("cmdSave", "&Save Settings"),
      Cmd("cmdQuit", "Quit, Do not save Setting"),
      Cmd("cmdClearAll", "Clear All").In(vend),
      Cmd("cmdClearText", "Clear Text Boxes (file data)").In(vend),
      Cmd("cmdClearDrops", "Clear Drop Downs (IIF Titles)").In(vend),
      Lbl("lblMsg", ""),
      Lbl("lblCopyRight", ""),  // the legal notice
  });
  return f;
}

}  // namespace bp::forms
