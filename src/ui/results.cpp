// The import results window: fixed-width result lines on four pages, Clear and
// Clear All, "See in QB" (a display request for the selected line's record)
// and the width rule that keeps the lists as wide as the window.
#include "ui/results.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/toolkit/toolkit.h"
#include "qb/session/display.h"
#include "qb/session/state.h"
#include "runtime/hooks.h"
#include "runtime/messages.h"
#include "runtime/settings.h"
#include "runtime/state.h"
#include "runtime/markers.h"
#include "forms/forms.h"
#include "forms/results_methods.h"

namespace bp {
namespace {

// Width state of the window (twips).
int gDesignWidth = 14385;  // the window is never left narrower
int gLastWidth = 14385;    // width at the end of the last width pass
int gButtonGap = 105;      // left of cmdClose minus the right edge of SSTab1

ListBox& ResultList(int page) { return frmImportResults().ListArr("lstImportResults")[page]; }
void ResultsMsg(const std::string& text) { frmImportResults().Lbl("lblMsg").SetCaption(text); }

// The text padded with blanks to the width, or its first width characters.
std::string Field(const std::string& text, size_t width) {
  std::string s = text.substr(0, width);
  s.resize(width, ' ');
  return s;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::vector<std::string> SplitTabs(const std::string& s) {
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == '\t')
      out.emplace_back();
    else
      out.back().push_back(c);
  }
  return out;
}

std::string ReplaceAll(std::string s, const std::string& what) {
  if (what.empty()) return s;
  for (size_t at; (at = s.find(what)) != std::string::npos;) s.erase(at, what.size());
  return s;
}

// The identifier part of a customer or item line. An empty identifier gives
// an empty part.
std::string IdPart(const std::string& id, const std::string& refNo, bool keepShortListId) {
  const std::vector<std::string> pieces = SplitTabs(id);
  if (Upper(id).find("LISTID=") == std::string::npos) return pieces.back();
  if (pieces.size() >= 4) return " added via ref#" + refNo + " " + id;
  return keepShortListId ? id : "";
}

// Runs one add method: a failure is reported with its label and adds nothing.
bool AddLine(const char* label, int page, const std::function<std::string()>& build) {
  try {
    ResultList(page).AddItem(build());
    return true;
  } catch (const VbError& e) {
    ReportErr(label, e, {.Tabs = 3, .Join = ""});
    return false;
  }
}

void BringCompanyToFront() {
  try {
    AppActivate(gCompanyName);
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    if (e.Number() == 5 && gIsSampleCompany) {
      try {
        AppActivate("Sample " + gCompanyName);
      } catch (...) {
      }
    }
  }
}

// The transaction display type named by the line, -1 when none.
int TxnTypeOf(const std::string& upper) {
  struct Rule {
    std::vector<const char*> words;
    int type;
  };
  static const std::vector<Rule> rules = {
      {{"(INVOICE)"}, 12},   {{"RECEIPT"}, 18}, {{"(SALES"}, 17}, {{"(PURCHASE O", "(PURCHASEO"}, 15},
      {{"RECEIVE PAYMENT", "RECEIVEPAYMENT"}, 16}, {{"CREDITCARDCH", "CREDIT CARD CH"}, 6}, {{"(BILL)"}, 0}};
  for (const Rule& r : rules)
    for (const char* w : r.words)
      if (upper.find(w) != std::string::npos) return r.type;
  return -1;
}

// The display requests need the session: an import closes its own when it
// ends, so it is opened again here, as the other commands that talk to the
// host do. When it cannot be opened the user is told, and the program goes on.
bool SessionOpenOrSay() {
  if (gQBIsOpen || (Hooks().QBOpen && Hooks().QBOpen("", ""))) return true;
  ResultsMsg(gQBName + " is not open: the record cannot be displayed");
  MyMsgBox(gQBName + " is not open: the record cannot be displayed");
  return false;
}

bool ViewLine(int page, const std::string& line) {
  const std::string upper = Upper(line);
  const std::string pageCaption = frmImportResults().Tab("SSTab1").TabCaption(page);
  if (size_t at = upper.find("LISTID="); at != std::string::npos) {
    const std::string rest = line.substr(at + 7);
    if (rest.empty()) {
      MyMsgBox("ListID not available to get record");
      return true;
    }
    const int type = pageCaption == "Items" ? 3 : pageCaption == "Customers" ? 1 : -1;
    if (type < 0 || rest.find('\t') == std::string::npos) return true;
    if (!SessionOpenOrSay()) return false;
    ResultsMsg("Going to " + gQBName);
    const bool shown = ListDisplayModSub(SplitTabs(rest).back(), type);
    BringCompanyToFront();
    ResultsMsg("Back from " + gQBName);
    return shown;
  }
  if (size_t at = upper.find("TXNID="); at != std::string::npos) {
    const std::string rest = line.substr(at + 6);
    if (rest.empty()) MyMsgBox("TxnID not available to get record");
    const int type = TxnTypeOf(upper);
    if (type < 0 || rest.find('\t') == std::string::npos) {
      ResultsMsg("Display not supported for this list type");
      return true;
    }
    if (!SessionOpenOrSay()) return false;
    ResultsMsg("Going to " + gQBName);
    const bool shown = TxnDisplayModSub(SplitTabs(rest).back(), type);
    BringCompanyToFront();
    return shown;
  }
  ResultsMsg("No ID to use for display");
  return true;
}

void ClearAll() {
  for (int i = 0; i < 4; ++i) ResultList(i).Clear();
  ResultsMsg("All Clear");
}

void ResultsLoad() {
  Form& f = frmImportResults();
  f.Lbl("lblCopyRight").SetCaption(App().LegalCopyright);
  gDesignWidth = gLastWidth = f.Width();
  gButtonGap = f.Button("cmdClose").Left() - (f.Tab("SSTab1").Left() + f.Tab("SSTab1").Width());
  ResultsMsg("");
  TabControl& tabs = f.Tab("SSTab1");
  for (int i = 1; i < tabs.Tabs(); ++i)
    if (tabs.TabCaption(i).rfind("Tab ", 0) == 0 || tabs.TabCaption(i).rfind("Internal", 0) == 0)
      tabs.SetTabVisible(i, false);
  ReadIni("frmImportResults", true);
  tabs.SetTab(0);
  SetPVEnables("frmImportResults", "for testing");
}

}  // namespace

