// frmMain, "Setting" tab (index 1): sales tax, account look-up, customer adds,
// miscellaneous, duplicate-number checks, payment application and bill payments.
#include "forms/form_table.h"

namespace bp::forms {

namespace {

// One duplicate-number group: a frame with None (selected), Error, Warning
// and Info, and for some kinds an "Only for same ..." box (designed on).
struct DupGroup {
  // Index of the group's frame in the Frame4 array, used both for Idx() and for the container name
  // of its children.
  int frame;
  const char* caption;
  const char* kind;       // the middle of the option names: optDup<kind>None
  const char* sameBox;    // nullptr: none
  // Caption of sameBox; nullptr exactly when sameBox is.
  const char* sameCaption;
  bool disabled;          // the frame is designed disabled; its options keep their values
};

// Four groups, Frame4 members 0 to 3 on the Setting page. Only Checks is disabled, and only
// Receivables has no same-name box. For Bills the names built are optDupBillsNone, optDupBillsErr,
// optDupBillsWarn and optDupBillsInfo, followed by chkDupBillsSameName.
const DupGroup kDupGroups[] = {
    {0, "Duplicate Numbers AR", "Receivables", nullptr, nullptr, false},
    {1, "Duplicate Numbers Bills", "Bills", "chkDupBillsSameName", "Only for same Vendor", false},
    {2, "Duplicate Numbers Checks", "Checks", "chkDupChecksSameName", "Only for same Bank", true},
    {3, "Duplicate Numbers POs", "POs", "chkDuPOsSameName", "Only for same Vendor", false},
};

// Appends the frame first, then four options named from g.kind with None designed on, then the
// same-name box, designed checked, when g.sameBox is set.
void AddDupGroup(std::vector<ControlDecl>& out, const DupGroup& g) {
  // Container name the children use, from Member() with the same index that Idx() gives the frame
  // below.
  const std::string fra = Member("Frame4", g.frame);
  const std::string kind = g.kind;
  ControlDecl frame = Fra("Frame4", g.caption).Idx(g.frame).In("fraBase(1)");
  if (g.disabled) frame.Disabled();
  out.push_back(std::move(frame));
  out.push_back(Opt("optDup" + kind + "None", "None", true).In(fra));
  out.push_back(Opt("optDup" + kind + "Err", "Error (will not import)", false).In(fra));
  out.push_back(Opt("optDup" + kind + "Warn", "Warning", false).In(fra));
  out.push_back(Opt("optDup" + kind + "Info", "Info", false).In(fra));
  if (g.sameBox) out.push_back(Chk(g.sameBox, g.sameCaption, true).In(fra));
}

}  // namespace

// Fills fraBase(1) in this order: tax, account look-up and vendor switches, the customer-add and
// miscellaneous frames, hidden switches, the four duplicate groups, then the payment-apply frames.
void AddMainSettingTab(std::vector<ControlDecl>& out) {
  const std::string tab = "fraBase(1)";
  const std::string cust = "fraAddCustomers";
  const std::string misc = "Frame7(1)";
  // fraAddCustomers is designed on Add Customers if Error, with the Add Each option hidden, and
  // Frame7(1) holds the miscellaneous boxes. lbl members 5 and 6 caption the zero-tax item and the
  // account separator, whose tip says ~ stands for a space. chkUseOldTaxModule's Key differs from
  // its name.
  out.insert(out.end(), {
      Chk("chkQBCalcsTax", "Let QB Calculate Tax (ignore file info)", false).On("Click").In(tab),
      Chk("chkQBCalcsTaxUse", "Let QB Calculate Tax (use File Info)", false).On("Click").In(tab),
      Chk("chkIgnoreTaxWarnings", "Ignore Tax Warning Messages", false).In(tab),
      Lbl("lbl", "0 % Tax Item").Idx(5).In(tab),
      Cbo("cboZeroTaxItem").In(tab),
      Chk("chkAccntLookup", "Lookup Sub Account Name", false).Tip("Lookup Accounts name and replace with full name").In(tab),
      Lbl("lbl", "Use the below as an Account Number/Name separator").Idx(6).In(tab),
      Txt("txtQBAccntSep").Tip("Use a ~ as a space").Font(12, false).In(tab),
      Chk("chkAddVendorIfError", "Add Vendor if Error", false).In(tab),
      Chk("chkCMLikeRP", "Credit Memo Advanced (like Receive Payments)", false).Tip(kTestingTip).In(tab),

      Fra(cust, "Add customers  from transactions").In(tab),
      Opt("OptAddCustomersIfError", "Add Customers if Error", true).In(cust),
      Opt("optAddCustomersDont", "Don't Add Customers", false).In(cust),
      Opt("optAddEachCustomer", "Add Each Customers ", false).Hidden().In(cust),

      Fra("Frame7", "Miscellaneous Settings").Idx(1).In(tab),
      Chk("chkSetToPrint", "Set to Print", false).In(misc),
      Chk("chkSetToEmail", "Set to Email", false).In(misc),
      Chk("chkMarkPending", "Set Pending Flag", false).In(misc),
      Chk("chkDontDoAddressFormatting", "Don't Do Address Formatting", false).In(misc),
      Chk("chkAddAndReplaceLists", "Replace list if already there (uncheck = do not replace)", true).In(misc),
      Chk("chkCheckOrderTotal", "Check Order Total", false).Tip(kTestingTip).In(misc),

      Chk("chkRemoveComma", "Remove Comma", false).Hidden().Tip("for testing").In(tab),
      Chk("chkCombineDataExts", "Combine Data Exts", false).Hidden().In(tab),
      Chk("chkForceQuantityPositive", "Force Quantity Positive", true).Hidden().In(tab),
      Chk("chkUseOldTaxModule", "Use Old Tax Module", false).Key("chkOldNewTaxModule").Tip(kTestingTip).In(tab),
  });

  // Duplicate groups are appended in table order, Frame4(0) to Frame4(3), between the Setting
  // boxes and the payment frames.
  for (const DupGroup& g : kDupGroups) AddDupGroup(out, g);

  // fraRPApply has four apply options designed on Auto and a two-member chkInvRefNoInMemo array
  // sharing one Click event: Idx 0 for the memo, designed on, and Idx 1 for RefNum, designed off.
  // lbl 7 and 8 caption the days-back text and the A/R account.
  const std::string rp = "fraRPApply";
  // fraBillPmt has By Trans designed on and a chkBillRefNoInMemo array whose two members are both
  // designed off; member 1 carries the Key chkBillRefNoInRefNo.
  const std::string bp = "fraBillPmt";
  out.insert(out.end(), {
      Fra(rp, "Receive Payments Apply").In(tab),
      Opt("optRPApplyAuto", "Auto", true).In(rp),
      Opt("optRPApplyByTrans", "By Trans", false).In(rp),
      Opt("optRPApplyAutoBySPL", "Auto By SPL", false).In(rp),
      Opt("optRPApplyByAmt", "By Amount", false).In(rp),
      Chk("chkRPMulti", "Multi Apply", false).On("Click").In(rp),
      Chk("chkRPMultiDoMatchingAmtsFirst", "Do ALL Matching Amts first else date", false).In(rp),
      Chk("chkInvRefNoInMemo", "Inv Ref No In Memo", true).On("Click").Idx(0).In(rp),
      Chk("chkInvRefNoInMemo", "Inv Ref No In RefNum", false).On("Click").Idx(1).In(rp),
      Lbl("lbl", "Check Days back from Payment Date").Idx(7).In(rp),
      Txt("txtRPDaysBack").In(rp),
      Chk("chkRPDoPartialPayments", "Do Partial Payments", false).Tip(kTestingTip).In(rp),
      Chk("chkRPDontCMApply", "Don't CM Apply", false).Tip(kTestingTip).In(rp),
      Chk("chkRPDontDoCredits", "Don't do Credit", false).Tip(kTestingTip).In(rp),
      Chk("chkRPDontUse1StSPLAccnt", "Don't Use 1St SPL Accnt", false).In(rp),
      Lbl("lbl", "AR Accnt for AutoApply").Idx(8).In(rp),
      Cbo("cboRPAccntAR").In(rp),

      Fra(bp, "Bill Payments").In(tab),
      Opt("optBPApplyByTrans", "By Trans", true).In(bp),
      Opt("optBPAutoApplyByAmt", "Auto", false).In(bp),
      Chk("chkDoPartialPayments", "Do Bill Partial/Mutlitple Payments", false).In(bp),
      Chk("chkBillRefNoInMemo", "Bill Ref No In Memo", false).On("Click").Idx(0).In(bp),
      Chk("chkBillRefNoInMemo", "Bill Ref No In RefNum", false).On("Click").Idx(1).Key("chkBillRefNoInRefNo").In(bp),
  });
}

}  // namespace bp::forms
