// frmSettings, "Settings": replacements for missing values, transaction-type
// replacement, overrides of customer fields and accounts.
#include "forms/form_table.h"

namespace bp::forms {

namespace {

// The From and To lists are alike except for their last entry, DEPOSIT against BILL REFUND; both
// begin with an empty entry.
const std::vector<std::string> kTypesFrom = {"",     "INVOICE", "CASH SALE", "SALESORD",
                                             "ESTIMATE", "GENERAL JOURNAL", "BILL", "DEPOSIT"};
const std::vector<std::string> kTypesTo = {"",     "INVOICE", "CASH SALE", "SALESORD",
                                           "ESTIMATE", "GENERAL JOURNAL", "BILL", "BILL REFUND"};
// Fills only the override rows' transaction-type combos; these names are in mixed case, unlike the
// upper-case type lists above.
const std::vector<std::string> kOverrideTypes = {"Invoice", "Cash Sale", "Sales Order", "Estimate", "Payment"};

// Appends the Replacements tab, SSTab1(3): the missing-customer, vendor and bank texts directly on
// the tab, the blank item and account replacements in one frame and the transaction-type pairs in
// another, using lbl indices 0 to 9.
void AddReplacementsTab(std::vector<ControlDecl>& c) {
  const std::string tab = "SSTab1(3)";
  const std::string missing = "fraMissingReplacements";
  const std::string types = "fraReplaceTransTypes";
  c.insert(c.end(), {
      Lbl("Label10", "Missing Customer      Vendor      Forced Bank")
          .Idx(3).For({"txtCustomerIfNeeded", "txtVendorIfNeeded", "txtBankForced"}).Tip(kTestingTip).In(tab),
      Txt("txtCustomerIfNeeded").Tip(kTestingTip).In(tab),
      Txt("txtVendorIfNeeded").Tip(kTestingTip).In(tab),
      Txt("txtBankForced").Tip(kTestingTip).In(tab),

      Fra(missing, "Missing or blank Items/Accounts Replacements").In(tab),
      Lbl("lbl", "Blank Item Type").Idx(0).In(missing),
      Drop("cboItemTypeBlank").In(missing),
      Lbl("lbl", "Blank Item").Idx(1).In(missing),
      Cbo("cboItemBlank").In(missing),
      Lbl("lbl", "Blank Tax Vendor").Idx(2).In(missing),
      Cbo("cboTaxVendorBlank").In(missing),
      Lbl("lbl", "Missing Accounts").Idx(3).In(missing),
      Lbl("lbl", "Income").Idx(4).For({"cboAccntIfBlank(0)"}).In(missing),
      Lbl("lbl", "COGS/Expense").Idx(5).For({"cboAccntIfBlank(1)"}).In(missing),
      Lbl("lbl", "Assets").Idx(6).For({"cboAccntIfBlank(2)"}).In(missing),
  });
  // Three members, matching the cboAccntIfBlank(0), (1) and (2) targets that the Income,
  // COGS/Expense and Assets labels name through For.
  AddArray(c, Drop("cboAccntIfBlank").In(missing), 3);
  c.insert(c.end(), {
      Lbl("lbl", "Force Currency for New/Changed Customers").Idx(7).In(missing),
      Cbo("cboCurrency").Tip("Force Currency for New/Changed Customers").In(missing),

      Fra(types, "Replacement of Transaction Types").In(tab),
      Chk("chkReplaceTransTypes", "Replace Trans Types", false).In(types),
      Chk("chkReplaceTransTypesMakeSPLTrns", "Make SPL Same as TRNS", false).In(types),
      Lbl("lbl", "From").Idx(8).For({"cboTrnsTypeWas"}).In(types),
      Lbl("lbl", "To").Idx(9).For({"cboTrnsTypeTo"}).In(types),
  });
  // Both arrays get the count 4, so Was member i and To member i form the i-th replacement pair;
  // each member is filled with its type list.
  AddArray(c, Cbo("cboTrnsTypeWas").Items(kTypesFrom).In(types), 4);
  AddArray(c, Cbo("cboTrnsTypeTo").Items(kTypesTo).In(types), 4);
}

// Appends the Overrides tab, SSTab1(4), with lbl indices 10 to 16 so they follow those of the
// Replacements tab; the hidden option group starts on None, member 0.
void AddOverridesTab(std::vector<ControlDecl>& c) {
  const std::string tab = "SSTab1(4)";
  const std::string hidden = "fraOverrideHidden";
  const std::string cf = "fraOverridesCF";
  const std::string accnts = "fraAccntOverride";
  c.insert(c.end(), {
      Lbl("lbl", "These settings will OVERRIDE whatever is in the file.").Idx(10).In(tab),
      Lbl("lbl", "Customer Type").Idx(11).In(tab),
      Drop("cboOverrideCustomerType").In(tab),

      Fra(hidden, "Hidden (InActive)").In(tab),
      Opt("optOverrideHidden", "None", true).Idx(0).In(hidden),
      Opt("optOverrideHidden", "Yes (Inactive)", false).Idx(1).In(hidden),
      Opt("optOverrideHidden", "No (Active)", false).Idx(2).In(hidden),

      Fra(cf, "Custom Fields").In(tab),
      Lbl("lbl", "Customer").Idx(12).For({"cboOverridesCFCustomer"}).In(cf),
      Lbl("lbl", "Item").Idx(13).For({"cboOverridesCFItems"}).In(cf),
  });
  AddArray(c, Drop("cboOverridesCFCustomer").In(cf), 3);
  AddArray(c, Drop("cboOverridesCFItems").In(cf), 3);
  c.insert(c.end(), {
      Fra(accnts, "Replacement Accounts").In(tab),
      Lbl("lbl", "Override to Account").Idx(14).For({"cboAccntOverride"}).In(accnts),
      Lbl("lbl", "If Accoujnt is").Idx(15).For({"cboAccntOverrideIfItIs"}).In(accnts),
      Lbl("lbl", "For Trns Type").Idx(16).For({"cboAccntOverrideTransType"}).In(accnts),
  });
  // Five arrays of three members make three override rows, row i taking index i of each; only the
  // transaction-type combos get a fixed item list.
  AddArray(c, Cbo("cboAccntOverride").In(accnts), 3);
  AddArray(c, Chk("chkAccntOverrideInSPL", "SPL", false).In(accnts), 3);
  AddArray(c, Chk("chkAccntOverrideActive", "Active", false).In(accnts), 3);
  AddArray(c, Cbo("cboAccntOverrideIfItIs").In(accnts), 3);
  AddArray(c, Cbo("cboAccntOverrideTransType").Items(kOverrideTypes).In(accnts), 3);
}

}  // namespace

// The form has five tabs but only the last two receive controls here; firstTab is 3, the index of
// Replacements.
FormDecl FrmSettingsDecl() {
  FormDecl f;
  f.name = "frmSettings";
  f.events = {"Load", "QueryUnload"};
  f.caption = "Settings";
  f.tabsName = "SSTab1";
  f.tabs = {{"Tab 0"}, {"Tab 1"}, {"Tab 2"}, {"Replacements"}, {"Overrides"}};
  f.firstTab = 3;
  // Order of appending: tab control, tab 3 controls, tab 4 controls, then the buttons and labels
  // that sit off the tabs.
  f.controls.push_back(TabCtl("SSTab1"));
  AddReplacementsTab(f.controls);
  AddOverridesTab(f.controls);
  f.controls.insert(f.controls.end(), {
      Cmd("cmdClose", "Close (Save Settings)"),
      Cmd("cmdQuit", "Quit, Do not save Setting"),
      Cmd("cmdSave", "&Save Settings"),
      Lbl("lblMsg", "").Fore(kRed),
      Lbl("lblCopyRight", ""),  // the legal notice, set at load
  });
  return f;
}

}  // namespace bp::forms