bool DoViewAddTrans(const std::string& pCode, const std::string& pName, const std::string& pRefNo,
                    const std::string& pAmt, const std::string& pDate, const std::string& pType,
                    const std::string& pID) {
  return AddLine("Do Vew Add Trans Err=", 0, [&] {
    return Field(pCode, 8) + Field(pType, 20) + Field(pRefNo, 12) + Field(pDate, 11) + Field(pAmt, 9) +
           Field(pName, 45) + pID;
  });
}

bool DoViewAddCustomers(const std::string& pCode, const std::string& pName, const std::string& pRefNo,
                        const std::string&, const std::string&, const std::string& pType, const std::string& pID) {
  return AddLine("Do Vew Add Customers Err=", 1, [&] {
    return Field(pCode, 8) + Field(pType, 12) + Field(pName, 20) + IdPart(pID, pRefNo, true);
  });
}

bool DoViewAddItems(const std::string& pCode, const std::string& pName, const std::string& pRefNo,
                    const std::string&, const std::string&, const std::string& pType, const std::string& pID) {
  // A short "LISTID=" identifier is kept whole, as on the customers page, so
  // the line can be opened.
  return AddLine("Do Vew Add Items  Err=", 2, [&] {
    return Field(pCode, 8) + Field(pType, 9) + Field(pName, 45) + IdPart(pID, pRefNo, true);
  });
}

bool DoViewAddOther(const std::string& pCode, const std::string& pName, const std::string&, const std::string&,
                    const std::string&, const std::string& pType, const std::string& pID) {
  return AddLine("Do Vew Add Other Err=", 3, [&] {
    return Field(pCode, 9) + Field(ReplaceAll(ReplaceAll(pType, " Added"), pName), 18) + Field(pName, 30) + pID;
  });
}

