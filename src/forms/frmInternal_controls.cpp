// frmInternal, "Internal": the debug level, file reader and splitter
// switches, query switches and the payment look-up choices.
#include "forms/form_table.h"

namespace bp::forms {

namespace {

// Tip text used only by txtDebugLevel; the other testing controls in this file take kTestingTip or
// a literal of their own.
const char* const kTestingLower = "(For testing Only)";

// Appends the first page's controls to the end of c in the order of the braced list below, leaving
// earlier entries in place. As elsewhere in these tables, a frame is listed before the options
// that name it through In(). Timer1 has no In(), so it belongs to the form rather than the page.
void AddFileAndTestingTab(std::vector<ControlDecl>& c) {
  // Container name of page 0 of SSTab1: the tab control's name with the page index in parentheses.
  const std::string tab = "SSTab1(0)";
  // Frame of the three ID-type options, designed with Nums selected; the frame itself is declared
  // hidden, and its caption says it is not used.
  const std::string ids = "fraIDTypes";
  c.insert(c.end(), {
      Lbl("lbl", "Debug Level").Idx(0).In(tab),
      Txt("txtDebugLevel", "5").NoKey().Tip(kTestingLower).In(tab),
      Chk("chkInuitAsked", "IntuitAsked", false).In(tab),
      Chk("chkSysFileObjDontNew", "Don't use Text Stream", false).In(tab),
      Chk("chkDynamicDLM", "DynamicDLM", true).In(tab),
      Chk("chkDontUseParseCSV", "Dont Use Parse CSV", true).In(tab),
      Chk("chkDynamicNdxARs", "Dynamic NdxARs", true).Tip(kTestingTip).In(tab),
      Chk("chkDontUseIncludedElements", "Don't use included Elements", false)
          .Tip("Don't use Included Elements (Internal)").In(tab),
      Chk("chkDontAskAgainAccountQueryWarning", "Dont Ask Again Account Query Warning", false).Hidden().In(tab),
      Chk("chkTaxesUseOldLine", "Taxes Use Old Line", false).In(tab),
      Chk("chkClearFlagIgnore", "Ignore Clear Flag", true).NoKey().In(tab),

      Fra(ids, "ID Types to do (Not used)").Hidden().Tip("for testing").In(tab),
      Opt("optTrnsNumeric", "Nums", true).In(ids),
      Opt("optTrnsAlpha", "Alpha", false).In(ids),
      Opt("optTrnsBoth", "Both", false).In(ids),

      // Testing buttons without an action.
      Cmd("cmdLoadVendorCredit", "Load Vendor Credit File").In(tab),
      Cmd("cmdCreateVendorCredit", "Create Vendor Creditl File").In(tab),
      Cmd("cmdCreateBillAndVendorCredit", "Create Bill AND Vendor Credit File").In(tab),
      Cmd("cmdLoadBill", "Load Bill File").In(tab),
      Cmd("cmdTestFixDueDate", "Test Fix Due Date").Hidden().In(tab),
      Cmd("cmdInventoryAdj", "Inventory Adj").Hidden().In(tab),
      Cmd("cmdFutureUse", "future use").Hidden().In(tab),

      Cbo("cboSort").NoKey().Sorted().Hidden().In(tab),
      Fil("filFind", "*.*").In(tab),
      Tmr("Timer1", 1000).Disabled(),
  });
}

// Appends page 1, each frame before its contents: the unmatched-invoice switch, three look-up
// frames, two loose switches, the hidden update-server text and the terms-discount fields.
void AddPaymentsTab(std::vector<ControlDecl>& c) {
  // Page 1 of SSTab1; the four frame names below are the containers of the options, boxes and text
  // fields listed after each frame.
  const std::string tab = "SSTab1(1)";
  const std::string rp = "fraPayments";
  const std::string bp = "fraBillPayments";
  // fraBillPaymentsApply holds a two-member chkBPAutoLUAlpha array and two hidden bill-payment
  // switches. Idx 0 looks up with alpha and Idx 1 by date; both are designed on and share one
  // Click event.
  const std::string bpApply = "fraBillPaymentsApply";
  // In fraTermsDisc the four lblTermsDisc members, Idx 0 to 3, each caption the text box listed
  // right after them: account, item, A/R account and class.
  const std::string td = "fraTermsDisc";
  c.insert(c.end(), {
      Chk("chkIgnoreNoMatchInvoiceBill", "Ignore No Matching Invoice/Bill", false).In(tab),
      Chk("chkRPAAifErr", "RP Auto Apply If Err", false).Hidden().Tip("for testing").In(tab),
      Chk("chkRPAutoLUAlpha", "RP Auto LU Alpha", true).Hidden().Tip(kTestingTip).In(tab),

      Fra(rp, "Payments").In(tab),
      Opt("optCustLookUP", "Cust Look UP", true).Hidden().In(rp),
      Opt("optDoAutoApply", "DoAutoApply (use but is dup)", false).Hidden().In(rp),
      Opt("optAlphaLookUp", "Alpha Look Up Ref num (not used)", false).In(rp),

      Fra(bp, "Bill Payments").In(tab),
      Opt("optVendLookUP", "Vendor Look UP", true).In(bp),
      Opt("optBPUseRefNo", "Use Trns Ref ", false).In(bp),

      Fra(bpApply, "Bill Payments Apply").In(tab),
      Chk("chkBPAutoLUAlpha", "Do Lookup with Alpha", true).On("Click").Idx(0).Hidden().Tip(kTestingTip).In(bpApply),
      Chk("chkBPAutoLUAlpha", "Do Lookup By Date", true).On("Click").Idx(1).Hidden().In(bpApply),
      Chk("chkBPMakeJEforUnApplied", "Make a Journal Entry if no match or left over", false)
          .Hidden().Tip("If payment left over make a journal entry").In(bpApply),
      Chk("chkBPNegPayWriteAndIgnore", "Neg Pay Write to log And Ignore", false)
          .Hidden().Tip("IF negative payment, write to log then ignore (For Testing Only)").In(bpApply),
      Chk("chkTryOtherSPLsIf", "Do other SPLs if not found", false).In(tab),
      Chk("chkDisplayInQB", "Display In QB", false).Tip("(for testing only)").In(tab),
      // The maker's update server ("https://host/"); empty: no update
      // information. Kept here so "Save Settings" writes it back.
      Txt("txtUpdateServer", "").Hidden().In(tab),

      // Terms discounts of customer payments: a payment row naming the
      // discount account becomes a credit memo of the discount item. Empty
      // (the default): no row is a terms discount.
      Fra(td, "Terms Discount").In(tab),
      Lbl("lblTermsDisc", "Discount Account").Idx(0).In(td),
      Txt("txtTermsDiscAccnt").In(td),
      Lbl("lblTermsDisc", "Discount Item").Idx(1).In(td),
      Txt("txtTermsDiscItem").In(td),
      Lbl("lblTermsDisc", "A/R Account").Idx(2).In(td),
      Txt("txtTermsDiscARAccnt").In(td),
      Lbl("lblTermsDisc", "Default Class").Idx(3).In(td),
      Txt("txtTermsDiscClass").In(td),
  });
}

}  // namespace

// Builds the Internal form in this order: the window properties, the tab control, the controls of
// pages 0 and 1, and then three buttons and lblMsg. These last four have no In(), so they sit on
// the form itself.
FormDecl FrmInternalDecl() {
  FormDecl f;
  f.name = "frmInternal";
  f.events = {"Load", "QueryUnload"};
  f.caption = "Internal";
  f.tabsName = "SSTab1";
  // Three page captions are declared, but only SSTab1(0) and SSTab1(1) receive controls in this
  // file.
  f.tabs = {{"Tab 0"}, {"Tab 1"}, {"Tab 2"}};
  f.firstTab = 0;
  // The tab control is pushed before any control whose container is one of its pages.
  f.controls.push_back(TabCtl("SSTab1"));
  AddFileAndTestingTab(f.controls);
  AddPaymentsTab(f.controls);
  // The ampersand in "&Save Settings" marks S as the button's access key; lblMsg starts with an
  // empty caption.
  f.controls.insert(f.controls.end(), {
      Cmd("cmdEnd", "Close Save Settings"),
      Cmd("cmdQuit", "Return, Do NOT save Setting"),
      Cmd("cmdSave", "&Save Settings"),
      Lbl("lblMsg", ""),
  });
  return f;
}

}  // namespace bp::forms
