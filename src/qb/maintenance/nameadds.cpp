// Single-name list adds: vendor, ship method, customer message, payment
// method and standard terms, each from a name.
#include "iif/state.h"
#include "qb/lists/common.h"
#include "qb/maintenance/common.h"
#include "qb/session/main_window.h"
#include "qb/session/sender.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "transactions/builders/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "forms/results_methods.h"
#include "vb/vb.h"

namespace bp {

namespace {

// Lists a record just added on the results window's page of other lists.
void ListAdded(const std::string& type, const qbfc::ObjectPtr& ret) {
  // A null record, as when a response carries no detail, adds no results line.
  if (!ret) return;
  ReportResult(frmImportResultsMethods().DoViewAddOther, "OK", TextAt(ret, {"Name"}), "", "", "", type + " Added",
               "LISTID=\t" + TextAt(ret, {"ListID"}));
}

constexpr const char* kStopPrompt = "Hit YES to continue, NO to terminate, Cancel to STOP Import";

// Only ASCII a-z are raised, so plain letters compare without case while every other byte must
// match exactly.
std::string UpperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string CrLfToTabs(std::string s) {
  // Each CRLF becomes one tab so a multi-line message fits one tab-separated log row: "a\r\nb"
  // becomes "a\tb".
  for (std::size_t p; (p = s.find("\r\n")) != std::string::npos;) s.replace(p, 2, "\t");
  return s;
}

// The first response of a directly sent set, taken into the status globals.
qbfc::ResponsePtr FirstResponse(const qbfc::ResponseSetPtr& rs) {
  // A null set or an empty response list gives a null response, which is still handed to
  // TakeStatus.
  qbfc::ResponsePtr r = rs && rs->ResponseList()->Count() > 0 ? rs->ResponseList()->GetAt(0) : nullptr;
  maint::TakeStatus(r);
  return r;
}

}  // namespace

bool VendorAddSub(const std::string& name) {
  try {
    if (!QBOpen()) return false;
    // The shared names set is cleared first so requests left from an earlier call are not sent
    // again.
    gRqNames->ClearRequests();
    gRqNames->Attributes().OnError = 1;
    qbfc::ObjectPtr add = gRqNames->AppendVendorAddRq();
    maint::Step([&] { add->Member("Name")->SetValue(name); });
    // The vendor name is written a second time, as the first address line.
    maint::Step([&] { QBSetVal(add->Member("VendorAddress")->Member("Addr1"), name); });
    gRsNames = gQBSessionMgr->DoRequests(gRqNames);
    // Preset to Yes so every path that shows no dialog leaves "go on" in gMsgAnswer.
    gMsgAnswer = ans::Yes;
    FirstResponse(gRsNames);
    gMsg = maint::StatusText();
    // 0 and 530 both count as added; status 1 returns false with no dialog.
    if (gRsStatusCode == 0 || gRsStatusCode == 530) return true;
    if (gRsStatusCode == 1) return false;
    FnDebug(gMsg);
    FnDebug("ResponseXML " + maint::XmlOf(gRsNames));
    FnDebug("RequestXML " + maint::XmlOf(gRqNames));
    gMsg = "Vendor " + name + " in  transaction (" + gTrnsRefNo + ") not defined in QB. Please correct and redo\r\n" +
           "Continue? ";
    // A failed add is an ERROR; No goes through the terminate confirmation.
    DoErrorsNoReturn(gMsg, "ERROR\t" + std::to_string(gRecNo) + "\t" + name + "\t" + CrLfToTabs(gMsg),
                     kPromptContinue, mb::YesNo, ans::No);
    // False whatever the user answered; the answer stays in gMsgAnswer for the caller.
    return false;
  } catch (const VbError& e) {
    gMsg = "Vendor add sub iif crashed " + std::to_string(e.Number()) + " " + e.Description();
    FnDebug(gMsg);
    DoErrorsNoReturn(gMsg, "CRITICAL\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
    return false;
  }
}

bool ShipMethodAddSub(const std::string& name) {
  // The cached list is searched first, without case, so "ups" finds "UPS" and sends no request.
  const std::string wanted = UpperAscii(name);
  for (const qbfc::ObjectPtr& rec : gShipMethods.Coll) {
    qbfc::ObjectPtr n = rec ? rec->Member("Name") : nullptr;
    if (n && UpperAscii(n->GetAsString()) == wanted) {
      // A hit fills gShipMethods.Ret, the same slot a new add fills, so callers read either case
      // from there.
      gShipMethods.Ret = rec;
      return true;
    }
  }
  if (!QBOpen()) return false;
  gRqItems->ClearRequests();
  qbfc::ObjectPtr add = gRqItems->AppendShipMethodAddRq();
  QBSetVal(add->Member("Name"), name);
  if (!QBDoRequest("Ship Methodadd", gRqItems, &gRsItems, true, true, true)) return false;
  // The detail is read from the global gRs after the send; with no detail the add still returns
  // true but nothing is cached, so a later call for the name sends another add.
  if (gRs && gRs->Detail()) {
    ListAdded("Ship Method", gRs->Detail());
    gShipMethods.Ret = gRs->Detail();
    // Appending to the cache lets the next lookup of this name end locally.
    gShipMethods.Coll.push_back(gShipMethods.Ret);
  }
  return true;
}

bool CustomerMsgAddSub(const std::string& nameIn, std::vector<std::string>* names, RecColl* records) {
  try {
    std::string name = nameIn;
    // Colons are replaced: "Net:30" is sent as "Net-30".
    for (char& c : name)
      if (c == ':') c = '-';
    // The caller opens the session; without one there is no set to fill.
    if (!gQBIsOpen || !gRqNames) throw VbError(91, "Object variable not set (no open session)");
    gRqNames->ClearRequests();
    qbfc::ObjectPtr add = gRqNames->AppendCustomerMsgAddRq();
    maint::Step([&] { add->Member("Name")->SetValue(name); });
    gRsNames = gQBSessionMgr->DoRequests(gRqNames);
    gTrace = "CMAS, Do QB return";
    const auto& list = gRsNames->ResponseList();
    // Every response is checked; the first whose status is neither 0 nor 530 and whose severity is
    // not "Info" stops the loop with a dialog and false.
    for (int i = 0; i < list->Count(); ++i) {
      maint::TakeStatus(list->GetAt(i));
      gMsg = "Customer Msg Add  Status: Code = " + std::to_string(gRsStatusCode) + ", Message = " + gRsStatusMsg +
             ", Severity = " + gRsSeverity + "\r\nRec#=" + std::to_string(gRecNo);
      gTrace = "CMAS, responses=" + std::to_string(gRsTxn ? gRsTxn->ResponseList()->Count() : 0);
      if (gRsStatusCode != 0 && gRsStatusCode != 530 && gRsSeverity != "Info") {
        DoErrorsNoReturn(gMsg, "ERROR\t\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
        return false;
      }
      if (names) {
        // An empty vector first gets one slot; the name fills the last slot and a new empty one
        // follows, so {"A",""} becomes {"A","B",""}.
        if (names->empty()) names->emplace_back();
        names->back() = name;
        names->emplace_back();
      }
      // The record comes from gRs, not from the list element just read.
      if (records && gRs->Detail()) records->push_back(gRs->Detail());
    }
    return true;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Customer Msg Add Err=" + std::to_string(e.Number()) + " " + e.Description();
    DoErrorsNoReturn(gMsg, "ERROR\t\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
    return false;
  }
}

bool PaymentMethodAddSubComHdr(const std::string& name, bool) {
  // Only the element-not-supported error is logged and passed over; any other VbError reaches the
  // outer catch.
  auto resumeNext = [](auto&& step) {
    try {
      step();
    } catch (const VbError& e) {
      if (e.Number() != err::kElementNotSupported) throw;
      FnDebug("PaymentMethod Add Sub Com Hdr err=" + std::to_string(e.Number()) + " " + e.Description() + " " +
              gTrace + " resume next");
    }
  };
  try {
    if (!QBOpen()) return false;
    gRqListMod->ClearRequests();
    gRqListMod->Attributes().OnError = 0;
    qbfc::ObjectPtr add = gRqListMod->AppendPaymentMethodAddRq();
    resumeNext([&] { add->Member("Name")->SetValue(name); });
    gRsListMod = gQBSessionMgr->DoRequests(gRqListMod);
    gMsgAnswer = ans::Yes;
    qbfc::ResponsePtr r = FirstResponse(gRsListMod);
    // Status 1 counts as success here, unlike VendorAddSub where it returns false.
    if (gRsStatusCode == 0 || gRsStatusCode == 1 || gRsStatusCode == 530) {
      if (r && r->Detail()) {
        ListAdded("Payment Method", r->Detail());
        gPayMethods.Ret = r->Detail();
        gPayMethods.Coll.push_back(gPayMethods.Ret);
      }
      // The counter is raised even when no detail came back.
      ++gRunCounts[9];
      return true;
    }
    gMsg = "PaymentMethod Add Status: Code = " + std::to_string(gRsStatusCode) + ", Message = " + gRsStatusMsg +
           ", Severity = " + gRsSeverity + "\r\nRec#=" + std::to_string(gRecNo - 1) + "\r\n";
    // A method the company holds already (a re-imported list) is no loss.
    DoErrorsWithRec(gMsg, gRsStatusCode == 3100 ? "WARNING" : "ERROR", kPromptContinue, mb::YesNo, ans::No);
    FnDebug(gMsg);
    return false;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "PaymentMethod Add Sub Com Hdr err=" + std::to_string(e.Number()) + " " + e.Description() + " " + gTrace;
    // Every caught error is reported as a WARNING here, never as an ERROR.
    DoErrorsWithRec(gMsg, "WARNING", kPromptContinue, mb::YesNo, ans::No);
    return false;
  }
}

bool StandTermsAddSub(const std::string& name, const std::string& dueDays, const std::string& discountDays,
                      const std::string& discountPct, qbfc::ObjectPtr* terms, std::string* listID) {
  // Outputs are cleared first, so every false return leaves them empty.
  if (terms) terms->reset();
  if (listID) listID->clear();
  try {
    if (!QBOpen()) return false;
    // A fresh set from maint::NewSet is used rather than one of the shared sets.
    qbfc::RequestSetPtr set = maint::NewSet(gCountry);
    set->ClearRequests();
    set->Attributes().OnError = 0;
    qbfc::ObjectPtr add = set->AppendStandardTermsAddRq();
    maint::Step([&] { QBSetVal(add->Member("Name"), name); });
    maint::Step([&] { QBSetVal(add->Member("StdDueDays"), dueDays); });
    maint::Step([&] { QBSetVal(add->Member("StdDiscountDays"), discountDays); });
    maint::Step([&] { QBSetVal(add->Member("DiscountPct"), discountPct); });
    qbfc::ResponseSetPtr rs;
    if (!QBDoRequest("Terms Add", set, &rs, false, true, true)) return false;
    ++gRunCounts[14];
    if (gRs && gRs->Detail()) {
      ListAdded("Terms", gRs->Detail());
      // The outputs are filled only when the response carries a detail; otherwise they stay empty
      // although true is returned.
      if (terms) *terms = gRs->Detail();
      if (listID) {
        qbfc::ObjectPtr id = gRs->Detail()->Member("ListID");
        *listID = id ? id->GetAsString() : "";
      }
    }
    return true;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Stand Terms Add Sub err=" + std::to_string(e.Number()) + " " + e.Description() + "\r\n" + gTrace;
    DoErrorsWithRec(gMsg, "ERROR", kStopPrompt, mb::YesNoCancel, ans::No);
    // Only Cancel on the three-way prompt sets the main status; Yes and No both just return false.
    if (gMsgAnswer == ans::Cancel) SetMainStatus("Operation Canceled (STAS1231)");
    return false;
  }
}

}  // namespace bp
