// The secondary settings windows against their designs: captions, tabs, the
// stored options with their keys and design values, control arrays, option
// groups and keys that would collide in the settings file.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "forms/forms.h"
#include "forms/window_test_util.h"

namespace bp {
namespace {

// Checks the settings windows against their designs, each test fetching windows through accessor
// functions such as frmSettings() after SetUp has called ResetForms. Most tests feed literal
// tables to ExpectOptions and ExpectTabs, which look each control up by name and member index and
// compare kind, caption, Tag (the settings key), saved value and tab captions. Array tests iterate
// AnyArr members, and the later tests walk SettingsForms() to check option groups and key
// collisions across every window. The last tests run test::HideTestingControls first and then ask
// which stored options stay visible. The short kind aliases keep the table rows on one line each.
constexpr auto kChk = ControlKind::CheckBox;
constexpr auto kOpt = ControlKind::OptionButton;
constexpr auto kTxt = ControlKind::TextBox;
constexpr auto kCbo = ControlKind::ComboBox;
constexpr auto kLbl = ControlKind::Label;
constexpr auto kDtp = ControlKind::DatePicker;

// One stored option: control, member (-1 single), kind, caption (nullptr: not
// checked), settings key ("" none) and design value in the form the settings
// file holds it ("1"/"0", "True"/"False", text; nullptr: set at load).
struct Option {
  const char* name;
  int index;
  ControlKind kind;
  const char* caption;
  const char* key;
  const char* value;
};

// Checks rows in order, and each failure is labelled through SCOPED_TRACE. Kind and Tag are
// compared on every row, so a key of "" demands an untagged control. Caption and saved value are
// compared only when they are non-null, which is why a "" caption, as on lblMsg, is still checked.
void ExpectOptions(Form& frm, std::initializer_list<Option> rows) {
  for (const Option& r : rows) {
    // The label is the form name, a dot, the control name and, for an array member, its index,
    // e.g. "<form>.optItemQuery(1)"; single controls with index -1 get no parentheses.
    SCOPED_TRACE(frm.Name() + "." + r.name + (r.index >= 0 ? "(" + std::to_string(r.index) + ")" : ""));
    // ASSERT returns from ExpectOptions only, so a missing name skips the remaining rows of this
    // call while the calling test goes on.
    ASSERT_TRUE(frm.HasControl(r.name));
    Control& c = frm.ControlAt(r.name, r.index);
    EXPECT_EQ(c.Kind(), r.kind);
    if (r.caption) {
      EXPECT_EQ(c.Caption(), r.caption);
    }
    EXPECT_EQ(c.Tag(), r.key);
    if (r.value) {
      EXPECT_EQ(c.SavedValue(), r.value);
    }
  }
}

// Reads the tab control named SSTab1, compares its tab count and every caption, then the tab
// selected at design. For example, Settings passes 3, so "Replacements" must be the tab shown
// first.
void ExpectTabs(Form& frm, std::vector<std::string> captions, int first) {
  TabControl& t = frm.Tab("SSTab1");
  // Asserting the count first keeps captions[i] in range when the control has more tabs than the
  // list.
  ASSERT_EQ(t.Tabs(), static_cast<int>(captions.size())) << frm.Name();
  for (int i = 0; i < t.Tabs(); ++i) EXPECT_EQ(t.TabCaption(i), captions[i]) << frm.Name();
  EXPECT_EQ(t.Tab(), first) << frm.Name();
}

class SettingsWindows : public ::testing::Test {
 protected:
  // Runs before every test, so no test depends on what an earlier one changed in a window.
  void SetUp() override { ResetForms(); }
};

TEST_F(SettingsWindows, BaseSettings) {
  Form& f = frmSettingsBase();
  EXPECT_EQ(f.Caption(), "Base Settings (Performance, etc.)");
  ExpectTabs(f, {"Performance", "Other", "Tab 2"}, 0);
  // The key column need not match the control name: chkBypassItemQuery is stored under
  // "chkBypassItemsQuery". The three optItemQuery members share one key; the uniqueness test tells
  // them apart by appending the index.
  ExpectOptions(f, {
      {"chkBypassCustomerQuery", -1, kChk, "Bypass Initial Customer Query", "chkBypassCustomerQuery", "1"},
      {"chkBypassItemQuery", -1, kChk, "Bypass Initial Items Query", "chkBypassItemsQuery", "1"},
      {"chkBypassVendorQuery", -1, kChk, "Bypass Initial Vendor Query", "chkBypassVendorQuery", "1"},
      {"txtIterationMax", -1, kTxt, nullptr, "txtIterationMax", "200"},
      {"optItemQuery", 0, kOpt, "Item Query Always", "optItemQuery", "True"},
      {"optItemQuery", 1, kOpt, "Item Query Never", "optItemQuery", "False"},
      {"optItemQuery", 2, kOpt, "Item Query If Bypass", "optItemQuery", "False"},
      {"chkCacheEnabled", -1, kChk, "Caching Enabled (Lists)", "chkCacheEnabled", "0"},
      {"txtCacheFN", -1, kTxt, nullptr, "txtCacheFN", "MorvilCache.Dat"},
      {"chkCacheCustomers", -1, kChk, "Cache Customers", "chkCacheCustomers", "1"},
      {"chkCacheItems", -1, kChk, "Cache Items", "chkCacheItems", "1"},
      {"chkCacheVendors", -1, kChk, "Cache Vendors", "chkCacheVendors", "1"},
      {"chkCacheDeltaQuery", -1, kChk, "Enable Delta Query", "chkCacheDeltaQuery", "1"},
      {"chkSkipIncludeRet", -1, kChk, "chkSkipIncludeRet", "chkSkipIncludeRet", "0"},
      {"chkCacheTransReportEnabled", -1, kChk, "Enabled", "chkCacheTransReportEnabled", "0"},
      {"chkCacheTransReportAutoLoad", -1, kChk, "Auto Load at StartUp", "chkCacheTransReportAutoLoad", "0"},
      {"txtCacheTransDaysBack", -1, kTxt, nullptr, "txtCacheTransDaysBack", "120"},
      {"txtIterationMaxTrans", -1, kTxt, nullptr, "txtIterationMaxTrans", "250"},
      {"txtDeleteDaysDebugErr", -1, kTxt, nullptr, "txtDeleteDaysDebugErr", "8"},
      {"txtDeleteDaysErrLog", -1, kTxt, nullptr, "txtDeleteDaysErrLog", "8"},
      {"chkDoRounding", -1, kChk, "Do Rounding", "chkDoRounding", "0"},
      {"txtFormatPrice", -1, kTxt, nullptr, "txtFormatPrice", "#.00###"},
      {"txtFormatCost", -1, kTxt, nullptr, "txtFormatCost", "#.00###"},
      {"txtFormatAmt", -1, kTxt, nullptr, "txtFormatAmt", "#.00"},
      {"txtQBOETimeTrackHasBeenBilled", -1, kTxt, nullptr, "txtQBOETimeTrackHasBeenBilled", "1"},
      {"dtpCacheTransDaysBack", -1, kDtp, nullptr, "", nullptr},
      {"cmdClose", -1, ControlKind::CommandButton, "Close (Save Settings)", "", "False"},
      {"cmdReturn", -1, ControlKind::CommandButton, "Return (Don't save Settings)", "", "False"},
      {"cmdSaveSettings", -1, ControlKind::CommandButton, "Save Settings", "", "False"},
  });
  // txtIterationMaxTrans has a key and a design value of 250, yet it starts hidden.
  EXPECT_FALSE(f.Text("txtIterationMaxTrans").Visible());
  // Frame2 is a control array, and only its member 4 is checked here.
  EXPECT_FALSE(f.FraArr("Frame2")[4].Visible());  // the item-query frame
  // Containment is compared by address, so every optItemQuery member must sit in that exact frame
  // member.
  for (OptionButton* o : f.OptionArr("optItemQuery")) EXPECT_EQ(o->Container(), &f.FraArr("Frame2")[4]);
}

TEST_F(SettingsWindows, Settings) {
  Form& f = frmSettings();
  EXPECT_EQ(f.Caption(), "Settings");
  // The first tab is index 3, "Replacements", not Tab 0.
  ExpectTabs(f, {"Tab 0", "Tab 1", "Tab 2", "Replacements", "Overrides"}, 3);
  // An expected value of "" is compared literally: these text and combo boxes must hold empty text
  // at design, unlike a nullptr value, which skips the check.
  ExpectOptions(f, {
      {"txtCustomerIfNeeded", -1, kTxt, nullptr, "txtCustomerIfNeeded", ""},
      {"txtVendorIfNeeded", -1, kTxt, nullptr, "txtVendorIfNeeded", ""},
      {"txtBankForced", -1, kTxt, nullptr, "txtBankForced", ""},
      {"cboItemTypeBlank", -1, kCbo, nullptr, "cboItemTypeBlank", ""},
      {"cboItemBlank", -1, kCbo, nullptr, "cboItemBlank", ""},
      {"cboTaxVendorBlank", -1, kCbo, nullptr, "cboTaxVendorBlank", ""},
      {"cboCurrency", -1, kCbo, nullptr, "cboCurrency", ""},
      {"chkReplaceTransTypes", -1, kChk, "Replace Trans Types", "chkReplaceTransTypes", "0"},
      {"chkReplaceTransTypesMakeSPLTrns", -1, kChk, "Make SPL Same as TRNS", "chkReplaceTransTypesMakeSPLTrns", "0"},
      {"cboOverrideCustomerType", -1, kCbo, nullptr, "cboOverrideCustomerType", ""},
      {"optOverrideHidden", 0, kOpt, "None", "optOverrideHidden", "True"},
      {"optOverrideHidden", 1, kOpt, "Yes (Inactive)", "optOverrideHidden", "False"},
      {"optOverrideHidden", 2, kOpt, "No (Active)", "optOverrideHidden", "False"},
  });
  // Drop-down lists accept only their entries; the others take typing.
  const std::pair<const char*, bool> kListOnly[] = {
      {"cboItemTypeBlank", true},         {"cboItemBlank", false},        {"cboTaxVendorBlank", false},
      {"cboAccntIfBlank", true},          {"cboCurrency", false},         {"cboTrnsTypeWas", false},
      {"cboTrnsTypeTo", false},           {"cboOverrideCustomerType", true}, {"cboOverridesCFCustomer", true},
      {"cboOverridesCFItems", true},      {"cboAccntOverride", false},    {"cboAccntOverrideIfItIs", false},
      {"cboAccntOverrideTransType", false},
  };
  // For an array, only member 0's style is checked. For example, cboAccntIfBlank has 3 members
  // (see kArrays), and only cboAccntIfBlank(0) must be a drop-down list. The static_cast relies on
  // every name in the table being a combo box.
  for (const auto& [name, listOnly] : kListOnly) {
    auto& c = static_cast<ComboBox&>(f.IsArray(name) ? f.ControlAt(name, 0) : f.ControlNamed(name));
    // true expects vbComboDropdownList, which accepts only listed entries; false expects
    // vbComboDropdown, which also accepts typed text.
    EXPECT_EQ(c.Style(), listOnly ? vbComboDropdownList : vbComboDropdown) << name;
  }
  const std::pair<const char*, int> kArrays[] = {
      {"cboAccntIfBlank", 3}, {"cboTrnsTypeWas", 4},         {"cboTrnsTypeTo", 4},          {"optOverrideHidden", 3},
      {"cboOverridesCFCustomer", 3}, {"cboOverridesCFItems", 3}, {"cboAccntOverride", 3},     {"chkAccntOverrideInSPL", 3},
      {"chkAccntOverrideActive", 3}, {"cboAccntOverrideIfItIs", 3}, {"cboAccntOverrideTransType", 3},
  };
  // Every member of an array carries the array name as its Tag, so members share one key. They
  // stay distinct only because the uniqueness test adds "(index)".
  for (const auto& [name, count] : kArrays) {
    auto members = f.AnyArr(name);
    EXPECT_EQ(members.Count(), count) << name;
    for (Control* c : members) EXPECT_EQ(c->Tag(), name);
  }
  // Both lists begin with an empty entry, so item 0 is a blank choice. They differ only in the
  // last entry: DEPOSIT in the "was" list and BILL REFUND in the "to" list.
  const std::vector<std::string> from = {"", "INVOICE", "CASH SALE", "SALESORD", "ESTIMATE", "GENERAL JOURNAL",
                                         "BILL", "DEPOSIT"};
  const std::vector<std::string> to = {"", "INVOICE", "CASH SALE", "SALESORD", "ESTIMATE", "GENERAL JOURNAL",
                                       "BILL", "BILL REFUND"};
  // The bound 4 matches the member count asserted for cboTrnsTypeWas and cboTrnsTypeTo in kArrays.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(f.ComboArr("cboTrnsTypeWas")[i].Items(), from);
    EXPECT_EQ(f.ComboArr("cboTrnsTypeTo")[i].Items(), to);
  }
  // The bound 3 matches the counts of cboAccntOverrideTransType, chkAccntOverrideInSPL and
  // chkAccntOverrideActive in kArrays.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(f.ComboArr("cboAccntOverrideTransType")[i].Items(),
              (std::vector<std::string>{"Invoice", "Cash Sale", "Sales Order", "Estimate", "Payment"}));
    EXPECT_EQ(f.CheckArr("chkAccntOverrideInSPL")[i].Caption(), "SPL");
    EXPECT_EQ(f.CheckArr("chkAccntOverrideActive")[i].Caption(), "Active");
  }
}

