// frmMain, "Advanced Settings" tab (index 2): which record kinds are imported,
// item and list options, tax and payment substitutes, the inventory
// adjustment account and the item kinds of an item import.
#include "forms/form_table.h"

namespace bp::forms {

namespace {

// A "what to import" box: caption, design value, designed disabled.
struct KindBox {
  const char* name;
  const char* caption;
  bool on;
  bool disabled;
  // When true, the box gets kTestingTip as its tool tip.
  bool testing;
};

// Thirteen list kinds, placed in Frame3(0) in this order and ending with the all-lists box.
// Designed checked: Customers, Items, Vendors and the all box. Designed disabled: Other Names, Rep
// and Terms. Only Class carries the testing tip.
const KindBox kListBoxes[] = {
    {"chkDoAccnts", "Acccounts", false, false, false},
    {"chkDoCusts", "Customers", true, false, false},
    {"chkDoInvItems", "Items (QBOE SERV only)", true, false, false},
    {"chkDoVends", "Vendors", true, false, false},
    {"chkDoEmployees", "Employees", false, false, false},
    {"chkDoOtherNames", "Other Names", false, true, false},
    {"chkDoReps", "Rep", false, true, false},
    {"chkDoShipMethod", "Ship Method", false, false, false},
    {"chkDoTerms", "Terms", false, true, false},
    {"chkDoPaymentMethod", "Payment Method", false, false, false},
    {"chkDoClass", "Class", false, false, true},
    {"chkDoPriceLevels", "Price Levels", false, false, false},
    {"chkDoAllLists", "All Supported Lists ", true, false, false},
};

// Eighteen transaction kinds for Frame2(2), ending with chkDoAllTrans. Designed checked: Invoices,
// Sales Receipts, Customer Payments and the all box. Only Credit Card Credits is disabled, and
// only ItemReceipt carries the testing tip.
const KindBox kTransBoxes[] = {
    {"chkDoInvoices", "Invoices", true, false, false},
    {"chkDoSalesReceipts", "Sales (Cash) Receipts", true, false, false},
    {"chkDoEstimates", "Estimates (not QBOE)", false, false, false},
    {"chkDoSalesOrders", "Sales Orders", false, false, false},
    {"chkDoCreditMemos", "Credit Memos", false, false, false},
    {"chkDoReceivePayments", "Customer Payments", true, false, false},
    {"chkDoDeposits", "Deposits", false, false, false},
    {"chkDoChecks", "Checks", false, false, false},
    {"chkItemReceipt", "ItemReceipt", false, false, true},
    {"chkDoBills", "Bills", false, false, false},
    {"chkDoBILLPMTs", "Bill Payments", false, false, false},
    {"chkDoCreditCardCharges", "Credit Card Charges", false, false, false},
    {"chkDoCreditCardCredits", "Credit Card Credits", false, true, false},
    {"chkDoVendorCredits", "Bill Refund / Credit", false, false, false},
    {"chkDoPOs", "Purchase Orders", false, false, false},
    {"chkDoJournals", "Journals", false, false, false},
    {"chkDoTimeAct", "TimeAct", false, false, false},
    {"chkDoAllTrans", "All Supported Trans (above)", true, false, false},
};

// Appends one check box per row into frame, in table order. The const auto& parameter makes this a
// template, so it takes both arrays, of lengths 13 and 18, without a size argument.
void AddKindBoxes(std::vector<ControlDecl>& out, const auto& boxes, const std::string& frame) {
  for (const KindBox& b : boxes) {
    ControlDecl c = Chk(b.name, b.caption, b.on).In(frame);
    if (b.disabled) c.Disabled();
    if (b.testing) c.Tip(kTestingTip);
    out.push_back(std::move(c));
  }
}

}  // namespace

// Fills fraBase(2): the nested import-kind frames, then Other Options, then the Item Import ONLY
// choice.
void AddMainAdvancedTab(std::vector<ControlDecl>& out) {
  const std::string tab = "fraBase(2)";
  // Frame2 is a control array: member 0 is the outer frame and member 2 the transactions frame
  // inside it, with Frame3(0), the lists frame, beside it. Frame3 members 1 and 2 are declared on
  // the Import and Control pages, so any new member of either array needs an unused index.
  out.push_back(Fra("Frame2", "What Types to Import (Select What is Needed others will be ignored)")
                    .Idx(0).In(tab));
  out.push_back(Fra("Frame3", "Lists to Import").Idx(0).In("Frame2(0)"));
  out.push_back(Fra("Frame2", "Transactions to Import").Idx(2).In("Frame2(0)"));
  // The boxes come after the three frames they name as containers.
  AddKindBoxes(out, kListBoxes, "Frame3(0)");
  AddKindBoxes(out, kTransBoxes, "Frame2(2)");

  const std::string other = "Frame5";
  const std::string items = "Frame14";
  // The lbl members here, Idx 9 to 11, caption the default item, tax substitute and payment method
  // choices. lbl is one array across all frmMain pages (0 to 4 on Import, 5 to 8 on Setting, 9 to
  // 11 here, 12 to 15 and 23 on later pages), so indexes must not repeat. cboDefaultItem offers an
  // empty entry, Blank and Misc. txtInventoryAdjAccnt is hidden, and its Key differs from its
  // name.
  out.insert(out.end(), {
      Fra(other, "Other Options").In(tab),
      Chk("chkUseSubItems", "Use Sub Items", true).In(other),
      Chk("chkItemsFirst", "Check Items First", true).In(other),
      Chk("chkAddItem", "Add Items as Service Item", true).On("Click").In(other),
      Chk("chkAddParents", "Add Parents (Lists) ", true).In(other),
      Chk("chkRemoveExtraWhiteSpaces", "Remove Extra White Spaces (before import)", false).In(other),
      Chk("chkRemoveExtraWhiteSpacesIfErr", "Remove Extra White Spaces If Err", false).In(other),
      Chk("chkDontRepConvert", "Don't change Sales Rep Field - it is initials ", false).In(other),
      Chk("chkDynaAddShipMethod", "Dyanmically Add Ship Methods (ShipVia)", true).In(other),
      Chk("chkDynaAddPaymentMethod", "Dyanmically Add Payment Methods", true).In(other),
      Chk("chkVerifyAll", "Verify All Predefined Lists", false).Disabled().In(other),
      Chk("chkDynaAddAccnts", "Dyanmically Add Account", true).Disabled().In(other),
      Chk("chkMakeInactiveIfCantDelete", "Make Inactive if can't delete", false).In(other),
      Chk("chkExceedsMaxLenIsErr", "Exceeds Max Len Is Err", true).In(other),
      Chk("chkCorrectDates", "Correct Dates", true).In(other),
      Lbl("lbl", "Use This Item if item is blank").Idx(9).In(other),
      Drop("cboDefaultItem").Items({"", "Blank", "Misc"}).In(other),
      Chk("chkUpdateQty", "Update Qnty On Hand (Requires Single User Mode)", true).On("Click").In(other),
      Chk("chkQBIIFSimulation", "QB IIF Simulation", true).On("Click").In(other),
      Lbl("lbl", "Substitute Tax Item").Idx(10).In(other),
      Drop("cboItemTaxSub").In(other),
      Lbl("lbl", "Force Payment Method").Idx(11).In(other),
      Cbo("cboPaymentMethod").In(other),
      Txt("txtInventoryAdjAccnt", "ZalvoInventoryAdj").Key("Inventory Adustiment Account").Hidden().In(other),

      Fra(items, "Item Import ONLY").In(tab),
      Opt("optItemsAll", "All", true).In(items),
      Opt("optItemsInventoryOnly", "Inventory Only", false).In(items),
      Opt("optItemsNonInventoryOnly", "Non Inventory Only", false).In(items),
      Opt("optItemsServiceOnly", "Service Only", false).In(items),
  });
}

}  // namespace bp::forms
