// frmSettingsBase, "Base Settings (Performance, etc.)": list loading, list
// and transaction caches, log deletion ages, rounding formats.
#include "forms/form_table.h"

namespace bp::forms {

// Fills two of the three tabs: Performance holds the feature, transaction-cache and file-age
// frames, and Other holds the rounding formats and the QBOE billed value; nothing is placed on the
// third tab here.
FormDecl FrmSettingsBaseDecl() {
  FormDecl f;
  f.name = "frmSettingsBase";
  f.events = {"Load", "QueryUnload"};
  f.caption = "Base Settings (Performance, etc.)";
  f.tabsName = "SSTab1";
  f.tabs = {{"Performance"}, {"Other"}, {"Tab 2"}};
  f.firstTab = 0;

  // perf and other name the first two tabs as members 0 and 1 of the tab control.
  const std::string perf = "SSTab1(0)";
  // Frame2 is a control array: index 0 is the features frame, 1 the file-age frame and 4 the
  // hidden Item Query frame, which sits inside the features frame rather than on the tab.
  const std::string features = "Frame2(0)";
  const std::string itemQuery = "Frame2(4)";
  // The list cache frame is nested in the features frame, while the transaction cache frame sits
  // directly on the Performance tab.
  const std::string cache = "fraCache";
  const std::string trans = "fraCacheTrans";
  const std::string ages = "Frame2(1)";
  const std::string other = "SSTab1(1)";
  // Holds a reference so the inserts below land in the returned declaration; the tab control is
  // pushed before the controls placed on its tabs.
  auto& c = f.controls;
  c.push_back(TabCtl("SSTab1"));
  // In this list the lbl members take indices 50 to 58, one each, with 57 used early in the
  // features frame; chkBypassItemQuery is given the key chkBypassItemsQuery, which differs from
  // its name; optItemQuery is a three-member option group whose member 0 starts selected; the
  // three date pickers of the transaction frame carry NoKey; and Price and Cost share the default
  // format #.00### while Amount has #.00.
  c.insert(c.end(), {
      Chk("chkSkipIncludeRet", "chkSkipIncludeRet", false).In(perf),

      Fra("Frame2", "Performance Features").Idx(0).In(perf),
      Chk("chkBypassCustomerQuery", "Bypass Initial Customer Query", true).In(features),
      Chk("chkBypassItemQuery", "Bypass Initial Items Query", true).Key("chkBypassItemsQuery").In(features),
      Chk("chkBypassVendorQuery", "Bypass Initial Vendor Query", true).Tip(kTestingTip).In(features),
      Lbl("lbl", "Iteration (0 = none)").Idx(57).Tip(kTestingTip).In(features),
      Txt("txtIterationMax", "200").Tip(kTestingTip).In(features),

      Fra("Frame2", "Item Query").Idx(4).Hidden().Tip(kTestingTip).In(features),
      Opt("optItemQuery", "Item Query Always", true).Idx(0).In(itemQuery),
      Opt("optItemQuery", "Item Query Never", false).Idx(1).In(itemQuery),
      Opt("optItemQuery", "Item Query If Bypass", false).Idx(2).In(itemQuery),

      Fra(cache, "Cache").Tip(kTestingTip).In(features),
      Txt("txtCacheFN", "MorvilCache.Dat").In(cache),
      Chk("chkCacheEnabled", "Caching Enabled (Lists)", false).Tip(kTestingTip).In(cache),
      Chk("chkCacheCustomers", "Cache Customers", true).In(cache),
      Chk("chkCacheItems", "Cache Items", true).In(cache),
      Chk("chkCacheVendors", "Cache Vendors", true).In(cache),
      Chk("chkCacheDeltaQuery", "Enable Delta Query", true).In(cache),

      Fra(trans, "Cache Transactions").Tip(kTestingTip).In(perf),
      Chk("chkCacheTransReportEnabled", "Enabled", false).In(trans),
      Chk("chkCacheTransReportAutoLoad", "Auto Load at StartUp", false).Tip(kTestingTip).In(trans),
      Lbl("lbl", "Days back from Today").Idx(50).In(trans),
      Txt("txtCacheTransDaysBack", "120").In(trans),
      Txt("txtIterationMaxTrans", "250").Hidden().In(trans),
      Dtp("dtpCacheTransDaysBack").NoKey().In(trans),
      Dtp("dtpCacheLastQDate").NoKey().Tip(kTestingTip).In(trans),
      Dtp("dtpCacheLastQTime").NoKey().Tip(kTestingTip).In(trans),
      Cmd("cmdCacheTransRptLoad", "Load Cache Trans From QB").In(trans),
      Cmd("cmdCacheTransRtpLoadFromFile", "Load Cache Trans From File").Tip(kTestingTip).In(trans),
      Cmd("cmdCacheTransRptWrite", "Write Cache Trans File").Tip(kTestingTip).In(trans),

      Fra("Frame2", "Delete Files after these days").Idx(1).Tip("The files will be deleted after these number of days").In(perf),
      Lbl("lbl", "Debug").Idx(51).In(ages),
      Txt("txtDeleteDaysDebugErr", "8").In(ages),
      Lbl("lbl", "Err/Log").Idx(52).In(ages),
      Txt("txtDeleteDaysErrLog", "8").In(ages),

      Chk("chkDoRounding", "Do Rounding", false).In(other),
      Lbl("lbl", "Rounding Format").Idx(53).For({"txtFormatPrice", "txtFormatCost", "txtFormatAmt"}).In(other),
      Lbl("lbl", "Price").Idx(54).For({"txtFormatPrice"}).In(other),
      Lbl("lbl", "Cost").Idx(55).For({"txtFormatCost"}).In(other),
      Lbl("lbl", "Amount").Idx(56).For({"txtFormatAmt"}).In(other),
      Txt("txtFormatPrice", "#.00###").In(other),
      Txt("txtFormatCost", "#.00###").In(other),
      Txt("txtFormatAmt", "#.00").In(other),
      Lbl("lbl", "QBOE TimeTrack HasBeenBilled=").Idx(58).In(other),
      Txt("txtQBOETimeTrackHasBeenBilled", "1").In(other),

      Cmd("cmdClose", "Close (Save Settings)"),
      Cmd("cmdReturn", "Return (Don't save Settings)"),
      Cmd("cmdSaveSettings", "Save Settings"),
      Lbl("lblMsg", "").Fore(kRed),
      Lbl("lblCopyRight", ""),  // the legal notice, set at load
  });
  return f;
}

}  // namespace bp::forms