TEST_F(SettingsWindows, InvoiceCacheWindow) {
  Form& f = frmQBCacheTrans();
  EXPECT_EQ(f.Caption(), "Morvil Cache Trans");
  ExpectTabs(f, {"Invoices", "Bills", "Tab 2"}, 0);
  // The stored fields here are array members checked at index 0, while the buttons and label are
  // single controls at -1. The folder value's doubled backslashes are C++ escapes for single ones.
  // The date pickers are tagged, but their values are set at load, so they are not compared.
  ExpectOptions(f, {
      {"txtCacheTransFn", 0, kTxt, nullptr, "txtCacheTransFn", "CacheInvoices.dat"},
      {"txtCacheTransFolder", 0, kTxt, nullptr, "txtCacheTransFolder", "c:\\Program Files\\Morvil\\Brindlepost\\Cache"},
      {"dtpInvoiceCacheFrom", 0, kDtp, nullptr, "dtpInvoiceCacheFrom", nullptr},
      {"dtpInvoiceCacheTo", 0, kDtp, nullptr, "dtpInvoiceCacheTo", nullptr},
      {"txtCacheTransDaysBack", 0, kTxt, nullptr, "txtCacheTransDaysBack", "90"},
      {"optCacheTransDisabled", 0, kOpt, "Disabled", "optCacheTransDisabled", "True"},
      {"optCacheTransThisRun", 0, kOpt, "This Run Only", "optCacheTransThisRun", "False"},
      {"optCacheTransExistingFile", 0, kOpt, "External File", "optCacheTransExistingFile", "False"},
      {"txtCacheTransIterationMax", 0, kTxt, nullptr, "txtCacheTransIterationMax", "250"},
      {"cmdCacheTransBuild", -1, ControlKind::CommandButton, "Build File", "", "False"},
      {"cmdCacheTransLoadFile", -1, ControlKind::CommandButton, "Load File", "", "False"},
      {"cmdClose", -1, ControlKind::CommandButton, "Close (Save Settings)", "", "False"},
      {"cmdSave", -1, ControlKind::CommandButton, "&Save Settings", "", "False"},
      {"cmdQuit", -1, ControlKind::CommandButton, "Return, Do not save Setting", "", "False"},
      {"lblMsg", -1, kLbl, "", "", ""},
  });
  // Compares the caption of the container that holds the Disabled option, reached through
  // CacheTransOption rather than through f.
  EXPECT_EQ(CacheTransOption("optCacheTransDisabled").Container()->Caption(), "Enabled As");
  EXPECT_FALSE(f.Button("cmdQuit").CausesValidation());
  // std::pair{"txtCacheTransFn", 0} fixes the element type as pair<const char*, int> for the
  // braced list. Tab 0 is the "Invoices" tab.
  for (const auto& [name, index] : {std::pair{"txtCacheTransFn", 0}, {"txtCacheTransFolder", 0},
                                     {"optCacheTransDisabled", 0}, {"cmdCacheTransBuild", -1}})
    EXPECT_EQ(f.ControlAt(name, index).ContainerTab(), 0) << name;
}

