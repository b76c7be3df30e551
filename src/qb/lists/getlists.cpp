// GetLists: the reference lists of the open company loaded into memory, and
// the option combos of the main and settings windows filled from them.
#include <algorithm>
#include <functional>

#include "qb/lists/accounts.h"
#include "qb/lists/common.h"
#include "qb/lists/items.h"
#include "qb/lists/reflists.h"
#include "qb/session/session.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/programend.h"
#include "runtime/state.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp {

namespace {

// Placed between an account's name and its type text in the settings account combos.
constexpr const char* kAccountTypeSep = "      -";
// Each name may stand for an array of combos, and every combo in it gets the same entries.
constexpr const char* kSettingsAccountCombos[] = {"cboAccntIfBlank", "cboAccntOverride", "cboAccntOverrideIfItIs"};

// With emptyEntry the combo starts with a blank first item, so that no value can be chosen.
void ResetCombo(ComboBox& combo, bool emptyEntry) {
  combo.Clear();
  if (emptyEntry) combo.AddItem("");
}

// One item of the all-items answer into the list (fixed assets are not kept).
void StoreLoadedItem(const qbfc::ObjectPtr& entry) {
  // An unknown kind (negative code) and a fixed asset are both dropped without taking a slot.
  const int code = ItemTypeCodeOf(entry);
  if (code < 0 || code == itemkind::FixedAsset) return;
  qbfc::ObjectPtr ret = GetItemRetFromOrir(entry);
  const std::string name = TextAt(ret, {"Name"});
  // Sales-tax items, their groups and item groups have no full name.
  const bool nameOnly = code == itemkind::SalesTax || code == itemkind::SalesTaxGroup || code == itemkind::Group;
  const std::string full = nameOnly ? name : TextAt(ret, {"FullName"});
  // With neededIndex -4 the bound check uses gItems.Count, so the arrays grow by 1000 once the
  // count reaches their upper bound and the write at Count below stays in range.
  CheckItemXBounds(false, 2000, 1000, -4, false);
  const auto at = static_cast<std::size_t>(gItems.Count);
  gItems.Name[at] = name;
  gItems.FullName[at] = full;
  gItems.ListID[at] = TextAt(ret, {"ListID"});
  gItems.TypeCode[at] = code;
  ++gItems.Count;
}

// When the item query is bypassed, only the sales-tax items are loaded (through the hook if one is
// set), with status 0 so no active filter is applied; gItemColl then stays as GetLists cleared it.
void LoadItems() {
  if (frmSettingsBase().Check("chkBypassItemQuery").Checked()) {
    if (gListHooks.ItemSalesTaxQuerySub)
      gListHooks.ItemSalesTaxQuerySub(gItemKindColl.SalesTax, 0);
    else
      LoadSalesTaxItems(gItemKindColl.SalesTax, 0);
    return;
  }
  gTrace = " IQS  ";
  ItemQuerySub("");
  gTrace = "after IQS";
  // While the walk starts (the count, the columns grown, the first entry) a
  // type mismatch (13) passes over the entry it met, so that the remaining
  // items and lists still load; another error reaches GetLists' handler.
  auto starting = [](const std::function<void()>& step) {
    try {
      step();
    } catch (const VbError& e) {
      gMsg = "Get Lists Ignore 13 err=" + std::to_string(e.Number()) + " " + e.Description();
      FnDebug(gMsg);
      if (e.Number() != 13) throw;
    }
  };
  // Sizes the item arrays for the whole collection before the walk, inside the type-mismatch
  // guard.
  starting([] { CheckItemXBounds(false, 2000, 1000, static_cast<int>(gItemColl.size()), false); });
  int counter = 1;
  for (const qbfc::ObjectPtr& entry : gItemColl) {
    gTrace = " for each ixx=" + std::to_string(counter);
    gCurORItemRet = entry;
    // Only the first entry runs under the guard; a type mismatch at a later entry goes to
    // GetLists' handler like any other error.
    if (counter == 1)
      starting([&] { StoreLoadedItem(entry); });
    else
      StoreLoadedItem(entry);
    gTrace = " NEXT " + std::to_string(counter);
    ++counter;
  }
}

// The zero-rate combo gets no blank entry, while the tax-sub combo does. The names table starts
// with 101 slots, grows by 4 whenever only one spare is left, and is trimmed at the end to Count +
// 1, so one empty slot always follows the last name.
void LoadSalesTaxNames() {
  gTrace = "B4 Sales Tax";
  ComboBox& zero = frmMain().Combo("cboZeroTaxItem");
  ComboBox& sub = frmMain().Combo("cboItemTaxSub");
  ResetCombo(zero, false);
  ResetCombo(sub, true);
  gSalesTaxItems.Names.assign(101, "");
  gSalesTaxItems.Count = 0;
  for (const qbfc::ObjectPtr& rec : gItemKindColl.SalesTax) {
    gItemKindRet.SalesTax = rec;
    gTrace = "Sales Tax Col ";
    const std::string name = TextAt(rec, {"Name"});
    const std::string rate = TextAt(rec, {"TaxRate"});
    gTrace = "Sales Tax name " + name;
    if (gSalesTaxItems.Count >= static_cast<int>(gSalesTaxItems.Names.size()) - 1)
      gSalesTaxItems.Names.resize(gSalesTaxItems.Names.size() + 4);
    gSalesTaxItems.Names[static_cast<std::size_t>(gSalesTaxItems.Count++)] = name;
    // A missing rate reads as an empty text, and Val gives 0 for it, so such an item is listed as
    // zero-rate too.
    if (Val(rate) == 0) zero.AddItem(name);
    sub.AddItem(name);
  }
  gSalesTaxItems.Names.resize(static_cast<std::size_t>(gSalesTaxItems.Count) + 1);
  // Selects the first zero-rate item when there is one; an empty combo is left with no selection.
  if (zero.ListCount() > 0) zero.SetListIndex(0);
}

// The names (or another text) of every record of a collection, in order.
int FillNames(const RecColl& coll, std::vector<std::string>& names, const char* member, qbfc::ObjectPtr& ret) {
  names.assign(6, "");
  int count = 0;
  for (const qbfc::ObjectPtr& rec : coll) {
    ret = rec;
    if (count >= static_cast<int>(names.size()) - 1) names.resize(names.size() + 5);
    names[static_cast<std::size_t>(count++)] = TextAt(rec, {member});
  }
  return count;
}

// Clears every settings account combo and the tax-vendor combo, queries the accounts, then builds
// parallel arrays of n + 1 entries indexed by account position, plus separate AP, AR and bank
// full-name tables.
void LoadAccounts() {
  gTrace = "B4 Accnt";
  SetSplash("Getting Accounts from " + gQBName);
  for (const char* name : kSettingsAccountCombos)
    for (ComboBox* c : frmSettings().ComboArr(name)) ResetCombo(*c, true);
  ResetCombo(frmSettings().Combo("cboTaxVendorBlank"), true);
  FnDebug("Get Lists, Doing accounts ");
  AccountQuerySub("", "", kAccountIncludeList, true);

  AccountList& a = gAccounts;
  const std::size_t n = a.Coll.size();
  a.Names.assign(n + 1, "");
  a.FullNames.assign(n + 1, "");
  a.Numbers.assign(n + 1, "");
  a.Types.assign(n + 1, 0);
  a.ARNames.assign(6, ""), a.APNames.assign(6, ""), a.BankNames.assign(6, "");
  a.Count = a.ARCount = a.APCount = a.BankCount = 0;
  ComboBox& ar = frmMain().Combo("cboRPAccntAR");
  ResetCombo(ar, true);
  // Uses the same growth rule as FillNames: 5 more slots whenever one spare is left.
  auto append = [](std::vector<std::string>& v, int& count, const std::string& s) {
    if (count >= static_cast<int>(v.size()) - 1) v.resize(v.size() + 5);
    v[static_cast<std::size_t>(count++)] = s;
  };
  for (const qbfc::ObjectPtr& rec : a.Coll) {
    const auto at = static_cast<std::size_t>(a.Count);
    a.Names[at] = TextAt(rec, {"Name"});
    a.FullNames[at] = TextAt(rec, {"FullName"});
    a.Numbers[at] = TextAt(rec, {"AccountNumber"});
    int type = -1;
    std::string typeText;
    // A record with no AccountType keeps type -1 and an empty type text, so it joins none of the
    // AP, AR or bank lists.
    if (qbfc::ObjectPtr t = MemberAt(rec, {"AccountType"})) {
      type = static_cast<int>(t->GetValue().Number());
      typeText = t->GetAsString();
    }
    for (const char* name : kSettingsAccountCombos)
      for (ComboBox* c : frmSettings().ComboArr(name)) c->AddItem(a.Names[at] + kAccountTypeSep + typeText);
    a.Types[at] = type;
    ++a.Count;
    // The numeric account type picks the list: 0 goes to AP, 1 goes to AR (and also to the main
    // window's AR combo), and 2 goes to bank.
    switch (type) {
      case 0: append(a.APNames, a.APCount, a.FullNames[at]); break;
      case 1:
        append(a.ARNames, a.ARCount, a.FullNames[at]);
        ar.AddItem(a.FullNames[at]);
        break;
      case 2: append(a.BankNames, a.BankCount, a.FullNames[at]); break;
      default: break;
    }
  }
}

void LoadCustomerTypes() {
  SetSplash("Getting Customer Types from " + gQBName);
  gTrace = "Get Cust Tpes";
  gCustomerTypes.Coll.clear();
  FnDebug("Get Lists, Doing Customer Types ");
  CustomerTypeQuerySub("", "", "2", &gCustomerTypes.Coll);
  // Cleared first, so that a reload does not list the types twice.
  ComboBox& combo = frmSettings().Combo("cboOverrideCustomerType");
  ResetCombo(combo, true);
  for (const qbfc::ObjectPtr& rec : gCustomerTypes.Coll) {
    gCustTypes.Ret = rec;
    combo.AddItem(TextAt(rec, {"FullName"}));
  }
}

// The sections after the session is open, in load order.
const std::vector<std::function<void()>>& Sections() {
  // Each section runs in this order under GetLists' handler, so an error in one can end the whole
  // load. The sales-tax section runs after LoadItems, whose bypass path fills the sales-tax
  // collection it reads.
  static const std::vector<std::function<void()>> kSections{
      LoadItems,
      LoadSalesTaxNames,
      [] {
        FnDebug("Get Lists Currency ");
        CurrencyQuerySub(&gCurrencies.Coll);
        PopulateCBOCurrency();
      },
      [] {
        SetSplash("Getting Reps from " + gQBName);
        gTrace = "B4 Sales Rep";
        FnDebug("Get Lists, Doing Reps ");
        SalesRepQuerySub();
        gSalesReps.Count = FillNames(gSalesReps.Coll, gSalesReps.Initials, "Initial", gSalesReps.Ret);
      },
      [] {
        gTrace = "B4 Terms";
        SetSplash("Getting Terms from " + gQBName);
        FnDebug("Get Lists, Doing Terms ");
        TermsQuerySub();
        // Standard and date-driven terms both carry their Name.
        gTerms.Count = FillNames(gTerms.Coll, gTerms.Names, "Name", gTerms.Ret);
      },
      [] {
        gTrace = "B4 Ship";
        SetSplash("Getting Shipmethods from " + gQBName);
        FnDebug("Get Lists, Doing Shippments ");
        ShipMethodQuerySub();
        gShipMethods.Count = FillNames(gShipMethods.Coll, gShipMethods.Names, "Name", gShipMethods.Ret);
      },
      [] {
        SetSplash("Getting PaymentMethods from " + gQBName);
        gTrace = "B4 PayMeth";
        FnDebug("Get Lists, Doing Payment Methods ");
        PaymentMethodQuerySub();
        ComboBox& combo = frmMain().Combo("cboPaymentMethod");
        ResetCombo(combo, true);
        gPayMethods.Count = FillNames(gPayMethods.Coll, gPayMethods.Names, "Name", gPayMethods.Ret);
        // Only the first Count names are added; the trailing empty slot from FillNames is skipped.
        for (int i = 0; i < gPayMethods.Count; ++i) combo.AddItem(gPayMethods.Names[static_cast<std::size_t>(i)]);
      },
      LoadAccounts,
      LoadCustomerTypes,
  };
  return kSections;
}

}  // namespace

