// Price levels: consecutive PRICELEVEL rows of one level collect into one add
// (an unknown level) or modify (a known one) in gRqItems; the request goes
// out when the level changes, another record type follows or the file ends,
// and each reply is recorded in gPriceLevels.
#include "iif/colids.h"
#include "importrun/state.h"
#include "listimport/items/common.h"
#include "listimport/items/items.h"
#include "listimport/items/state.h"
#include "qb/lists/common.h"
#include "qb/lists/reflists.h"
#include "qb/session/sender.h"
#include "qb/session/session.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "forms/forms.h"

namespace bp {

namespace {

using items::Field;
using items::Put;

std::string Rec() { return std::to_string(gRecNo); }

// The current request: an add for the row's NAME, or a modify of a level.
qbfc::ObjectPtr gPLRq;

void StartAdd() {
  gPLAddRq = items::NewRequest(gRqItems, "PriceLevelAddRq")->Member("PriceLevelAdd");
  Put(gPLAddRq, {"Name"}, Field(gHdrColMap, gRecFields, gColIds::NAME));
  gPLRq = gPLAddRq;
}

void StartMod(const std::string& listID, const std::string& editSeq) {
  FnDebug("Price Level Mod SubIIF entered ");
  gPLModRq = items::NewRequest(gRqItems, "PriceLevelModRq")->Member("PriceLevelMod");
  Put(gPLModRq, {"EditSequence"}, editSeq);
  Put(gPLModRq, {"ListID"}, listID);
  gPLRq = gPLModRq;
}

// A VALUE the host can take: a number, with or without a trailing "%".
bool ValueReadable(const std::string& value) {
  if (items::IsNumber(items::NoPercent(value))) return true;
  const std::string msg = "Price level " + CurPLName + ": VALUE " + value + " is not a number, rec#=" + Rec();
  items::Ask(msg, "ERROR\t" + Rec() + "\t" + CurPLName + "\t" + msg, kPromptStopImport, mb::YesNoCancel);
  return false;
}

// The row's item price (or the level's fixed percentage) into the request.
void AddRow() {
  gSPLItem = Field(gHdrColMap, gRecFields, gColIds::INVITEM);
  const std::string value = Field(gHdrColMap, gRecFields, gColIds::VALUE);
  if (value.empty() || !ValueReadable(value)) return;
  if (gSPLItem.empty()) {
    // The host takes a plain number: "10%" is a percentage of 10.
    Put(gPLRq, {"ORPriceLevel", "PriceLevelFixedPercentage"}, items::NoPercent(value));
    return;
  }
  gPLItemLine = items::Path(gPLRq, {"ORPriceLevel", "PriceLevelPerItemList"})->Append();
  Put(gPLItemLine, {"ItemRef", "FullName"}, gSPLItem);
  if (value.back() == '%')
    Put(gPLItemLine, {"ORCustomPrice", "CustomPricePercent"}, items::NoPercent(value));
  else
    Put(gPLItemLine, {"ORCustomPrice", "CustomPrice"}, value);
}

void BeginRequest() {
  if (!QBOpen()) return;
  gLineMarker = "L";
  gPLPending = true;
}

void LineAdd() {
  FnDebug("Price Level Line Add Sub IIF entered ");
  gRoutineLabel = "Price Level Line Add Sub IIF";
  if (gLineMarker != "L" || !gPLPending || !gPLRq) {
    BeginRequest();
    StartAdd();
  }
  AddRow();
}

void LineMod(const std::string& listID, const std::string& editSeq) {
  if (gLineMarker != "L" || !gPLPending || !gPLRq) {
    BeginRequest();
    StartMod(listID, editSeq);
  }
  AddRow();
}

void Append() {
  FnDebug("Price Level Add SubIIF entered ");
  if (PriceLevelQuerySubIIF(CurPLName, "") && !gLastListID.empty()) {
    LineMod(gLastListID, gLastEditSeq);
    return;
  }
  items::Ask("Appened Price Level name not found, Continue to Add",
             "WARNING\t" + Rec() + "\t" + CurPLName + "\tAppened Price Level name not found, Continue to Add",
             kPromptContinue, mb::YesNo);
  LineAdd();
}

// The entry of the row's level (ignoring case); -134 when the current entry
// stopped matching, unchanged when none matched before.
void FindLevel() {
  PriceLevelList& p = gPriceLevels;
  const std::string wanted = UpperOf(CurPLName);
  if (p.Cur >= 0 && p.Cur < p.Count && UpperOf(p.Name[static_cast<std::size_t>(p.Cur)]) == wanted) return;
  for (int i = 0; i < p.Count; ++i) {
    if (UpperOf(p.Name[static_cast<std::size_t>(i)]) == wanted) {
      p.Cur = i;
      return;
    }
  }
  if (p.Cur >= 0) p.Cur = -134;
}

void AppendLevel(const qbfc::ObjectPtr& ret) {
  PriceLevelList& p = gPriceLevels;
  if (p.Count >= static_cast<int>(p.Name.size())) {
    const std::size_t n = static_cast<std::size_t>(p.Count) + 10;
    p.Name.resize(n);
    p.ListID.resize(n);
    p.EditSeq.resize(n);
  }
  const auto at = static_cast<std::size_t>(p.Count);
  p.Name[at] = TextAt(ret, {"Name"});
  p.ListID[at] = TextAt(ret, {"ListID"});
  p.EditSeq[at] = TextAt(ret, {"EditSequence"});
  p.RetColl.push_back(ret);
  p.Cur = p.Count;
  ++p.Count;
}

}  // namespace

bool SendItemRequests(const std::string& tag) {
  gLineMarker.clear();
  if (gGroupOpen && tag.size() >= 3 && tag.compare(tag.size() - 3, 3, "EOF") == 0) {
    DiscardOpenGroup();
  }
  if (!gPLPending) return false;
  gPLPending = false;
  gPLRq = nullptr;
  qbfc::RequestSetPtr set = gRqItems;
  qbfc::ResponseSetPtr rs;
  const bool ok = QBDoRequest(tag, set, &rs, true, true, true);
  gRsItems = rs;
  // A refused request is reported by the sender and never sent again.
  if (!ok && gRqItems) gRqItems->ClearRequests();
  return ok;
}

void UpdatePL() {
  try {
    if (!gRs) return;
    gPriceLevels.CurRet = gRs->Detail();
    const std::string type = gRs->Name();
    const int code = gRs->Type();
    const bool added = type == "PriceLevelAddRs" || code == 1380;
    const bool modified = type == "PriceLevelModRs" || code == 1379;
    if (!added && !modified) {
      gMsg = "Update PL unknown type";
      DoCheckErrorsWithRec(gMsg, "ERROR", kPromptStopImport, mb::YesNoCancel, ans::No);
      return;
    }
    if (!gPriceLevels.CurRet) return;
    if (modified) {
      // The entry of the modified level is retired; the reply becomes its new entry.
      const std::string id = TextAt(gPriceLevels.CurRet, {"ListID"});
      for (int i = 0; i < gPriceLevels.Count; ++i) {
        auto at = static_cast<std::size_t>(i);
        if (gPriceLevels.ListID[at] == id && gPriceLevels.Name[at].rfind('~', 0) != 0)
          gPriceLevels.Name[at] = "~" + gPriceLevels.Name[at];
      }
    }
    AppendLevel(gPriceLevels.CurRet);
  } catch (const VbError& e) {
    gMsg = "Update PL Err=" + std::to_string(e.Number()) + " " + e.Description();
    DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
  }
}

void DoPriceLevels() {
  try {
    CurPLName = Field(gHdrColMap, gRecFields, gColIds::NAME);
    if (CurPLName.empty()) {
      const std::string msg = "Price level row without a NAME, not imported rec#=" + Rec();
      items::Ask(msg, "WARNING\t" + Rec() + "\t\t" + msg, kPromptContinue, mb::YesNo);
      return;
    }
    if (gPriceLevels.RetColl.empty() && !PLListLoaded) {
      PLListLoaded = true;
      PriceLevelQuerySubIIF("", "");
    }
    // Any change of name is a change of level: the collected request goes out.
    if (gLastPLName != CurPLName && gPLPending) {
      gLastListID.clear();
      gLastEditSeq.clear();
      if (SendItemRequests("PL Changed")) UpdatePL();
    }
    FindLevel();
    ListRqPending = true;
    if (frmMainMethods().VerifyAllListsInLists.Bound() &&
        !frmMainMethods().VerifyAllListsInLists(gRecFields.empty() ? "" : gRecFields[0])) {
      const std::string name = Field(gHdrColMap, gRecFields, gColIds::NAME, false);
      const std::string msg = "Predefined entries were not defined rec=" + Rec() + " " + name + "\r\n" + gMsg;
      items::Ask(msg, "WARNING\t\t" + msg, kPromptContinue, mb::YesNo);
    } else if (gRecFunction.empty()) {
      if (gPriceLevels.Cur < 0)
        LineAdd();
      else
        LineMod(gPriceLevels.ListID[static_cast<std::size_t>(gPriceLevels.Cur)],
                gPriceLevels.EditSeq[static_cast<std::size_t>(gPriceLevels.Cur)]);
    } else if (gRecFunction == "APPEND") {
      Append();
    } else {
      items::Ask("Invalid Extra Field ", "WARNING\t" + Rec() + "\t" + CurPLName + "\tInvalid Extra Field ",
                 kPromptContinue, mb::YesNo);
      LineAdd();
    }
    gLastPLName = CurPLName;
  } catch (const VbError& e) {
    gMsg = "Do Price Levels Err=" + std::to_string(e.Number()) + " " + e.Description();
    DoCheckErrorsWithRec(gMsg, "CRITICAL", kPromptStopImport, mb::YesNoCancel, ans::No);
  }
}

}  // namespace bp