// optCustLookUP and optVendLookUP are both single option buttons designed True, and so is
// optTrnsNumeric. GroupsHaveOneChoiceAndKeysAreUnique therefore passes only if each of the three
// sits in a different container.
TEST_F(SettingsWindows, InternalOptions) {
  Form& f = frmInternal();
  EXPECT_EQ(f.Caption(), "Internal");
  ExpectTabs(f, {"Tab 0", "Tab 1", "Tab 2"}, 0);
  // "Stored no" options carry no key, so each run starts from the design.
  ExpectOptions(f, {
      {"txtDebugLevel", -1, kTxt, nullptr, "", "5"},
      {"chkInuitAsked", -1, kChk, "IntuitAsked", "chkInuitAsked", "0"},
      {"chkSysFileObjDontNew", -1, kChk, "Don't use Text Stream", "chkSysFileObjDontNew", "0"},
      {"chkDynamicDLM", -1, kChk, "DynamicDLM", "chkDynamicDLM", "1"},
      {"chkDontUseParseCSV", -1, kChk, "Dont Use Parse CSV", "chkDontUseParseCSV", "1"},
      {"chkDynamicNdxARs", -1, kChk, "Dynamic NdxARs", "chkDynamicNdxARs", "1"},
      {"chkDontUseIncludedElements", -1, kChk, "Don't use included Elements", "chkDontUseIncludedElements", "0"},
      {"chkDontAskAgainAccountQueryWarning", -1, kChk, "Dont Ask Again Account Query Warning",
       "chkDontAskAgainAccountQueryWarning", "0"},
      {"chkTaxesUseOldLine", -1, kChk, "Taxes Use Old Line", "chkTaxesUseOldLine", "0"},
      {"chkClearFlagIgnore", -1, kChk, "Ignore Clear Flag", "", "1"},
      {"chkIgnoreNoMatchInvoiceBill", -1, kChk, "Ignore No Matching Invoice/Bill", "chkIgnoreNoMatchInvoiceBill", "0"},
      {"chkRPAAifErr", -1, kChk, "RP Auto Apply If Err", "chkRPAAifErr", "0"},
      {"chkRPAutoLUAlpha", -1, kChk, "RP Auto LU Alpha", "chkRPAutoLUAlpha", "1"},
      {"optCustLookUP", -1, kOpt, "Cust Look UP", "optCustLookUP", "True"},
      {"optDoAutoApply", -1, kOpt, "DoAutoApply (use but is dup)", "optDoAutoApply", "False"},
      {"optAlphaLookUp", -1, kOpt, "Alpha Look Up Ref num (not used)", "optAlphaLookUp", "False"},
      {"optVendLookUP", -1, kOpt, "Vendor Look UP", "optVendLookUP", "True"},
      {"optBPUseRefNo", -1, kOpt, "Use Trns Ref ", "optBPUseRefNo", "False"},
      {"chkBPAutoLUAlpha", 0, kChk, "Do Lookup with Alpha", "chkBPAutoLUAlpha", "1"},
      {"chkBPAutoLUAlpha", 1, kChk, "Do Lookup By Date", "chkBPAutoLUAlpha", "1"},
      {"chkBPMakeJEforUnApplied", -1, kChk, "Make a Journal Entry if no match or left over", "chkBPMakeJEforUnApplied",
       "0"},
      {"chkBPNegPayWriteAndIgnore", -1, kChk, "Neg Pay Write to log And Ignore", "chkBPNegPayWriteAndIgnore", "0"},
      {"chkTryOtherSPLsIf", -1, kChk, "Do other SPLs if not found", "chkTryOtherSPLsIf", "0"},
      {"chkDisplayInQB", -1, kChk, "Display In QB", "chkDisplayInQB", "0"},
      {"optTrnsNumeric", -1, kOpt, "Nums", "optTrnsNumeric", "True"},
      {"optTrnsAlpha", -1, kOpt, "Alpha", "optTrnsAlpha", "False"},
      {"optTrnsBoth", -1, kOpt, "Both", "optTrnsBoth", "False"},
      {"cmdEnd", -1, ControlKind::CommandButton, "Close Save Settings", "", "False"},
      {"cmdQuit", -1, ControlKind::CommandButton, "Return, Do NOT save Setting", "", "False"},
      {"cmdSave", -1, ControlKind::CommandButton, "&Save Settings", "", "False"},
  });
  // cboSort is sorted and hidden, and the Tag check below asserts it has no key.
  EXPECT_TRUE(f.Combo("cboSort").Sorted());
  EXPECT_FALSE(f.Combo("cboSort").Visible());
  EXPECT_EQ(f.Combo("cboSort").Tag(), "");
  // filFind has no key either, so it does not appear among the stored options.
  EXPECT_EQ(f.FileList("filFind").Tag(), "");
  EXPECT_FALSE(f.Tmr("Timer1").Enabled());
  EXPECT_EQ(f.Tmr("Timer1").Interval(), 1000);
  // Each of these names has a key in the table above, so it is stored even though it is hidden at
  // design.
  for (const char* hidden : {"chkDontAskAgainAccountQueryWarning", "chkRPAAifErr", "chkRPAutoLUAlpha", "optCustLookUP",
                             "optDoAutoApply", "chkBPMakeJEforUnApplied", "chkBPNegPayWriteAndIgnore"})
    EXPECT_FALSE(f.ControlNamed(hidden).Visible()) << hidden;
  // chkBPAutoLUAlpha must have exactly the two members, 0 and 1, whose captions the table checked.
  EXPECT_EQ(f.AnyArr("chkBPAutoLUAlpha").Count(), 2);
}

