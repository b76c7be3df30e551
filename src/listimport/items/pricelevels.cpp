// Price levels: consecutive PRICELEVEL rows of one level collect into one add
// (an unknown level) or modify (a known one) in gRqItems; the request goes
// out when the level changes, another record type follows or the file ends,
// and each reply is recorded in gPriceLevels.
#include "iif/colids.h"
#include "importrun/state.h"
#include "listimport/items/common.h"
#include "listimport/items/items.h"
#include "listimport/items/state.h"
#include "platform/qbfc/errors.h"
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

// The request builders' own handlers: an unexpected error is reported with
// the builder's text, and the builder returns.
void BuilderFailed(const char* label, const VbError& e, const ErrReport& how) {
  if (e.Number() == qbfc::err::kNotSupported) {
    FnDebug(std::string(label) + std::to_string(e.Number()) + " " + e.Description());
    return;
  }
  ReportErr(label, e, how);
}

const ErrReport kBuilderCritical{.Severity = "CRITICAL", .WithRec = true, .Join = ""};

void StartAdd() {
  try {
    gPLAddRq = items::NewRequest(gRqItems, "PriceLevelAddRq")->Member("PriceLevelAdd");
    gPLRq = gPLAddRq;
    Put(gPLAddRq, {"Name"}, Field(gHdrColMap, gRecFields, gColIds::NAME));
  } catch (const VbError& e) {
    BuilderFailed("Price Level Add Sub IIF err=", e, kBuilderCritical);
  }
}

void StartMod(const std::string& listID, const std::string& editSeq) {
  FnDebug("Price Level Mod SubIIF entered ");
  try {
    gPLModRq = items::NewRequest(gRqItems, "PriceLevelModRq")->Member("PriceLevelMod");
    gPLRq = gPLModRq;
    Put(gPLModRq, {"EditSequence"}, editSeq);
    Put(gPLModRq, {"ListID"}, listID);
  } catch (const VbError& e) {
    BuilderFailed("Price Level Mod Sub IIF err=", e, kBuilderCritical);
  }
}

// A VALUE the host can take: a number, with or without a trailing "%".
// False when it is not; stop is set when the answer was Cancel.
bool ValueReadable(const std::string& value, bool& stop) {
  if (items::IsNumber(items::NoPercent(value))) return true;
  const std::string msg = "Price level " + CurPLName + ": VALUE " + value + " is not a number, rec#=" + Rec();
  const std::string line = "ERROR\t" + Rec() + "\t" + CurPLName + "\t" + msg;
  stop = items::Ask(msg, line, kPromptStopImport, mb::YesNoCancel) == ans::Cancel;
  return false;
}

// The row's item price (or the level's fixed percentage) into the request.
// False when the import is to stop (Cancel).
bool AddRow() {
  gSPLItem = Field(gHdrColMap, gRecFields, gColIds::INVITEM);
  const std::string value = Field(gHdrColMap, gRecFields, gColIds::VALUE);
  bool stop = false;
  if (value.empty() || !ValueReadable(value, stop)) return !stop;
  if (gSPLItem.empty()) {
    // The host takes a plain number: "10%" is a percentage of 10.
    Put(gPLRq, {"ORPriceLevel", "PriceLevelFixedPercentage"}, items::NoPercent(value));
    return true;
  }
  gPLItemLine = items::Path(gPLRq, {"ORPriceLevel", "PriceLevelPerItemList"})->Append();
  Put(gPLItemLine, {"ItemRef", "FullName"}, gSPLItem);
  if (value.back() == '%')
    Put(gPLItemLine, {"ORCustomPrice", "CustomPricePercent"}, items::NoPercent(value));
  else
    Put(gPLItemLine, {"ORCustomPrice", "CustomPrice"}, value);
  return true;
}

void BeginRequest() {
  if (!QBOpen()) return;
  gLineMarker = "L";
  gPLPending = true;
}

