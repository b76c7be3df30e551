// The vendor import of VEND rows: one vendor add (the name is sent whole),
// the replace of a vendor whose name is in use, then the custom fields.
#include "iif/colids.h"
#include "listimport/names/common.h"
#include "listimport/names/names.h"
#include "listimport/names/state.h"
#include "qb/lists/common.h"
#include "qb/lists/names.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "forms/results_methods.h"

namespace bp {

namespace {

const std::string kStop = kPromptStopImport;

std::string RowName(const ColMap& map, const Record& row) { return names::Field(map, row, gColIds::NAME, nullptr, false); }

// Sends the vendor add; a reference the host reports missing is added and the
// request sent again, at most kNamesMaxSends times in all.
qbfc::ResponseSetPtr SendRepairing() {
  qbfc::ResponseSetPtr rs;
  // Trace: send 1 answers a missing reference; with chkQBIIFSimulation ticked and the repair done,
  // send 2 follows; at send 3 the response is returned whatever it says.
  for (int send = 1;; ++send) {
    rs = names::SendSet(gRqVendQuery);
    // 3100 (name in use) is handed back at once: adding a reference cannot cure it, and the caller
    // may replace the vendor instead.
    if (names::NameAddOk(gRsStatusCode) || gRsStatusCode == 3100 || send >= kNamesMaxSends) return rs;
    if (!names::MainBox("chkQBIIFSimulation", true) || !names::RepairMissingRef(gRsStatusMsg, gRsStatusCode)) return rs;
    FnDebug("Vendor add sent again after adding a missing reference, send " + std::to_string(send + 1));
  }
}

// Looks the vendor up by the name the request carries and modifies it from the row; false, after
// an ERROR question, when the query finds nothing.
bool Replace(const ColMap& map, const Record& row, const qbfc::ObjectPtr& rq, const std::string& status) {
  std::string name;
  GetQBValue(rq->Member("Name"), name);
  if (!VendorQuerySub(name)) {
    const std::string msg = "Vendor Could not be added " + RowName(map, row) + " rec=" + std::to_string(gRecNo) + " " + status;
    names::Ask(msg, "ERROR\t\t" + msg, kStop, mb::YesNoCancel);
    return false;
  }
  const std::string listID = TextAt(gVendors.Ret, {"ListID"});
  const std::string editSeq = TextAt(gVendors.Ret, {"EditSequence"});
  gLastListID = listID;
  gLastEditSeq = editSeq;
  if (!VendorModSubIIF(map, listID, editSeq, row)) return false;
  // Set again after the mod, since the caller writes the custom fields against gLastListID.
  gLastListID = listID;
  return true;
}

}  // namespace

// Adds one vendor from a VEND row; every exit goes through entry.Done so the stop flag and
// gMsgAnswer are settled for the caller. When the add is refused because the name is in use and
// chkAddAndReplaceLists is ticked, the existing vendor is modified instead; after either success
// the row's custom fields follow.
bool VendorAddSubIIF(const ColMap& map, const Record& row) {
  names::Entry entry;
  gRoutineLabel = "Vendor add sub iif";
  FnDebug("Vendor add sub iif " + RowName(map, row));
  try {
    if (!QBOpen()) return entry.Done(false);
    gListName = RowName(map, row);
    if (names::BadName("Vendor", gListName)) return entry.Done(false);
    qbfc::ObjectPtr rq = names::NewRequest(gRqVendQuery, "VendorAddRq")->Member("VendorAdd");
    // Nothing is sent when filling the request failed or the user cancelled a question asked while
    // filling it.
    if (!DoVendorAddModCommonIIF(rq, map, row) || names::CancelAnswered()) return entry.Done(false);
    // Cleared so a failed add cannot hand an earlier vendor's ListID to the custom-field writer.
    gLastListID.clear();
    qbfc::ResponseSetPtr rs = SendRepairing();
    gVendors.Response = rs;
    const std::string status = names::StatusText();
    bool result = true;
    if (names::NameAddOk(gRsStatusCode)) {
      qbfc::ObjectPtr ret = names::FirstRecord(rs);
      gVendors.Ret = ret;
      gLastListID = TextAt(ret, {"ListID"});
      gLastEditSeq = TextAt(ret, {"EditSequence"});
      ReportResult(frmImportResultsMethods().DoViewAddOther, "OK", TextAt(ret, {"Name"}), "", "", "", "Vendor Added",
                   "LISTID=\t" + gLastListID);
    } else {
      names::LogExchange(status, rs, gRqVendQuery);
      const std::string upper = UpperOf(gRsStatusMsg);
      // Both tests use the upper-cased status text, so the host's wording matches whatever its
      // case.
      const bool inUse = gRsStatusCode == 3100 && (upper.find("ALREADY IN") != std::string::npos ||
                                                   upper.find("ALREADY USING ") != std::string::npos);
      if (inUse && names::MainBox("chkAddAndReplaceLists", true)) {
        result = Replace(map, row, rq, status);
      } else {
        const std::string msg = "Vendor " + RowName(map, row) + " rec=" + std::to_string(gRecNo) + " " + status;
        names::Ask(msg, "ERROR\t\t" + msg, kStop, mb::YesNoCancel, "Operation Canceled (VASI39):level=-2:exit function");
        result = false;
      }
      if (!result) {
        // The refused add is removed from the shared set so the next vendor's send does not carry
        // it.
        gRqVendQuery->ClearRequests();
        return entry.Done(false);
      }
    }
    // The vendor is in the company: a custom field the host refuses is
    // reported by the writer and leaves the vendor imported.
    if (!DoCommonDataExtIIF(map, cfowner::Vendor, gLastListID, row) && names::CancelAnswered())
      return entry.Done(false);
    // Reached after an add or a successful replace; result is true on both paths.
    gRqVendQuery->ClearRequests();
    return entry.Done(result);
  } catch (const VbError& e) {
    gMsg = "Vendor Add Sub IIF err=" + std::to_string(e.Number()) + " " + e.Description();
    FnDebug(gMsg);
    names::Ask(gMsg, "ERROR\t" + gMsg, kStop, mb::YesNoCancel);
    return entry.Done(false);
  }
}

// Modifies the vendor with listID and editSeq from the row, on a request set copied from
// gRqVendQuery; on success gVendors.Ret takes the returned record.
bool VendorModSubIIF(const ColMap& map, const std::string& listID, const std::string& editSeq, const Record& row) {
  names::Entry entry;
  try {
    if (!QBOpen()) return entry.Done(false);
    // A set of its own: the transaction being captured in gRqTxn survives.
    qbfc::RequestSetPtr set = NewSetLike(gRqVendQuery);
    qbfc::ObjectPtr rq = names::NewRequest(set, "VendorModRq")->Member("VendorMod");
    rq->Member("ListID")->SetValue(listID);
    rq->Member("EditSequence")->SetValue(editSeq);
    if (!DoVendorAddModCommonIIF(rq, map, row) || names::CancelAnswered()) return entry.Done(false);
    qbfc::ResponseSetPtr rs = names::SendSet(set);
    const std::string status = names::StatusText();
    if (names::NameAddOk(gRsStatusCode)) {
      // A response without a record keeps the one the query stored.
      if (qbfc::ObjectPtr ret = names::FirstRecord(rs)) gVendors.Ret = ret;
      return entry.Done(true);
    }
    // Logged against set, the request actually sent, not the shared vendor set.
    names::LogExchange(status, rs, set);
    const std::string msg = "Vendor " + RowName(map, row) + " rec=" + std::to_string(gRecNo) + " " + status;
    names::Ask(msg, "ERROR\t\t" + msg, kStop, mb::YesNoCancel);
    return entry.Done(false);
  } catch (const VbError& e) {
    gMsg = "Vendor mod sub iif crashed err=" + std::to_string(e.Number()) + " " + e.Description();
    FnDebug(gMsg);
    names::Ask(gMsg, "ERROR\t" + gMsg, kStop, mb::YesNoCancel);
    return entry.Done(false);
  }
}

}  // namespace bp
