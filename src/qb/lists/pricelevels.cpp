// The price-level query: every level, or one by full name or ListID.
#include "iif/record.h"
#include "qb/lists/common.h"
#include "qb/lists/reflists.h"
#include "qb/session/report.h"
#include "qb/session/session.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp {

namespace {

// Resizes the three parallel price-level arrays to ub + 1 entries; ub 20 gives 21. Without keep,
// every entry is blanked first.
void RedimLevels(int ub, bool keep) {
  const std::size_t n = static_cast<std::size_t>(ub + 1);
  for (auto* v : {&gPriceLevels.Name, &gPriceLevels.ListID, &gPriceLevels.EditSeq}) {
    if (!keep) v->clear();
    v->resize(n);
  }
}

// Stores one level at position Count of the parallel arrays and in RetColl, and sets gLastListID
// and gLastEditSeq from it. Each of its per-item records goes into PerItemColl, and PerItemRet is
// left at the last one.
void KeepLevel(const qbfc::ObjectPtr& level) {
  PriceLevelList& p = gPriceLevels;
  p.Ret = level;
  gLastListID = TextAt(level, {"ListID"});
  gLastEditSeq = TextAt(level, {"EditSequence"});
  p.RetColl.push_back(level);
  // Grows by 20 once the next slot is past the end. With 21 entries and Count 21, 20 < 21, so the
  // arrays become 42 entries (ub 41) and keep their contents.
  if (static_cast<int>(p.Name.size()) - 1 < p.Count) RedimLevels(p.Count + 20, true);
  const auto at = static_cast<std::size_t>(p.Count);
  p.Name[at] = TextAt(level, {"Name"});
  p.ListID[at] = gLastListID;
  p.EditSeq[at] = gLastEditSeq;
  ++p.Count;
  if (qbfc::ObjectPtr perItem = MemberAt(level, {"ORPriceLevel", "PriceLevelPerItemRet"})) {
    for (int i = 0; i < perItem->Count(); ++i) {
      p.PerItemRet = perItem->GetAt(i);
      p.PerItemColl.push_back(p.PerItemRet);
    }
  }
}

}  // namespace

bool PriceLevelQuerySubIIF(const std::string& fullName, const std::string& listID) {
  FnDebug("Price Level Query SubIIF entered ");
  QBOpen();
  gRqNames->ClearRequests();
  gRqNames->Attributes().OnError = 0;
  // The reset happens before anything is sent, so even a failed call leaves Count 0 and 21 blank
  // entries.
  gPriceLevels.Count = 0;
  RedimLevels(gPriceLevels.Count + 20, false);
  try {
    gPriceLevels.RetColl.clear();
    gPriceLevels.PerItemColl.clear();
    gPriceLevels.Query = gRqNames->AppendPriceLevelQueryRq();
    qbfc::ObjectPtr filter = gPriceLevels.Query->Member("ORPriceLevelListQuery");
    // A ListID takes precedence over the full name; with both empty the whole list is asked for.
    if (listID.empty()) {
      if (!fullName.empty()) filter->Member("FullNameList")->Add(qbfc::Value(fullName));
    } else {
      filter->Member("ListIDList")->Add(qbfc::Value(listID));
    }
    gRsNames = SendThroughManager(gRqNames);
    TakeFirstStatus(gRsNames);
    gMsg = QueryStatusLine("Status: Code = ");
    if (gQBOE && gRsStatusCode == 438) return false;
    if (gRsStatusCode == 1 || gRsStatusCode == 500) return false;
    // The error text names the import record being processed (its NAME field and gRecNo), not the
    // level that was asked for.
    if (gRsStatusCode != 0 && gRsStatusCode != 530) {
      FnDebug(gMsg);
      FnDebug("ResponseXML " + LogXml(gRsNames));
      FnDebug("RequestXML " + LogXml(gRqNames));
      std::string recName;
      GetFld(recName, gColIds::NAME);
      gMsg = "Price Level " + recName + " rec=" + std::to_string(gRecNo) + "\r\n" + gMsg;
      DoErrorsNoReturn(gMsg, "ERROR\t" + fullName + "\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
      return false;
    }
    gPriceLevels.RetList = gRs->Detail();
    if (gPriceLevels.RetList)
      for (int i = 0; i < gPriceLevels.RetList->Count(); ++i) SkipStep([&] { KeepLevel(gPriceLevels.RetList->GetAt(i)); });
    return true;
  } catch (const VbError& e) {
    // After the reset a failure is reported and the load counts as failed;
    // the program goes on.
    const std::string msg = "Price Level Query Sub IIF err=" + std::to_string(e.Number()) + " " + e.Description();
    FnDebug(msg);
    ReportSessionErr(e.Number(), e.Description(), msg, "ERROR\t" + fullName);
    return false;
  }
}

}  // namespace bp