bool LineAdd() {
  FnDebug("Price Level Line Add Sub IIF entered ");
  gRoutineLabel = "Price Level Line Add Sub IIF";
  try {
    if (gLineMarker != "L" || !gPLPending || !gPLRq) {
      BeginRequest();
      StartAdd();
    }
    return AddRow();
  } catch (const VbError& e) {
    if (e.Number() == qbfc::err::kNotSupported) {
      FnDebug("Price Level Add Sub IIF err=" + std::to_string(e.Number()) + " " + e.Description());
      return true;
    }
    // An add line that cannot be built ends the program, as the request it
    // belongs to can no longer be told apart from the rows already in it.
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Price Level Add Sub IIF err=" + std::to_string(e.Number()) + " " + e.Description();
    FnDebug(gMsg);
    items::LogLine("CRITICAL\t" + Rec() + "\t\t" + gMsg);
    ClosingMsg(gMsg);
  }
  return false;
}

bool LineMod(const std::string& listID, const std::string& editSeq) {
  FnDebug("Price Level Mod SubIIF entered ");
  try {
    if (gLineMarker != "L" || !gPLPending || !gPLRq) {
      BeginRequest();
      StartMod(listID, editSeq);
    }
    return AddRow();
  } catch (const VbError& e) {
    BuilderFailed("Price Level Line Mod Sub IIF err=", e, ErrReport{.Severity = "ERROR", .Tabs = 3, .Join = ""});
    return !items::Cancelled();
  }
}

bool Append() {
  FnDebug("Price Level Add SubIIF entered ");
  if (PriceLevelQuerySubIIF(CurPLName, "") && !gLastListID.empty()) return LineMod(gLastListID, gLastEditSeq);
  items::Ask("Appened Price Level name not found, Continue to Add",
             "WARNING\t" + Rec() + "\t" + CurPLName + "\tAppened Price Level name not found, Continue to Add",
             kPromptContinue, mb::YesNo);
  return LineAdd();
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

bool DoPriceLevels() {
  // Only a Cancel answered for this row stops the file.
  gMsgAnswer = ans::None;
  try {
    CurPLName = Field(gHdrColMap, gRecFields, gColIds::NAME);
    if (CurPLName.empty()) {
      const std::string msg = "Price level row without a NAME, not imported rec#=" + Rec();
      items::Ask(msg, "WARNING\t" + Rec() + "\t\t" + msg, kPromptContinue, mb::YesNo);
      return true;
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
      if (items::Cancelled()) return false;
    }
    FindLevel();
    ListRqPending = true;
    bool goOn = true;
    if (frmMainMethods().VerifyAllListsInLists.Bound() &&
        !frmMainMethods().VerifyAllListsInLists(gRecFields.empty() ? "" : gRecFields[0])) {
      const std::string name = Field(gHdrColMap, gRecFields, gColIds::NAME, false);
      const std::string msg = "Predefined entries were not defined rec=" + Rec() + " " + name + "\r\n" + gMsg;
      items::Ask(msg, "WARNING\t\t" + msg, kPromptContinue, mb::YesNo);
    } else if (gRecFunction.empty()) {
      goOn = gPriceLevels.Cur < 0 ? LineAdd()
                                  : LineMod(gPriceLevels.ListID[static_cast<std::size_t>(gPriceLevels.Cur)],
                                            gPriceLevels.EditSeq[static_cast<std::size_t>(gPriceLevels.Cur)]);
    } else if (gRecFunction == "APPEND") {
      goOn = Append();
    } else {
      items::Ask("Invalid Extra Field ", "WARNING\t" + Rec() + "\t" + CurPLName + "\tInvalid Extra Field ",
                 kPromptContinue, mb::YesNo);
      goOn = LineAdd();
    }
    gLastPLName = CurPLName;
    return goOn;
  } catch (const VbError& e) {
    gMsg = "Do Price Levels Err=" + std::to_string(e.Number()) + " " + e.Description();
    DoCheckErrorsWithRec(gMsg, "CRITICAL", kPromptStopImport, mb::YesNoCancel, ans::No);
    return !items::Cancelled();
  }
}

}  // namespace bp
