// The main window against its catalogue: every control the catalogue lists,
// with its kind, caption, settings key and design value, written here in the
// catalogue's own words and read back from the built window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "forms/forms.h"
#include "forms/window_test_util.h"

namespace bp {
namespace {

using test::Has;
using test::Upper;

// One catalogue row: control, member index (-1: single), kind as the
// catalogue writes it ("check, hidden", "list", "button, green"), caption
// (nullptr: described rather than quoted), the default column as written,
// and whether the row is a testing option.
struct CatalogueRow {
  // Looked up with HasControl and ControlAt, and also the expected settings key (the control's
  // Tag) unless the design cell names another key or the control kind carries none.
  const char* name;
  // Passed to ControlAt as it stands: -1 for a single control, or the member number for the
  // two-member arrays chkInvRefNoInMemo and chkBillRefNoInMemo, which each take two rows.
  int index;
  // Read only by prefix and by words in it. The leading word picks the ControlKind in KindOf.
  // "hidden" and "disabled" anywhere in it set the expected Visible and Enabled. The combo style
  // depends on whether the whole cell is exactly "list" or not, so "list" and "combo" both give a
  // ComboBox but with different styles.
  const char* kind;
  // Compared only for kinds other than TextBox and ComboBox, whose rows carry "". nullptr skips
  // the comparison, so chkFileMappingEnabled is checked for everything but its caption.
  const char* caption;
  // Parsed by several rules in the test. For a check box, a leading "on" means checked. For an
  // option, "selected" anywhere means chosen. For a text box, the first quoted string is its text,
  // but only when the cell opens with a quote. A key followed by a quoted name overrides the
  // settings key, and "no key" clears it. "disabled" anywhere means disabled. For example, "off;
  // key \"chkOldNewTaxModule\"" expects value 0 and Tag chkOldNewTaxModule.
  const char* design;
  // Must agree exactly with whether the control's tool tip, upper-cased, contains "FOR TESTING".
  // Rows saying "testing option" only in the design cell still need this flag set.
  bool testing;
};

// Walked in order by the single catalogue test, so every row is checked even after earlier ones
// fail (except a missing control, which ends the test). Some cells are worked through the parser.
// cboQBCountry gives entries US, CA, AU, NZ, SN and Tag cboCountry. cboDefaultItem gives entries
// "", "Blank", "Misc", since "more added at start" has no quotes. cmdProcessFoldersFile counts as
// disabled because its cell contains "disabled".
const CatalogueRow kCatalogue[] = {
    {"cmdBrowse", -1, "button", "Browse", "no key", false},
    {"filText", -1, "file list", "", "pattern \"*.iif\"", false},
    {"labIIFFolder", -1, "label", "labIIFFolder", "key \"labIIFFolder\"", false},
    {"txtPattern", -1, "text", "", "\"*.iif\"", false},
    {"cboInputType", -1, "list", "", "entries \"IIF\", \"Accounts\", \"Vendors\"; none chosen", false},
    {"cboQBCountry", -1, "list", "", "designed entries \"US\", \"CA\", \"AU\", \"NZ\", \"SN\", replaced at start; key \"cboCountry\"", false},
    {"chkOnlineEdition", -1, "check", "Online Edition", "off", false},
    {"cboClassTrns", -1, "list", "", "empty; filled at start with the class list", false},
    {"chkClassForced", -1, "check", "Class Forced", "off", false},
    {"cboCompanyCurr", -1, "list", "", "empty", false},
    {"cmdDeleteCompany", -1, "button", "Delete Current Company from List", "no key", false},
    {"chkDoingConversion", -1, "check", "DoingConversion", "off", true},
    {"chkWriteErrsToLog", -1, "check, hidden", "Write Errors To Log", "on", false},
    {"chkCheckAccnts", -1, "check, hidden and disabled", "Check Accnts", "off", false},
    {"chkWriteBadTrans", -1, "check", "Write Bad Trans To Log", "on", false},
    {"chkRemoveAccntDash", -1, "check, hidden and disabled", "Remove Accnt - (dash)", "off", false},
    {"chkPutErrorFileInProgramFolder", -1, "check", "Put Error File In Working Folder", "on", false},
    {"chkIgnoreUnknownHeadingsMsg", -1, "check", "Ignore Unknown Field Headings error msg", "off", false},
    {"optStopOnNone", -1, "option", "None", "", false},
    {"optStopOnError", -1, "option", "Error only", "", false},
    {"optStopOnWarning", -1, "option", "Warning + Higher", "", false},
    {"optStopOnInfo", -1, "option", "Info + Higher", "", false},
    {"optStopOnAll", -1, "option", "All", "selected", false},
    {"chkAutoIncInvoices", -1, "check", "Invoices", "off", false},
    {"txtAutoIncInvoices", -1, "text", "", "empty", false},
    {"chkAutoIncSalesOrders", -1, "check", "Sales Orders", "off", false},
    {"txtAutoIncSalesOrders", -1, "text", "", "empty", false},
    {"chkAutoIncSalesReceipts", -1, "check", "Sales Receipts (Cash Sale)", "off", false},
    {"txtAutoIncSalesReceipts", -1, "text", "", "empty", false},
    {"chkAutoIncEstimates", -1, "check", "Estimates", "off", false},
    {"txtAutoIncEstimates", -1, "text", "", "empty", false},
    {"chkQBCalcsTax", -1, "check", "Let QB Calculate Tax (ignore file info)", "off", false},
    {"chkQBCalcsTaxUse", -1, "check", "Let QB Calculate Tax (use File Info)", "off", false},
    {"chkIgnoreTaxWarnings", -1, "check", "Ignore Tax Warning Messages", "off", false},
    {"cboZeroTaxItem", -1, "combo", "", "empty; entries from the sales tax items", false},
    {"chkAccntLookup", -1, "check", "Lookup Sub Account Name", "off", false},
    {"txtQBAccntSep", -1, "text (large font)", "", "empty", false},
    {"chkAddVendorIfError", -1, "check", "Add Vendor if Error", "off", false},
    {"chkCMLikeRP", -1, "check", "Credit Memo Advanced (like Receive Payments)", "off", true},
    {"OptAddCustomersIfError", -1, "option", "Add Customers if Error", "selected", false},
    {"optAddCustomersDont", -1, "option", "Don't Add Customers", "", false},
    {"optAddEachCustomer", -1, "option, hidden", "Add Each Customers ", "", false},
    {"chkSetToPrint", -1, "check", "Set to Print", "off", false},
    {"chkSetToEmail", -1, "check", "Set to Email", "off", false},
    {"chkMarkPending", -1, "check", "Set Pending Flag", "off", false},
    {"chkDontDoAddressFormatting", -1, "check", "Don't Do Address Formatting", "off", false},
    {"chkAddAndReplaceLists", -1, "check", "Replace list if already there (uncheck = do not replace)", "on", false},
    {"chkCheckOrderTotal", -1, "check", "Check Order Total", "off", true},
    {"chkRemoveComma", -1, "check, hidden", "Remove Comma", "off", true},
    {"chkCombineDataExts", -1, "check, hidden", "Combine Data Exts", "off", false},
    {"chkForceQuantityPositive", -1, "check, hidden", "Force Quantity Positive", "on", false},
    {"chkUseOldTaxModule", -1, "check", "Use Old Tax Module", "off; key \"chkOldNewTaxModule\"", true},
    {"optRPApplyAuto", -1, "option", "Auto", "selected", false},
    {"optRPApplyByTrans", -1, "option", "By Trans", "", false},
    {"optRPApplyAutoBySPL", -1, "option", "Auto By SPL", "", false},
    {"optRPApplyByAmt", -1, "option", "By Amount", "", false},
    {"chkRPMulti", -1, "check", "Multi Apply", "off", false},
    {"chkRPMultiDoMatchingAmtsFirst", -1, "check", "Do ALL Matching Amts first else date", "off", false},
    {"chkInvRefNoInMemo", 0, "check", "Inv Ref No In Memo", "on", false},
    {"chkInvRefNoInMemo", 1, "check", "Inv Ref No In RefNum", "off", false},
    {"txtRPDaysBack", -1, "text", "", "empty", false},
    {"chkRPDoPartialPayments", -1, "check", "Do Partial Payments", "off", true},
    {"chkRPDontCMApply", -1, "check", "Don't CM Apply", "off", true},
    {"chkRPDontDoCredits", -1, "check", "Don't do Credit", "off", true},
    {"chkRPDontUse1StSPLAccnt", -1, "check", "Don't Use 1St SPL Accnt", "off", false},
    {"cboRPAccntAR", -1, "combo", "", "empty; entries from the account list", false},
    {"optBPApplyByTrans", -1, "option", "By Trans", "selected", false},
    {"optBPAutoApplyByAmt", -1, "option", "Auto", "", false},
    {"chkDoPartialPayments", -1, "check", "Do Bill Partial/Mutlitple Payments", "off", false},
    {"chkBillRefNoInMemo", 0, "check", "Bill Ref No In Memo", "off", false},
    {"chkBillRefNoInMemo", 1, "check", "Bill Ref No In RefNum", "off; key \"chkBillRefNoInRefNo\"", false},
    {"chkDoAccnts", -1, "check", "Acccounts", "off", false},
    {"chkDoCusts", -1, "check", "Customers", "on", false},
    {"chkDoInvItems", -1, "check", "Items (QBOE SERV only)", "on", false},
    {"chkDoVends", -1, "check", "Vendors", "on", false},
    {"chkDoEmployees", -1, "check", "Employees", "off", false},
    {"chkDoOtherNames", -1, "check", "Other Names", "off, disabled", false},
    {"chkDoReps", -1, "check", "Rep", "off, disabled", false},
    {"chkDoShipMethod", -1, "check", "Ship Method", "off", false},
    {"chkDoTerms", -1, "check", "Terms", "off, disabled", false},
    {"chkDoPaymentMethod", -1, "check", "Payment Method", "off", false},
    {"chkDoClass", -1, "check", "Class", "off (testing option)", true},
    {"chkDoPriceLevels", -1, "check", "Price Levels", "off", false},
    {"chkDoAllLists", -1, "check", "All Supported Lists ", "on", false},
    {"chkDoInvoices", -1, "check", "Invoices", "on", false},
    {"chkDoSalesReceipts", -1, "check", "Sales (Cash) Receipts", "on", false},
    {"chkDoEstimates", -1, "check", "Estimates (not QBOE)", "off", false},
    {"chkDoSalesOrders", -1, "check", "Sales Orders", "off", false},
    {"chkDoCreditMemos", -1, "check", "Credit Memos", "off", false},
    {"chkDoReceivePayments", -1, "check", "Customer Payments", "on", false},
    {"chkDoDeposits", -1, "check", "Deposits", "off", false},
    {"chkDoChecks", -1, "check", "Checks", "off", false},
    {"chkItemReceipt", -1, "check", "ItemReceipt", "off (testing option)", true},
    {"chkDoBills", -1, "check", "Bills", "off", false},
    {"chkDoBILLPMTs", -1, "check", "Bill Payments", "off", false},
    {"chkDoCreditCardCharges", -1, "check", "Credit Card Charges", "off", false},
    {"chkDoCreditCardCredits", -1, "check", "Credit Card Credits", "off, disabled", false},
    {"chkDoVendorCredits", -1, "check", "Bill Refund / Credit", "off", false},
    {"chkDoPOs", -1, "check", "Purchase Orders", "off", false},
    {"chkDoJournals", -1, "check", "Journals", "off", false},
    {"chkDoTimeAct", -1, "check", "TimeAct", "off", false},
    {"chkDoAllTrans", -1, "check", "All Supported Trans (above)", "on", false},
    {"chkUseSubItems", -1, "check", "Use Sub Items", "on", false},
    {"chkItemsFirst", -1, "check", "Check Items First", "on", false},
    {"chkAddItem", -1, "check", "Add Items as Service Item", "on", false},
    {"chkAddParents", -1, "check", "Add Parents (Lists) ", "on", false},
    {"chkRemoveExtraWhiteSpaces", -1, "check", "Remove Extra White Spaces (before import)", "off", false},
    {"chkRemoveExtraWhiteSpacesIfErr", -1, "check", "Remove Extra White Spaces If Err", "off", false},
    {"chkDontRepConvert", -1, "check", "Don't change Sales Rep Field - it is initials ", "off", false},
    {"chkDynaAddShipMethod", -1, "check", "Dyanmically Add Ship Methods (ShipVia)", "on", false},
    {"chkDynaAddPaymentMethod", -1, "check", "Dyanmically Add Payment Methods", "on", false},
    {"chkVerifyAll", -1, "check, disabled", "Verify All Predefined Lists", "off", false},
    {"chkDynaAddAccnts", -1, "check, disabled", "Dyanmically Add Account", "on", false},
    {"chkMakeInactiveIfCantDelete", -1, "check", "Make Inactive if can't delete", "off", false},
    {"chkExceedsMaxLenIsErr", -1, "check", "Exceeds Max Len Is Err", "on", false},
    {"chkCorrectDates", -1, "check", "Correct Dates", "on", false},
    {"cboDefaultItem", -1, "list", "", "entries \"\", \"Blank\", \"Misc\", more added at start", false},
    {"chkUpdateQty", -1, "check", "Update Qnty On Hand (Requires Single User Mode)", "on", false},
    {"chkQBIIFSimulation", -1, "check", "QB IIF Simulation", "on", false},
    {"cboItemTaxSub", -1, "list", "", "empty; entries from the sales tax items", false},
    {"cboPaymentMethod", -1, "combo", "", "empty; entries from the payment methods", false},
    {"txtInventoryAdjAccnt", -1, "text, hidden", "", "\"ZalvoInventoryAdj\"; key \"Inventory Adustiment Account\"", false},
    {"optItemsAll", -1, "option", "All", "selected", false},
    {"optItemsInventoryOnly", -1, "option", "Inventory Only", "", false},
    {"optItemsNonInventoryOnly", -1, "option", "Non Inventory Only", "", false},
    {"optItemsServiceOnly", -1, "option", "Service Only", "", false},
    {"chkAllowUnattended", -1, "check", "Allow Unattended Access to QuickBooks", "off", false},
    {"txtQBFn", -1, "text", "", "empty", false},
    {"txtQBPth", -1, "text", "", "empty", false},
    {"cmdBrowseQB", -1, "button", "Browse...", "no key", false},
    {"cmdUserQBCurr", -1, "button", "Use current opened QB company file", "no key", false},
    {"chkFileMappingEnabled", -1, "check", nullptr, "off", false},
    {"txtFileMappingFFn", -1, "text", "", "\"Companies.tdt\"", false},
    {"optCheckAccntUseAPI", -1, "option, hidden", "Use API", "selected", false},
    {"optCheckAccntUseExportFile", -1, "option, hidden", "Use Export File", "", false},
    {"chkReverseDates", -1, "check", "Reverse Dates", "off", false},
    {"chkDontFixDates", -1, "check", "Do not try to fix dates", "off", false},
    {"chkClipboardDisabled", -1, "check", "Clipboard Disabled", "off", false},
    {"chkLogChanges", -1, "check", "Log Changes", "on", false},
    {"chkLogTransactions", -1, "check", "Log Transactions", "on", false},
    {"optDispRenameFileDont", -1, "option", "Don't Do Anything", "selected", false},
    {"optDispRenameFile", -1, "option", "Rename to name_date_time", "", false},
    {"optDispRenameFileDone", -1, "option", "Rename to extension DONE", "", false},
    {"optDispDeleteFile", -1, "option", "Delete File", "", false},
    {"optDispMoveFile", -1, "option", "Move File to", "", false},
    {"txtDispMoveToFolder", -1, "text", "", "empty", false},
    {"optDispRenameFileWithPrefix", -1, "option", "Rename File With Prefix", "", false},
    {"txtDispRenameFileWithPrefix", -1, "text", "", "\"~\"", false},
    {"optDispRenameFileWithPrefixDT", -1, "option", "Rename File With Prefix and date_time", "", false},
    {"chkFolderMonitoringActive", -1, "check", "Active", "off", false},
    {"txtFolderMonitoringSecs", -1, "text", "", "\"600\"", false},
    {"optStopOnNoneMonitoring", -1, "option", "None", "selected", false},
    {"optStopOnErrorMonitoring", -1, "option", "Error only", "", false},
    {"optStopOnWarningMonitoring", -1, "option", "Warning + Higher", "", false},
    {"optStopOnInfoMonitoring", -1, "option", "Info", "", false},
    {"optStopOnAlMonitoring", -1, "option", "All", "key \"optStopOnAlMonitoringl\"", false},
    {"cmdGO", -1, "button, green", "&Go (Import)", "disabled", false},
    {"cmdEnd", -1, "button", "End, Save Setting", "", false},
    {"cmdSpecial", -1, "button", "Special", "testing option", true},
    {"cmdProcessFoldersFile", -1, "button, green", "Process Companies Folders File", "disabled; enabled at start", false},
    {"cmdDetails", -1, "button, green", "See Import Results", "testing option", true},
    {"cmdQuit", -1, "button", "Quit, Do not save Setting", "pressing it does not run the field check of the focused box", false},
    {"cmdSave", -1, "button", "&Save Settings", "", false},
    {"cmdStop", -1, "button, red, bold 9.75 point", "Stop Import", "", false},
    {"cmdTest", -1, "button", "test", "testing option", true},
    {"lblMsg", -1, "label", "", "two lines high", false},
    {"lblWorkingFolder", -1, "label", "Working Folder", "", false},
    {"lblCopyRight", -1, "label", "Label1", "", false},
    {"Timer1", -1, "timer", "", "disabled, interval 1000 ms", false},
    {"CD", -1, "open-file dialog", "", "", false},

};

// Collects the text between each pair of double quotes, in order and without the quotes. An empty
// pair yields an empty entry, and a cell with no quotes yields an empty vector. For example,
// `entries "IIF", "Accounts", "Vendors"; none chosen` gives {"IIF", "Accounts", "Vendors"}.
std::vector<std::string> Quoted(const std::string& cell) {
  std::vector<std::string> out;
  // Built once. It cannot see an escaped quote: each quoted run ends at the next double quote, and
  // capture group 1 is its inside.
  static const std::regex q("\"([^\"]*)\"");
  // Each match's group 1 is appended, so the order of the vector follows the order of the text.
  for (auto it = std::sregex_iterator(cell.begin(), cell.end(), q); it != std::sregex_iterator(); ++it)
    out.push_back((*it)[1]);
  return out;
}

// Maps the leading word of a kind cell to a ControlKind. rfind(word, 0) == 0 is a starts-with
// test, so trailing words such as ", hidden" or " (large font)" are ignored.
ControlKind KindOf(const std::string& kind) {
  static const std::pair<const char*, ControlKind> kWords[] = {
      {"check", ControlKind::CheckBox},       {"option", ControlKind::OptionButton},
      {"text", ControlKind::TextBox},         {"list", ControlKind::ComboBox},
      {"combo", ControlKind::ComboBox},       {"button", ControlKind::CommandButton},
      {"label", ControlKind::Label},          {"timer", ControlKind::Timer},
      {"open-file dialog", ControlKind::CommonDialog},
  };
  // "file list" is tested on its own before the table. A cell starting with it becomes a
  // FileListBox.
  if (kind.rfind("file list", 0) == 0) return ControlKind::FileListBox;
  // The first table word that prefixes the cell wins. "check, hidden and disabled" gives CheckBox,
  // and "button, red, bold 9.75 point" gives CommandButton.
  for (const auto& [word, k] : kWords)
    if (kind.rfind(word, 0) == 0) return k;
  // An unknown word records a non-fatal failure and returns Label. The loop then goes on and
  // checks the row as a label.
  ADD_FAILURE() << "kind word not known to the test: " << kind;
  return ControlKind::Label;
}

// The comma expression runs ResetForms before the reference is bound. Each test therefore reads
// the main window as designed, whatever an earlier test changed in the program-wide objects.
class MainWindowCatalogue : public ::testing::Test {
 protected:
  // Every test starts from freshly built windows.
  Form& frm = (ResetForms(), frmMain());
};

// One test walks every catalogue row. It compares kind, caption, visibility, enabled state,
// settings key, design value and testing marker for each.
TEST_F(MainWindowCatalogue, EveryListedControlHasItsKindCaptionKeyAndDesignValue) {
  for (const CatalogueRow& row : kCatalogue) {
    const std::string kind = row.kind, design = row.design;
    // Names the failing row in every message, with the member number for arrays, as in
    // "chkInvRefNoInMemo(1)".
    SCOPED_TRACE(std::string(row.name) + (row.index >= 0 ? "(" + std::to_string(row.index) + ")" : ""));
    // ASSERT returns from the whole test body, so a missing control stops the remaining rows too.
    // ControlAt below would otherwise be asked for a name the window lacks.
    ASSERT_TRUE(frm.HasControl(row.name));
    // An index of -1 asks for the single control of that name, and 0 or 1 asks for an array
    // member.
    Control& c = frm.ControlAt(row.name, row.index);
    // Kind is derived once, because the caption, key and value checks below all branch on it.
    const ControlKind k = KindOf(kind);
    EXPECT_EQ(c.Kind(), k);
    // Text and combo boxes are skipped even when the row has a caption string.
    if (row.caption && k != ControlKind::TextBox && k != ControlKind::ComboBox) {
      EXPECT_EQ(c.Caption(), row.caption);
    }

    // Visibility and enabled state of the design.
    EXPECT_EQ(c.Visible(), !Has(kind, "hidden"));
    // Either cell can disable a control. "check, disabled" and design "off, disabled" both expect
    // Enabled false.
    EXPECT_EQ(c.Enabled(), !Has(kind, "disabled") && !Has(design, "disabled"));

    // Settings key: the control's name unless the row names another or none.
    std::string key = row.name;
    // Buttons, timers and the dialog never carry a key. Labels carry one only when the design cell
    // mentions "key", which is the case for labIIFFolder.
    const bool unkeyed = k == ControlKind::CommandButton || k == ControlKind::Timer ||
                         k == ControlKind::CommonDialog || (k == ControlKind::Label && !Has(design, "key"));
    // Holds the quoted key name that the regex search below captures.
    std::smatch m;
    // Matches only `key "name"`. "no key" has no quote after it, so it falls through to the
    // clearing branch.
    static const std::regex keyRe("key \"([^\"]*)\"");
    // An explicit quoted key wins over the unkeyed kinds. Otherwise the key is cleared for unkeyed
    // kinds and "no key", and the control's own name stays for everything else.
    if (std::regex_search(design, m, keyRe)) key = m[1];
    else if (unkeyed || Has(design, "no key")) key.clear();
    // The settings key lives in the control's Tag.
    EXPECT_EQ(c.Tag(), key);

    // Design value.
    switch (k) {
      // Check boxes compare their Value with the leading word of the design cell.
      case ControlKind::CheckBox:
        // "on" gives 1. "off", "off; key ..." and "off (testing option)" all give 0, since none
        // starts with "on".
        EXPECT_EQ(static_cast<CheckBox&>(c).Value(), design.rfind("on", 0) == 0 ? 1 : 0);
        break;
      // Option buttons compare their Value with whether the design cell marks them chosen.
      case ControlKind::OptionButton:
        // Exactly one row per option group says "selected", so the rest of each group must read
        // false.
        EXPECT_EQ(static_cast<OptionButton&>(c).Value(), Has(design, "selected"));
        break;
      // Text boxes compare their text with the first quoted string of the design cell.
      case ControlKind::TextBox: {
        // Collects every quoted string of the design cell. Only the first is used, and only when
        // the cell opens with a quote.
        auto q = Quoted(design);
        // `"*.iif"` expects *.iif and `"ZalvoInventoryAdj"; key ...` expects ZalvoInventoryAdj.
        // "empty" has no quotes and expects "".
        EXPECT_EQ(static_cast<TextBox&>(c).Text(), q.empty() || design.rfind("\"", 0) != 0 ? "" : q[0]);
        break;
      }
      // Combo boxes compare style, current text and designed entry list.
      case ControlKind::ComboBox: {
        // The cast relies on KindOf having already found ComboBox for this row.
        auto& cb = static_cast<ComboBox&>(c);
        // Only an exact "list" cell means a drop-down list. "combo" cells expect the editable
        // drop-down.
        EXPECT_EQ(cb.Style(), kind == "list" ? vbComboDropdownList : vbComboDropdown);
        // No entry is chosen at design time, even where entries exist.
        EXPECT_EQ(cb.Text(), "");
        // Stays empty for cells without "entries", such as "empty".
        std::vector<std::string> items;
        // "entries" also appears in "empty; entries from the sales tax items". That cell has no
        // quotes, so the expected list stays empty.
        if (Has(design, "entries")) {
          // Cutting the cell at "key" keeps the quoted key out of the entries. cboQBCountry gives
          // its five country codes without "cboCountry". With no "key", find returns npos and
          // substr keeps the whole cell.
          auto q = Quoted(design.substr(0, design.find("key")));
          // The quoted strings before any key become the expected entries, in cell order.
          items = q;
        }
        // Compares the whole entry list, order included.
        EXPECT_EQ(cb.Items(), items);
        break;
      }
      // The one file list is checked for its pattern and its selection mode.
      case ControlKind::FileListBox:
        // The pattern is the first quoted string of the design cell: "*.iif" for filText.
        EXPECT_EQ(static_cast<FileListBox&>(c).Pattern(), Quoted(design).at(0));
        // Holds for every file list row, whatever its cell says.
        EXPECT_EQ(static_cast<FileListBox&>(c).MultiSelect(), vbMultiSelectExtended);
        break;
      // Timers are checked for their interval only.
      case ControlKind::Timer:
        // The interval is fixed here rather than parsed from "disabled, interval 1000 ms".
        EXPECT_EQ(static_cast<Timer&>(c).Interval(), 1000);
        break;
      // Labels, buttons, the dialog and any other kind have no design value checked.
      default:
        break;
    }

    // Testing options carry the marker in their tool tip; nothing else does.
    EXPECT_EQ(Has(Upper(c.ToolTipText()), "FOR TESTING"), row.testing) << c.ToolTipText();
  }
}

}  // namespace
}  // namespace bp
