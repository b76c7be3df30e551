// After the program's own wiring every hook, service, window method and
// control event is bound, but for the few that nothing calls (listed below
// with the reason). A routine that exists but is never bound is a command
// that does nothing in the shipped program: this test names it.
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "wired_fixture.h"

#include "forms/form_table.h"
#include "forms/results_methods.h"
#include "importrun/services.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/controls_ext.h"
#include "qb/lists/state.h"
#include "runtime/hooks.h"
#include "transactions/builders/purchase_state.h"
#include "transactions/builders/state.h"
#include "transactions/capture/hooks.h"

namespace bp::test {
namespace {

using Fn = std::function<void()>;

// Members that the Parts give no caller; each stays unbound on purpose.
const std::set<std::string> kNothingCalls = {
    // The internal window's testing buttons have no action, and its timer
    // (disabled) no handler.
    "frmInternal.cmdLoadVendorCredit.Click", "frmInternal.cmdCreateVendorCredit.Click",
    "frmInternal.cmdCreateBillAndVendorCredit.Click", "frmInternal.cmdLoadBill.Click",
    "frmInternal.cmdTestFixDueDate.Click", "frmInternal.cmdInventoryAdj.Click", "frmInternal.cmdFutureUse.Click",
    "frmInternal.Timer1.Timer",
    // The cache buttons of the base settings window have no action.
    "frmSettingsBase.cmdCacheTransRptLoad.Click", "frmSettingsBase.cmdCacheTransRtpLoadFromFile.Click",
    "frmSettingsBase.cmdCacheTransRptWrite.Click",
    // Methods of the main window's method table that no Part gives a body
    // or a caller.
    "frmMain.DoInventoryAdjustmentQueryRq", "frmMain.DoBills", "frmMain.GetLineObjType",
    "frmMain.otherUpdateTrnsLinesCFsNotUsed",
    // Separator lines of the File menu.
    "frmMain.mnuAny.Click", "frmMain.mNux.Click",
};

// One expected binding: its full name and whether it is bound.
struct Binding {
  std::string name;
  bool bound;
};

template <class T>
Binding Of(const std::string& name, const std::function<T>& fn) {
  return {name, static_cast<bool>(fn)};
}

// The members of the hook structures, each named. A member added to one of
// them without a line here fails the size checks below.
std::vector<Binding> HookMembers() {
  RuntimeHooks& h = Hooks();
  ImportServices& s = Services();
  CaptureHooks& c = CaptureServices();
  return {
      Of("Hooks.FormByName", h.FormByName),
      Of("Hooks.QBClose", h.QBClose),
      Of("Hooks.QBOpen", h.QBOpen),
      Of("Hooks.CheckInvoiceBounds", h.CheckInvoiceBounds),
      Of("Hooks.CacheTransInit", h.CacheTransInit),
      Of("Hooks.InitHeadingIds", h.InitHeadingIds),
      Of("Hooks.InitImportTables", h.InitImportTables),
      Of("Hooks.ShowMainForm", h.ShowMainForm),
      Of("Hooks.DoBrowse", h.DoBrowse),
      Of("Hooks.QBFileName", h.QBFileName),
      Of("Hooks.TrnsHdrName", h.TrnsHdrName),
      Of("Hooks.TrnsHdrDocNum", h.TrnsHdrDocNum),
      Of("Services.SendItemRequests", s.SendItemRequests),
      Of("Services.ShipMethodAddSub", s.ShipMethodAddSub),
      Of("Services.ClassAddSubIIF", s.ClassAddSubIIF),
      Of("Services.PaymentMethodAddSubComHdr", s.PaymentMethodAddSubComHdr),
      Of("Services.DoEndGrp", s.DoEndGrp),
      Of("Services.DoGrpLine", s.DoGrpLine),
      Of("Services.GroupItemOpen", s.GroupItemOpen),
      Of("Services.CloseGroupItem", s.CloseGroupItem),
      Of("Services.DiscardOpenGroup", s.DiscardOpenGroup),
      Of("Services.SplitAccntNumName", s.SplitAccntNumName),
      Of("Services.ListQuery", s.ListQuery),
      Of("Services.ListRename", s.ListRename),
      Of("Services.ListDelSub", s.ListDelSub),
      Of("Services.ListImport", s.ListImport),
      Of("CaptureServices.PendingSalesAdd", c.PendingSalesAdd),
      Of("CaptureServices.CurrentSalesOrderLine", c.CurrentSalesOrderLine),
      Of("CaptureServices.LineAddSalesTax", c.LineAddSalesTax),
      Of("CaptureServices.TaxLineTotal", c.TaxLineTotal),
      Of("CaptureServices.FileTaxAmt", c.FileTaxAmt),
      Of("CaptureServices.TrnsRefNo", c.TrnsRefNo),
      Of("CaptureServices.ClearedStatusModSubComHdr", c.ClearedStatusModSubComHdr),
      Of("CaptureServices.ItemServiceAddSubIIF", c.ItemServiceAddSubIIF),
      Of("CaptureServices.CustomerAddSubIIFTrns", c.CustomerAddSubIIFTrns),
      Of("CaptureServices.VendorAddSubIIFTrns", c.VendorAddSubIIFTrns),
      Of("CaptureServices.CustomerMsgAddSub", c.CustomerMsgAddSub),
      Of("CaptureServices.FixInvalidRef", c.FixInvalidRef),
      Of("CaptureServices.TransLookUp", c.TransLookUp),
      Of("CaptureServices.StoredRefNo", c.StoredRefNo),
      Of("CaptureServices.CacheTransInvoiceAddTo", c.CacheTransInvoiceAddTo),
      Of("CaptureServices.CreditApplyRunning", c.CreditApplyRunning),
      Of("CaptureServices.SettleVendorCredits", c.SettleVendorCredits),
      Of("CaptureServices.BlockEnded", c.BlockEnded),
      Of("ListHooks.AccountAddSub", gListHooks.AccountAddSub),
      Of("ListHooks.ItemSalesTaxQuerySub", gListHooks.ItemSalesTaxQuerySub),
      Of("ListHooks.RepToInitials", gListHooks.RepToInitials),
      Of("BuilderHooks.CustomerAddSubIIF", gBuilderHooks.CustomerAddSubIIF),
      Of("BuilderHooks.CustomerAddSubIIFTrns", gBuilderHooks.CustomerAddSubIIFTrns),
      Of("PurchaseHooks.SetBlockNameDate", gPurchaseHooks.SetBlockNameDate),
  };
}

// Every window with its declaration table.
std::vector<std::pair<Form*, forms::FormDecl>> Windows() {
  return {{&frmMain(), forms::FrmMainDecl()},
          {&frmSettingsBase(), forms::FrmSettingsBaseDecl()},
          {&frmSettings(), forms::FrmSettingsDecl()},
          {&frmQBCacheTrans(), forms::FrmQBCacheTransDecl()},
          {&frmInternal(), forms::FrmInternalDecl()},
          {&frmListMappings(), forms::FrmListMappingsDecl()},
          {&frmQBFiles(), forms::FrmQBFilesDecl()},
          {&frmImportResults(), forms::FrmImportResultsDecl()},
          {&frmSplash(), forms::FrmSplashDecl()},
          {&frmAbout(), forms::FrmAboutDecl()},
          {&frmProductUpdate(), forms::FrmProductUpdateDecl()}};
}

bool IsParentMenu(const Form& f, const Control& menu) {
  for (const Control* c : f.Controls())
    if (c->Container() == &menu && c->IsKind(ControlKind::Menu)) return true;
  return false;
}

// Whether the control's handler of the event is set; false for an event the
// kind does not have (a table naming it is itself the fault).
bool Handles(Control& c, const std::string& event) {
  if (event == "Click") return static_cast<bool>(c.OnClick);
  if (event == "DblClick") return static_cast<bool>(c.OnDblClick);
  if (c.IsKind(ControlKind::TextBox)) {
    auto& t = static_cast<TextBox&>(c);
    if (event == "Change") return static_cast<bool>(t.OnChange);
    if (event == "Validate") return static_cast<bool>(t.OnValidate);
  }
  if (c.IsKind(ControlKind::ComboBox) && event == "Change") return static_cast<bool>(static_cast<ComboBox&>(c).OnChange);
  if (c.IsKind(ControlKind::Timer) && event == "Timer") return static_cast<bool>(static_cast<Timer&>(c).OnTimer);
  return false;
}

bool FormHandles(Form& f, const std::string& event) {
  if (event == "Load") return static_cast<bool>(f.OnLoad);
  if (event == "QueryUnload") return static_cast<bool>(f.OnQueryUnload);
  if (event == "Resize") return static_cast<bool>(f.OnResize);
  return false;
}

std::string Full(const Form& f, const Control& c, const std::string& event) {
  std::string name = f.Name() + "." + c.Name();
  if (c.Index() >= 0) name += "(" + std::to_string(c.Index()) + ")";
  return name + "." + event;
}

// The control events the tables declare, with the ones every control of a
// kind has: a button's and an end menu entry's Click, a timer's tick.
std::vector<Binding> ControlEvents() {
  std::vector<Binding> out;
  for (auto& [form, decl] : Windows()) {
    for (const std::string& event : decl.events) out.push_back({form->Name() + "." + event, FormHandles(*form, event)});
    for (Control* c : form->Controls()) {
      std::vector<std::string> events;
      if (c->IsKind(ControlKind::CommandButton)) events.push_back("Click");
      if (c->IsKind(ControlKind::Menu) && !IsParentMenu(*form, *c)) events.push_back("Click");
      if (c->IsKind(ControlKind::Timer)) events.push_back("Timer");
      for (const forms::ControlDecl& row : decl.controls)
        if (row.name == c->Name() && row.index == c->Index()) events.insert(events.end(), row.events.begin(), row.events.end());
      for (const std::string& e : events) {
        // An array member's handler is named by the array ("lblQBIIFdir.DblClick").
        std::string name = Full(*form, *c, e), arrayName = form->Name() + "." + c->Name() + "." + e;
        if (kNothingCalls.count(name) || kNothingCalls.count(arrayName)) continue;
        out.push_back({name, Handles(*c, e)});
      }
    }
  }
  return out;
}

std::vector<std::string> Unbound(const std::vector<Binding>& all) {
  std::vector<std::string> out;
  for (const Binding& b : all)
    if (!b.bound && !kNothingCalls.count(b.name)) out.push_back(b.name);
  return out;
}

class WiringGuardTest : public WiredTest {};

TEST_F(WiringGuardTest, EveryHookAndServiceIsBound) {
  // Every std::function is the same size, so a member added to a structure
  // without a line in HookMembers changes these sums.
  constexpr size_t fn = sizeof(Fn);
  EXPECT_EQ(sizeof(RuntimeHooks), 12 * fn);
  EXPECT_EQ(sizeof(ImportServices), 14 * fn);
  EXPECT_EQ(sizeof(CaptureHooks), 2 * sizeof(std::map<std::string, Fn>) + 18 * fn);
  EXPECT_EQ(sizeof(ListHooks), 3 * fn);
  EXPECT_EQ(sizeof(BuilderHooks), 2 * fn);
  EXPECT_EQ(sizeof(PurchaseHooks), 1 * fn);
  EXPECT_EQ(Unbound(HookMembers()), std::vector<std::string>{});
}

TEST_F(WiringGuardTest, EveryWindowMethodIsBound) {
  std::vector<Binding> methods;
  for (const FormMethodSlot* slot : FormMethodSlots())
    methods.push_back({std::string(slot->Window()) + "." + slot->Name(), slot->Bound()});
  ASSERT_GT(methods.size(), 50u);  // the main window's table and the results window's
  EXPECT_EQ(Unbound(methods), std::vector<std::string>{});
}

TEST_F(WiringGuardTest, EveryDeclaredControlEventIsHandled) {
  EXPECT_EQ(Unbound(ControlEvents()), std::vector<std::string>{});
}

}  // namespace
}  // namespace bp::test
