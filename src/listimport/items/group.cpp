// Group items: the GRP row opens a group add, every INVITEM row after it is
// one of its lines, and the ENDGRP row sends it. The group lives in a request
// set of its own until then; a group left open at the end of its file is
// reported and discarded.
#include "iif/colids.h"
#include "importrun/state.h"
#include "listimport/items/common.h"
#include "listimport/items/items.h"
#include "listimport/items/state.h"
#include "qb/lists/common.h"
#include "qb/session/session.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "platform/qbfc/errors.h"
#include "runtime/state.h"

namespace bp {

namespace {

using items::Field;

std::string Rec() { return std::to_string(gRecNo); }

constexpr const char* kMissingInfo = "Unable to import record due to missing information - ie account";

void Open(const std::string& name) {
  gGroupOpen = true;
  gGroupName = name;
  gGroupFileNo = gFileReadNo;
  gGroupRecNo = gRecNo;
  gGroupAddRq = nullptr;
  gGroupRqSet = nullptr;
  // The end of the file then reaches the queued-request send, which reports
  // a group that never got its ENDGRP.
  ListRqPending = true;
}

}  // namespace

void CloseGroupItem() {
  gGroupOpen = false;
  gGroupAddRq = nullptr;
  gGroupRqSet = nullptr;
  gGroupName.clear();
  gGroupFileNo = 0;
  gGroupRecNo = 0;
}

// A group without its ENDGRP is reported and nothing of it is sent.
void DiscardOpenGroup() {
  if (!gGroupOpen) return;
  if (gGroupAddRq) {
    const std::string msg = "Item group " + gGroupName + " (rec#" + std::to_string(gGroupRecNo) +
                            ") has no ENDGRP row, the group is not imported";
    items::Ask(msg, "WARNING\t" + std::to_string(gGroupRecNo) + "\t" + gGroupName + "\t" + msg, kPromptContinue,
               mb::YesNo);
  }
  CloseGroupItem();
}

bool GroupItemOpen() {
  // A group of an earlier file (one that was stopped before its end, even
  // one of the same name read again) is over.
  if (gGroupOpen && gGroupFileNo != gFileReadNo) DiscardOpenGroup();
  return gGroupOpen;
}

void SkipGroupItem() { Open(Field(gHdrColMap, gRecFields, gColIds::NAME)); }

bool ItemGroupAddSubIIF(const ColMap& map, const Record& row) {
  FnDebug("Item Group Add Sub IIF entered ");
  try {
    if (!QBOpen()) return false;
    gMsgAnswer = ans::Yes;
    const std::string name = Field(map, row, gColIds::NAME);
    Open(name);
    if (name.empty()) {
      const std::string msg = "Blank row # " + Rec();
      items::Ask(msg, "WARNING\t" + Rec() + "\t\t" + msg, kPromptContinue, mb::YesNo);
      return false;
    }
    gGroupRqSet = NewSetLike(gRqItems);
    qbfc::ObjectPtr rq = items::NewRequest(gGroupRqSet, "ItemGroupAddRq")->Member("ItemGroupAdd");
    items::Put(rq, {"Name"}, Field(map, row, gColIds::NAME, false));
    items::Put(rq, {"ItemDesc"}, Field(map, row, gColIds::DESC, false));
    if (UpperOf(Field(map, row, gColIds::TOPRINT)) == "N")
      items::Step([&] { rq->Member("IsPrintItemsInGroup")->SetValue(true); });
    gGroupAddRq = rq;
    return true;
  } catch (const VbError& e) {
    gGroupAddRq = nullptr;
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Item Group Add Sub IIF Crashed " + std::to_string(e.Number()) + " " + e.Description();
    if (e.Number() == qbfc::err::kCriticalMissing) {
      items::ReportMissingInfo(std::string(kMissingInfo) + "\r\n" + gMsg);
      return false;
    }
    DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No, true);
    return false;
  }
}

bool DoGrpLine(const ColMap& map, const Record& row) {
  if (!GroupItemOpen()) return false;
  ListRqPending = true;
  // The lines of a group that is not imported are passed over.
  if (!gGroupAddRq) return true;
  try {
    qbfc::ObjectPtr line = items::Path(gGroupAddRq, {"ItemGroupLineList"})->Append();
    items::Put(line, {"ItemRef", "FullName"}, Field(map, row, gColIds::NAME, false));
    items::Put(line, {"Quantity"}, Field(map, row, gColIds::QNTY));
    return true;
  } catch (const VbError& e) {
    gMsg = "Do Grp Line err=" + std::to_string(e.Number()) + " " + e.Description() + ", rec#=" + Rec();
    items::Ask(gMsg, "ERROR\t" + Rec() + "\t" + gGroupName + "\t" + gMsg, kPromptContinue, mb::YesNo);
    return false;
  }
}

bool DoEndGrp() {
  if (!GroupItemOpen() || !gGroupAddRq || !gGroupRqSet) {
    FnDebug("Do End Grp: no group to send rec#" + Rec());
    return false;
  }
  bool result = false;
  try {
    qbfc::ResponseSetPtr rs = items::Send(gGroupRqSet);
    gRsItems = rs;
    gItemRet = nullptr;
    const std::string status = items::StatusText("rec=" + Rec());
    gMsg = status;
    if (items::AddOk(gRsStatusCode)) {
      items::KeepItem(items::FirstRecord(rs), itemkind::Group);
      result = true;
    } else {
      items::LogExchange(status, rs, gGroupRqSet);
      if (UpperOf(status).find("ALREADY IN USE") != std::string::npos) {
        // Groups are only added: an existing group stays as it is.
        const std::string msg = "Item group " + gGroupName + " is already in the company and was not changed\r\n" + status;
        items::Ask(msg, "WARNING\t" + Rec() + "\t" + gGroupName + "\t" + msg, kPromptContinue, mb::YesNo);
      } else {
        items::Ask(status, "ERROR\t\t\t" + status, kPromptContinue, mb::YesNo);
      }
    }
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    if (e.Number() == qbfc::err::kCriticalMissing) {
      items::ReportMissingInfo(std::string(kMissingInfo) + "\r\n" + std::to_string(e.Number()) + " " + e.Description());
      FnDebug("Do End Grp Exit ");
      return result;
    }
    gMsg = "Do End Grp err=" + std::to_string(e.Number()) + " " + e.Description();
    DoErrorsNoReturnEnd(gMsg, "ERROR\t" + Rec() + "\t\t" + gMsg, kPromptStopImport, mb::YesNoCancel, ans::No);
    if (items::Cancelled()) items::Status("Canceled (ab48475) " + gMsg);
  }
  FnDebug("Do End Grp Exit ");
  return result;
}

}  // namespace bp