TEST_F(SettingsWindows, ListMappings) {
  Form& f = frmListMappings();
  EXPECT_EQ(f.Caption(), "List Column Mapping");
  ExpectTabs(f, {"Chart Of Accnts", "Tab Customer", "Vendor", "Tab Item"}, 0);
  const std::vector<std::string> headings = {"NAME", "ACCNTTYPE", "OBAMOUNT", "DESC", "ACCNUM",
                                             "SCD",  "BANKNUM",   "EXTRA",    "HIDDEN"};
  const std::vector<std::string> types = {"BANK", "AR",     "OCASSET", "FIXASSET", "OASSET",     "AP",
                                          "CCARD", "OCLIAB", "LTLIAB", "EQUITY",   "INC",        "COGS",
                                          "EXP",  "EXINC",  "EXEXP",   "NONPOSTING", "OLACCNT"};
  // Array, count, tab, entries of its combo boxes (nullptr: not a combo).
  struct Rows {
    const char* name;
    int count;
    int tab;
    const std::vector<std::string>* items;
  };
  // An empty list, unlike a nullptr items pointer, still checks the combos and requires the
  // cboRepVendor members to have no entries at design.
  const std::vector<std::string> none;
  // Text box arrays and combo arrays pair up by count: 8 account rows and 12 account-type rows on
  // tab 0 ("Chart Of Accnts"), and 24 vendor rows on tab 2 ("Vendor").
  const Rows kRows[] = {
      {"txtRepListAccnt", 8, 0, nullptr},      {"cboRepAccnt", 8, 0, &headings},
      {"txtRepListAccntType", 12, 0, nullptr}, {"cboRepAccntType", 12, 0, &types},
      {"txtRepListVendor", 24, 2, nullptr},    {"cboRepVendor", 24, 2, &none},
  };
  for (const Rows& r : kRows) {
    auto members = f.AnyArr(r.name);
    EXPECT_EQ(members.Count(), r.count) << r.name;
    // Every member must be tagged with its array name, hold an empty saved value and sit on the
    // row's tab, and the failure message names the member.
    for (Control* c : members) {
      EXPECT_EQ(c->Tag(), r.name);
      EXPECT_EQ(c->SavedValue(), "");
      EXPECT_EQ(c->ContainerTab(), r.tab) << c->DisplayName();
      if (r.items) {
        // The cast is reached only for rows with items, and in kRows those rows are all cbo
        // arrays.
        EXPECT_EQ(static_cast<ComboBox*>(c)->Items(), *r.items) << c->DisplayName();
      }
    }
  }
  ExpectOptions(f, {
      {"chkRepActiveAccnt", -1, kChk, "Active", "chkRepActiveAccnt", "1"},
      {"chkRepActiveVendors", -1, kChk, "Active", "chkRepActiveVendors", "1"},
      {"cmdClose", -1, ControlKind::CommandButton, "Close, Save Setting", "", "False"},
      {"cmdSave", -1, ControlKind::CommandButton, "&Save Settings", "", "False"},
      {"cmdQuit", -1, ControlKind::CommandButton, "Quit, Do not save Setting", "", "False"},
      {"cmdClearAll", -1, ControlKind::CommandButton, "Clear All", "", "False"},
      {"cmdClearText", -1, ControlKind::CommandButton, "Clear Text Boxes (file data)", "", "False"},
      {"cmdClearDrops", -1, ControlKind::CommandButton, "Clear Drop Downs (IIF Titles)", "", "False"},
  });
}