// Only resets the currency combo to a single blank entry; no currency names are added here.
void PopulateCBOCurrency() { ResetCombo(frmSettings().Combo("cboCurrency"), true); }

// The collection is cleared first, so it is empty whenever no detail list comes back. An
// activeStatus of 0 sends the query without an active-status filter. Any error is reported and
// gives false.
bool LoadSalesTaxItems(RecColl& coll, int activeStatus) {
  coll.clear();
  try {
    qbfc::RequestSetPtr set = NewSetLike(gRqItems);
    qbfc::ObjectPtr q = set->AppendItemSalesTaxQueryRq();
    if (activeStatus != 0)
      SetCodeValue(q->Member("ORListQuery")->Member("ListFilter")->Member("ActiveStatus"), std::to_string(activeStatus));
    qbfc::ResponseSetPtr rs = SendThroughManager(set);
    TakeFirstStatus(rs);
    qbfc::ObjectPtr list = gRs ? gRs->Detail() : nullptr;
    if (!list) return false;
    for (int i = 0; i < list->Count(); ++i) coll.push_back(list->GetAt(i));
    return true;
  } catch (const VbError& e) {
    ReportErr("Item Sales Tax Query Sub", e, ErrReport{.Severity = "ERROR"});
    return false;
  }
}

// Names are compared without regard to case. A known name replaces the collection entry at the
// same position, when that position exists. A new name is inserted at position Count (or at the
// end of a shorter collection), and the names table is kept at least Count + 1 long. With Count 3
// and 5 records, the record goes in at position 3 and Count becomes 4.
void KeepSalesTaxItem(const qbfc::ObjectPtr& ret) {
  if (!ret) return;
  SalesTaxItemList& t = gSalesTaxItems;
  RecColl& coll = gSalesTaxItemColl;
  const std::string name = TextAt(ret, {"Name"});
  const std::string upper = UpperOf(name);
  for (int i = 0; i < t.Count && i < static_cast<int>(t.Names.size()); ++i) {
    if (UpperOf(t.Names[static_cast<std::size_t>(i)]) != upper) continue;
    if (static_cast<std::size_t>(i) < coll.size()) coll[static_cast<std::size_t>(i)] = ret;
    return;
  }
  // Entry i describes the record at position i of the collection: records
  // the table does not name (none as loaded) stay after the new one.
  const auto at = static_cast<std::size_t>(t.Count);
  coll.insert(coll.begin() + static_cast<std::ptrdiff_t>(std::min(at, coll.size())), ret);
  if (t.Names.size() < at + 2) t.Names.resize(at + 2);
  t.Names[at] = name;
  ++t.Count;
}

