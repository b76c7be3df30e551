// frmQBCacheTrans, "Morvil Cache Trans": the invoice cache's mode, file,
// folder, date range and page size, and its Build and Load buttons. Each
// setting is member 0 of a control array, so it is saved as "key(0)=value"
// (a plain "key=value" of older files still reaches it); code reaches them
// through the CacheTrans accessors of forms.h.
#include "forms/form_table.h"

namespace bp::forms {

FormDecl FrmQBCacheTransDecl() {
  FormDecl f;
  f.name = "frmQBCacheTrans";
  f.events = {"Load", "QueryUnload"};
  f.caption = "Morvil Cache Trans";
  f.tabsName = "SSTab1";
  f.tabs = {{"Invoices"}, {"Bills"}, {"Tab 2"}};
  f.firstTab = 0;
  const std::string inv = "SSTab1(0)";
  const std::string mode = "fraEnabledAs";
  f.controls = {
      TabCtl("SSTab1"),
      Lbl("lbl", "File Name").Idx(0).In(inv),
      Txt("txtCacheTransFn", "CacheInvoices.dat").Idx(0).On("Validate").In(inv),
      Lbl("lbl", "Folder").Idx(1).In(inv),
      Txt("txtCacheTransFolder", "c:\\Program Files\\Morvil\\Brindlepost\\Cache").Idx(0).On("Validate").In(inv),
      Lbl("lbl", "From").Idx(2).In(inv),
      Dtp("dtpInvoiceCacheFrom").Idx(0).In(inv),
      Lbl("lbl", "To").Idx(3).In(inv),
      Dtp("dtpInvoiceCacheTo").Idx(0).In(inv),
      Lbl("lbl", "Days Back from To Date").Idx(4).In(inv),
      Txt("txtCacheTransDaysBack", "90").Idx(0).On("Validate").In(inv),
      Fra(mode, "Enabled As").In(inv),
      Opt("optCacheTransDisabled", "Disabled", true).Idx(0).In(mode),
      Opt("optCacheTransThisRun", "This Run Only", false).Idx(0).In(mode),
      Opt("optCacheTransExistingFile", "External File", false).Idx(0).In(mode),
      Lbl("lbl", "Iteration").Idx(5).In(inv),
      Txt("txtCacheTransIterationMax", "250").Idx(0).In(inv),
      Cmd("cmdCacheTransBuild", "Build File").In(inv),
      Cmd("cmdCacheTransLoadFile", "Load File").In(inv),
      Cmd("cmdClose", "Close (Save Settings)"),
      Cmd("cmdSave", "&Save Settings"),
      Cmd("cmdQuit", "Return, Do not save Setting").NoValidation(),
      Lbl("lblMsg", ""),
  };
  return f;
}

}  // namespace bp::forms