// Tool tips the designs give to controls of several windows.
TEST_F(SettingsWindows, ToolTipsOfTheDesigns) {
  struct Tip {
    // The accessor is called at check time, so rows from frmSettingsBase and frmMain can share one
    // table.
    Form& (*form)();
    const char* name;
    int index;
    const char* tip;
  };
  const Tip kTips[] = {
      {frmSettingsBase, "Frame2", 1, "The files will be deleted after these number of days"},
      {frmMain, "optDispRenameFile", -1, "To OldName_yyyymmdd_hhmmss"},
      {frmMain, "chkAccntLookup", -1, "Lookup Accounts name and replace with full name"},
  };
  for (const Tip& t : kTips) {
    Form& f = t.form();
    // ASSERT stops the whole test at the first missing control, so later tips go unchecked.
    ASSERT_TRUE(f.HasControl(t.name)) << t.name;
    EXPECT_EQ(f.ControlAt(t.name, t.index).ToolTipText(), t.tip) << f.Name() << "." << t.name;
  }
}

TEST_F(SettingsWindows, CompanyFolders) {
  Form& f = frmQBFiles();
  EXPECT_EQ(f.Caption(), "QuickBooks Files (Set default IIF Folder per Company file)");
  ExpectTabs(f, {"&Default IIF Folders", "Settings", "Tab 2"}, 0);
  // Row arrays: kind, design value, tool tip.
  struct Column {
    const char* name;
    ControlKind kind;
    const char* value;
    const char* tip;
  };
  // Each column is a 7-member array, so a row number indexes one entry across all seven columns.
  // An expected tip of "" requires the member to have no tool tip.
  const Column kColumns[] = {
      {"chkfilQBNameAct", kChk, "1", "Check if active"},
      {"lblQBFile", kLbl, "---- Never Set ----- Company File Name", ""},
      {"lblQBCompanyName", kLbl, "---- Never Opened ----- Company Name", "Will be set when you open the file."},
      {"lblQBIIFdir", kLbl, "---- Never Set ----- Folder for IIF files",
       "Double click to browse for an iif file to set folder. IIF is required to be in the folder."},
      {"txtQBCode", kTxt, "", "This code if present replaces the %ccode% in the pattern"},
      {"txtQBPatternCode", kTxt, "??%ccode%*.iif", ""},
      {"chkfilQBName", kChk, "0", "(For Testing only)"},
  };
  for (const Column& col : kColumns) {
    auto members = f.AnyArr(col.name);
    // ASSERT stops the test if any column lacks exactly 7 members, before the member loop could
    // check against the wrong count.
    ASSERT_EQ(members.Count(), 7) << col.name;
    for (Control* c : members) {
      EXPECT_EQ(c->Kind(), col.kind) << c->DisplayName();
      EXPECT_EQ(c->Tag(), col.name) << c->DisplayName();
      EXPECT_EQ(c->SavedValue(), col.value) << c->DisplayName();
      EXPECT_EQ(c->ToolTipText(), col.tip) << c->DisplayName();
      EXPECT_EQ(c->ContainerTab(), 0) << c->DisplayName();
    }
  }
  ExpectOptions(f, {
      {"txtQBNameFromFileB4", -1, kTxt, nullptr, "txtQBNameFromFileB4", ""},
      {"cmdClose", -1, ControlKind::CommandButton, "Close (save settings)", "", "False"},
      {"cmdReturn", -1, ControlKind::CommandButton, "Return (Do NOT save settings)", "", "False"},
      {"cmdSave", -1, ControlKind::CommandButton, "&Save Settings", "", "False"},
      {"cmdQuit", -1, ControlKind::CommandButton, "Quit / Terminate program - no save", "", "False"},
  });
  // This text box sits on tab 1, "Settings", while all seven column arrays were required on tab 0.
  EXPECT_EQ(f.Text("txtQBNameFromFileB4").ContainerTab(), 1);
}

