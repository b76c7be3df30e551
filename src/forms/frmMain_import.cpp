// frmMain, "Import" tab (index 0): input files, input type, country, online
// mode, class, current company, stop level, auto-increment numbers and the
// error-log options.
#include "forms/form_table.h"

namespace bp::forms {

// Fills fraBase(0) in one braced list: loose controls first, then the stop-level and
// auto-increment frames each followed by their children, then the caption labels, which name their
// field through For().
void AddMainImportTab(std::vector<ControlDecl>& out) {
  // fraBase(0) itself is pushed by FrmMainDecl before this function is called, so the container
  // comes before these entries.
  const std::string tab = "fraBase(0)";
  // Stop-level group of the Import page, member 1 of Frame3, designed on All; that is the only one
  // of its five options set true.
  const std::string stop = "Frame3(1)";
  // Member 1 of Frame6: four pairs of a check box and a text box, each text box with a Validate
  // event, under a single Next No. label, lbl(4), tied to the invoices text.
  const std::string autoInc = "Frame6(1)";
  // filText lists "*.iif" files with extended multi-selection, matching the txtPattern default.
  // cboQBCountry offers five country codes and carries the Key "cboCountry", which differs from
  // its name. lblCompanyCurrent and lblInputType use Idx 1 in arrays of their own, apart from lbl.
  out.insert(out.end(), {
      Cmd("cmdBrowse", "Browse").In(tab),
      Fil("filText", "*.iif").On("Click").On("DblClick").Key("filText").Style(vbMultiSelectExtended).In(tab),
      Lbl("labIIFFolder", "labIIFFolder").On("Click").Key("labIIFFolder").In(tab),
      Txt("txtPattern", "*.iif").On("Change").In(tab),
      Drop("cboInputType").Items({"IIF", "Accounts", "Vendors"}).In(tab),
      Drop("cboQBCountry").On("Click").On("Change").Key("cboCountry").Items({"US", "CA", "AU", "NZ", "SN"}).In(tab),
      Chk("chkOnlineEdition", "Online Edition", false).On("Click").In(tab),
      Drop("cboClassTrns").In(tab),
      Chk("chkClassForced", "Class Forced", false).In(tab),
      Drop("cboCompanyCurr").On("Click").In(tab),
      Cmd("cmdDeleteCompany", "Delete Current Company from List").In(tab),
      Chk("chkDoingConversion", "DoingConversion", false).On("Click").Tip(kTestingTip).In(tab),
      Chk("chkWriteErrsToLog", "Write Errors To Log", true).Hidden().In(tab),
      Chk("chkCheckAccnts", "Check Accnts", false).Hidden().Disabled().In(tab),
      Chk("chkWriteBadTrans", "Write Bad Trans To Log", true).In(tab),
      Chk("chkRemoveAccntDash", "Remove Accnt - (dash)", false).Hidden().Disabled().In(tab),
      Chk("chkPutErrorFileInProgramFolder", "Put Error File In Working Folder", true)
          .Tip("If unchecked put it in the source folder").In(tab),
      Chk("chkIgnoreUnknownHeadingsMsg", "Ignore Unknown Field Headings error msg", false).In(tab),
      // Dialogs are never shown while this box is checked; it is not a stored setting.
      Chk("chkSystemService", "System Service", false).NoKey().Hidden().In(tab),

      Fra("Frame3", "Stop On Error Level").Idx(1).In(tab),
      Opt("optStopOnNone", "None", false).In(stop),
      Opt("optStopOnError", "Error only", false).In(stop),
      Opt("optStopOnWarning", "Warning + Higher", false).In(stop),
      Opt("optStopOnInfo", "Info + Higher", false).In(stop),
      Opt("optStopOnAll", "All", true).In(stop),

      Fra("Frame6", "Auto Increment Trns #s").Idx(1).In(tab),
      Lbl("lbl", "Next No.").Idx(4).For({"txtAutoIncInvoices"}).In(autoInc),
      Chk("chkAutoIncInvoices", "Invoices", false).In(autoInc),
      Txt("txtAutoIncInvoices").On("Validate").In(autoInc),
      Chk("chkAutoIncSalesOrders", "Sales Orders", false).In(autoInc),
      Txt("txtAutoIncSalesOrders").On("Validate").In(autoInc),
      Chk("chkAutoIncSalesReceipts", "Sales Receipts (Cash Sale)", false).In(autoInc),
      Txt("txtAutoIncSalesReceipts").On("Validate").In(autoInc),
      Chk("chkAutoIncEstimates", "Estimates", false).In(autoInc),
      Txt("txtAutoIncEstimates").On("Validate").In(autoInc),

      // The captions of the tab's fields.
      Lbl("lbl", "Pick an Input file").Idx(0).For({"filText"}).In(tab),
      Lbl("lbl", "Country").Idx(1).For({"cboQBCountry"}).In(tab),
      Lbl("lbl", "Class ").Idx(2).For({"cboClassTrns"}).In(tab),
      Lbl("lbl", "Pattern").Idx(3).For({"txtPattern"}).In(tab),
      Lbl("lblCompanyCurrent", "Current Company").Idx(1).For({"cboCompanyCurr"}).In(tab),
      Lbl("lblInputType", "Input Type").Idx(1).For({"cboInputType"}).In(tab),
  });
}

}  // namespace bp::forms
