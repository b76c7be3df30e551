// A vendor that a transaction names but the company lacks, added from the
// transaction's saved TRNS row. Vendors are flat: a name with ":" levels adds
// the vendor of its last level (and, with "Add Parents", the vendors of the
// levels before it first); nothing ties them, and the transaction's reference
// to the whole name still fails on its resend.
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

// The add was refused because the name is in use: another kind of entry
// holding it marks the block bad; an existing vendor is replaced from the
// row (on a request set of its own). False in every case.
void NameInUse(const ColMap& map, const Record& row, const std::string& name, const std::string& parent) {
  std::string word;
  int kind = -1;
  EntityQueryArgs a;
  a.name = name;
  a.kindWord = &word;
  a.kindCode = &kind;
  if (EntityQuerySub(a) && kind != 3) {
    names::AskWithRec("Name (" + name + ") already is defined as a " + GetEntityTypeName(kind) +
                          " cannot add nor transaction applied to it",
                      "ERROR", kStop, mb::YesNoCancel, "Canceled (CASI02952B)");
    if (gMsgAnswer != ans::Cancel) gTrnsBad = true;
    return;
  }
  const std::string wanted = parent.empty() ? name : parent + ":" + name;
  if (!VendorQuerySub(wanted)) {
    FnDebug("Vendor add sub iif Query not found (Trans) rec=" + std::to_string(gRecNo) + " cust=" + wanted);
    return;
  }
  gLastListID = TextAt(gVendors.Ret, {"ListID"});
  gLastEditSeq = TextAt(gVendors.Ret, {"EditSequence"});
  VendorModSubIIF(map, gLastListID, gLastEditSeq, row);
  gLastListID = TextAt(gVendors.Ret, {"ListID"});
  gLastEditSeq = TextAt(gVendors.Ret, {"EditSequence"});
}

}  // namespace

bool VendorAddSubIIFTrns(const ColMap& map, const std::string& name, const std::string& /*unused*/) {
  names::Entry entry;
  gRoutineLabel = "Vendor Add Sub IIF Trns";
  FnDebug("Vendor Add Sub IIF Trns " + name);
  const Record& row = gTrnsFields;
  try {
    if (!QBOpen()) return entry.Done(false);
    const std::string full = name.empty() ? names::Field(map, row, gColIds::NAME) : name;
    gListName = full;
    if (full.empty()) {
      const std::string n = std::to_string(gRecNo);
      names::Ask("Blank row # " + n, "WARNING\t" + n + "\tBlank row # " + n, kPromptContinue, mb::YesNo);
      return entry.Done(false);
    }
    if (names::BadName("Vendor", full)) return entry.Done(false);
    // The vendor is the last level, as it stands; the levels before it are
    // added first as vendors of their own (the result of that add is not
    // what decides this one).
    const names::NameParts parts = names::SplitName(full);
    const std::string& vendor = parts.leaf;
    const std::string& parent = parts.parent;
    if (!parent.empty() && names::MainBox("chkAddParents", true) && !VendorQuerySub(parent)) {
      VendorAddSubIIFTrns(map, parent, "");
      if (!QBOpen()) return entry.Done(false);
    }
    qbfc::ObjectPtr rq = names::NewRequest(gRqVendQuery, "VendorAddRq")->Member("VendorAdd");
    if (!DoVendorAddModCommonIIF(rq, map, row)) return entry.Done(false);
    // The name given wins over the row's NAME column.
    QBSetVal(rq->Member("Name"), vendor);
    if (names::CancelAnswered()) return entry.Done(false);

    gLastListID.clear();
    qbfc::ResponseSetPtr rs = names::SendSet(gRqVendQuery);
    gVendors.Response = rs;
    const std::string status = names::StatusText();
    if (names::NameAddOk(gRsStatusCode)) {
      qbfc::ObjectPtr ret = names::FirstRecord(rs);
      gVendors.Ret = ret;
      gLastListID = TextAt(ret, {"ListID"});
      gLastEditSeq = TextAt(ret, {"EditSequence"});
      ReportResult(frmImportResultsMethods().DoViewAddOther, "OK", TextAt(ret, {"Name"}), "", "", "", "Vendor Added",
                   "LISTID=\t" + gLastListID);
      return entry.Done(true);
    }
    names::LogExchange(status, rs, gRqVendQuery);
    gMsgAnswer = ans::Yes;
    if (gRsStatusCode == 3100 && UpperOf(gRsStatusMsg).find("ALREADY IN") != std::string::npos &&
        names::MainBox("chkAddAndReplaceLists", true)) {
      std::string sent;
      GetQBValue(rq->Member("Name"), sent);
      NameInUse(map, row, sent, parent);
      return entry.Done(false);
    }
    const std::string own = names::Field(map, row, gColIds::NAME);
    const std::string msg = "Vendor " + own + " " + status;
    names::Ask(msg, "ERROR\t" + own + "\t" + msg, kStop, mb::YesNoCancel, "Import Aborted (CASIT3050)");
    return entry.Done(false);
  } catch (const VbError& e) {
    gMsg = "Vendor Add Sub iif trns err " + std::to_string(e.Number()) + " " + e.Description() + ", rec#=" +
           std::to_string(gRecNo);
    FnDebug(gMsg);
    names::Ask(gMsg, "ERROR\t\t" + gMsg, kStop, mb::YesNoCancel);
    return entry.Done(false);
  }
}

}  // namespace bp