// Item arrays are reset to 2000 slots with count 0 before the load. This returns false during a
// companies batch, when the session cannot be opened, or when a section fails with an error other
// than 438. An error 438 is logged and only skips to the next section.
bool GetLists() {
  FnDebug("Get Lists Entered ");
  // During a companies batch each company's lists are loaded when it opens;
  // a reload between its files would leave them empty, so none is touched.
  if (gCompaniesRun) return false;
  CheckItemXBounds(true, 2000, 1000, -4, false);
  gSalesTaxItems.Names.assign(1, "");
  gSalesTaxItems.Count = 0;
  SetSplash("Getting Lists");
  gRoutineLabel = "Get Lists";
  gItemKindColl.SalesTax.clear();
  SetSplash("Getting Items from " + gQBName);
  if (!QBOpen()) return false;
  FnDebug("Get Lists Item Bypass=" + std::to_string(frmSettingsBase().Check("chkBypassItemQuery").Value()));
  gTrace = " CCC ";
  gItemColl.clear();
  gItemKindColl.ClearAll();
  for (const auto& section : Sections()) {
    try {
      section();
    } catch (const VbError& e) {
      gErrNumber = e.Number();
      gErrDesc = e.Description();
      gMsg = "Get Lists err=" + std::to_string(e.Number()) + " " + e.Description() + " " + gTrace;
      FnDebug(gMsg);
      if (e.Number() == 438) continue;
      DoErrorsNoReturn(gMsg, "ERROR\t\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
      return false;
    }
  }
  FnDebug("Get Lists, exit ");
  return true;
}

// Binds the main window's method slots to these functions, so calls made through the form reach
// them.
void ConnectListsMethods() {
  FrmMainMethods& m = frmMainMethods();
  m.GetLists.Bind([] { return GetLists(); });
  m.VerifyAllListsInLists.Bind([](const std::string& type) { return VerifyAllListsInLists(type); });
  m.PopulateCBOCurrency.Bind([] { PopulateCBOCurrency(); });
}

}  // namespace bp