// Across every window: each option group has exactly one selected member, and
// no two controls share a settings key (the settings file would mix them).
TEST_F(SettingsWindows, GroupsHaveOneChoiceAndKeysAreUnique) {
  for (Form* f : SettingsForms()) {
    // Option groups are keyed by container pointer, where a null container stands for the window
    // itself. Each button adds its Value(), so the design values True, False, False in Frame2(4)
    // sum to 1.
    std::map<const Control*, int> selected;
    std::set<std::string> keys;
    for (Control* c : f->Controls()) {
      // Buttons are counted before the Tag test, so untagged option buttons still belong to their
      // group.
      if (c->IsKind(ControlKind::OptionButton)) selected[c->Container()] += static_cast<OptionButton*>(c)->Value();
      if (c->Tag().empty()) continue;
      // Array members get their index appended, e.g. "optItemQuery(0)" to "optItemQuery(2)".
      // Without it, the three members' shared tag would count as three uses of one key.
      std::string key = c->Tag() + (c->InArray() ? "(" + std::to_string(c->Index()) + ")" : "");
      // Keys are lowercased, so "txtCacheTransFN" and "txtCacheTransFn" would collide. The set is
      // rebuilt for each window, so txtCacheTransDaysBack may appear in both frmSettingsBase and
      // frmQBCacheTrans.
      for (char& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      // insert returns false in .second when the lowercased key is already in the set.
      EXPECT_TRUE(keys.insert(key).second) << f->Name() << ": key " << key << " used twice";
    }
    // Each container holding option buttons must sum to exactly 1: a group with no selection or
    // with two selections fails and names the container.
    for (const auto& [container, count] : selected)
      EXPECT_EQ(count, 1) << f->Name() << " group in " << (container ? container->DisplayName() : "the window");
  }
}

// Once a window's load has hidden its testing controls, the user sees these
// stored options and no others (frames hide what they hold).
TEST_F(SettingsWindows, OptionsLeftVisibleAfterTheTestingControlsAreHidden) {
  // The comparison is exact. Any other stored option of this window still visible after hiding
  // fails the test, including the cache switches and txtIterationMax listed in BaseSettings.
  test::HideTestingControls(frmSettingsBase());
  EXPECT_EQ(test::VisibleOptions(frmSettingsBase()),
            (std::set<std::string>{"chkSkipIncludeRet", "chkBypassCustomerQuery", "chkBypassItemQuery",
                                   "txtDeleteDaysDebugErr", "txtDeleteDaysErrLog", "chkDoRounding", "txtFormatPrice",
                                   "txtFormatCost", "txtFormatAmt", "txtQBOETimeTrackHasBeenBilled"}));

  test::HideTestingControls(frmSettings());
  // For frmSettings only samples are checked, in both directions. Array members appear in the set
  // as "name(index)", e.g. "cboAccntIfBlank(2)".
  std::set<std::string> seen = test::VisibleOptions(frmSettings());
  for (const char* hidden : {"txtCustomerIfNeeded", "txtVendorIfNeeded", "txtBankForced"})
    EXPECT_EQ(seen.count(hidden), 0u) << hidden;
  for (const char* shown : {"cboItemTypeBlank", "cboAccntIfBlank(2)", "chkReplaceTransTypes", "cboTrnsTypeTo(3)",
                            "optOverrideHidden(1)", "cboAccntOverrideTransType(2)", "cboCurrency"})
    EXPECT_EQ(seen.count(shown), 1u) << shown;

  test::HideTestingControls(frmQBFiles());
  // For each of the 7 company rows, the testing check box is hidden while the active check box
  // remains seen by the user.
  for (int i = 0; i < 7; ++i) {
    EXPECT_FALSE(frmQBFiles().CheckArr("chkfilQBName")[i].Visible());
    EXPECT_TRUE(test::SeenByUser(frmQBFiles().CheckArr("chkfilQBNameAct")[i]));
  }
}

TEST_F(SettingsWindows, SettingsFileOrder) {
  std::vector<std::string> names;
  for (Form* f : SettingsForms()) names.push_back(f->Name());
  // Fixes the order in which SettingsForms yields the windows, with frmMain first. The two loops
  // above walk the windows in this same order.
  EXPECT_EQ(names, (std::vector<std::string>{"frmMain", "frmSettingsBase", "frmQBCacheTrans", "frmInternal",
                                             "frmSettings", "frmListMappings", "frmQBFiles"}));
}

}  // namespace
}  // namespace bp