bool ResultsLogicalFormLoad() {
  Form& f = frmImportResults();
  f.Load();
  f.Lbl("lblCopyRight").SetCaption(App().LegalCopyright);
  ResultsMsg("");
  TabControl& tabs = f.Tab("SSTab1");
  for (int i = 0; i < 4; ++i) {
    tabs.SetTab(i);
    tabs.SetFontBold(ResultList(i).ListCount() > 0);
  }
  tabs.SetTab(0);
  return true;
}

bool DoViewQB(int page) {
  try {
    ListBox& list = ResultList(page);
    if (list.SelCount() == 0 || !list.Enabled()) {
      ResultsMsg("Nothing selected in list box");
      MyMsgBox("Nothing selected in list box");
      return false;
    }
    ResultsMsg("Requesting " + gQBName + " to display transaction/list");
    bool shown = true;
    for (int i = 0; i < list.ListCount(); ++i)
      if (list.Selected(i)) shown = ViewLine(page, list.List(i)) && shown;
    return shown;
  } catch (const VbError& e) {
    ReportErr("Do View QB Err=", e, {.Tabs = 3, .Join = ""});
    return false;
  }
}

void AdjustResultsWidth() {
  Form& f = frmImportResults();
  if (f.WindowState() != 0) return;  // a minimised window is left alone
  if (f.Width() < gDesignWidth) {
    for (int i = 0; i < 5; ++i) Beep();
    f.SetWidth(gDesignWidth);
    return;
  }
  if (f.Width() == gLastWidth) return;
  const int delta = f.Width() - gLastWidth;
  TabControl& tabs = f.Tab("SSTab1");
  if (tabs.Width() + delta > 0) tabs.SetWidth(tabs.Width() + delta);
  for (Control* c : f.Controls()) {
    if (c == &tabs || c->IsKind(ControlKind::Menu)) continue;
    if (c->IsKind(ControlKind::CommandButton)) {
      if (c->Name() != "cmdClear") c->SetLeft(tabs.Left() + tabs.Width() + gButtonGap);
      continue;
    }
    if (c->Width() + delta > 0) c->SetWidth(c->Width() + delta);
  }
  gLastWidth = f.Width();
}

void BindImportResults() {
  FrmImportResultsMethods& m = frmImportResultsMethods();
  m.DoViewAddTrans.Bind(DoViewAddTrans);
  m.DoViewAddCustomers.Bind(DoViewAddCustomers);
  m.DoViewAddItems.Bind(DoViewAddItems);
  m.DoViewAddOther.Bind(DoViewAddOther);
  Form& f = frmImportResults();
  f.OnLoad = ResultsLoad;
  f.OnResize = AdjustResultsWidth;
  f.Mnu("mnuViewAdjust").OnClick = AdjustResultsWidth;
  f.ButtonArr("cmdClear").SetOnClick([](int i) { ResultList(i).Clear(); });
  f.Button("cmdClearAll").OnClick = ClearAll;
  f.Mnu("mnuClearAll").OnClick = ClearAll;
  f.Button("cmdClose").OnClick = [] { frmImportResults().Hide(); };
  f.Mnu("mnuClose").OnClick = [] { frmImportResults().Hide(); };
  f.Button("cmdImportSeeInQB").OnClick = [] { DoViewQB(frmImportResults().Tab("SSTab1").Tab()); };
  for (ListBox* l : f.ListArr("lstImportResults")) l->OnDblClick = [i = l->Index()] { DoViewQB(i); };
  f.OnQueryUnload = [](int& cancel, int mode) { DoQueryUnload("frmImportResults", mode, cancel); };
  f.OnUnload = [](int&) { frmImportResults().Hide(); };
  frmMain().Button("cmdDetails").OnClick = [] {
    if (ResultsLogicalFormLoad()) frmImportResults().Show(vbModal);
  };
}

}  // namespace bp
