// Sales tax items: the add of a COMPTAX row (or the replace of the sales tax
// item of that name) and the query that loads the company's sales tax items.
#include "iif/colids.h"
#include "iif/record.h"
#include "listimport/items/common.h"
#include "listimport/items/items.h"
#include "listimport/items/state.h"
#include "qb/lists/common.h"
#include "qb/maintenance/maintenance.h"
#include "qb/session/session.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp {

namespace {

using items::Field;
using items::Put;

std::string Rec() { return std::to_string(gRecNo); }

bool Accepted() { return items::AddOk(gRsStatusCode) || UpperOf(gRsSeverity) == "INFO"; }

// The answer of an add or of the replacing modify.
bool TakeAnswer(const qbfc::ResponseSetPtr& rs) {
  qbfc::ObjectPtr ret = items::FirstRecord(rs);
  if (!ret) {
    const std::string msg = "Item Sales Tax Add did not return a response Rec#" + Rec() + ", Item=" + gItemLeafName +
                            "\r\n" + items::StatusText();
    items::Ask(msg, "WARNING\t" + gItemLeafName + "\t" + msg, kPromptContinue, mb::YesNo);
    ++gRunCounts[4];
    return true;
  }
  items::KeepItem(ret, itemkind::SalesTax);
  gLastListID = TextAt(ret, {"ListID"});
  gLastEditSeq = TextAt(ret, {"EditSequence"});
  return true;
}

bool Fail(const std::string& msg) {
  items::Ask(msg, "ERROR\t\t\t" + msg, kPromptContinue, mb::YesNo);
  return false;
}

// The name is in use: the sales tax item the host names in its refusal is
// modified once.
bool Replace(const ColMap& map, const Record& row, const std::string& status) {
  if (!items::MainBox("chkAddAndReplaceLists", true)) return Fail("Retried\r\n" + status);
  const std::string name = items::QuotedName(status);
  items::FoundItem found;
  if (!items::FindExistingItem(name, found)) {
    // The look-up has reported its own miss (and set Cancel): the replace
    // still names the item it could not find, and the import stops.
    items::ReportItemNotFound("Item Sales tax Add Sub iif Item Not found " + name, name);
    return false;
  }
  gLastEditSeq = found.editSeq;
  qbfc::ObjectPtr rq = items::NewRequest(gRqItems, "ItemSalesTaxModRq")->Member("ItemSalesTaxMod");
  rq->Member("ListID")->SetValue(found.listID);
  rq->Member("EditSequence")->SetValue(found.editSeq);
  Put(rq, {"Name"}, Field(map, row, gColIds::NAME, false));
  items::Step([&] { rq->Member("IsActive")->SetValue(true); });
  Put(rq, {"ItemDesc"}, Field(map, row, gColIds::DESC, false));
  Put(rq, {"TaxRate"}, items::NoPercent(Field(map, row, gColIds::PRICE)));
  // The replacing modify takes the tax agency from PREFVEND (TAXVEND is
  // the add's); a blank one leaves the item's agency as it is.
  Put(rq, {"TaxVendorRef", "FullName"}, Field(map, row, gColIds::PREFVEND, false));
  qbfc::ResponseSetPtr rs = items::Send(gRqItems);
  gItemRet = nullptr;
  const std::string again = items::StatusText("rec# " + Rec() + "\r\n");
  if (Accepted()) return TakeAnswer(rs);
  items::LogExchange(again, rs, gRqItems);
  return Fail(again);
}

}  // namespace

bool ItemSalesTaxAddSubIIF(const ColMap& map, const Record& row) {
  gRoutineLabel = "Item Sales tax Add Sub iif";
  try {
    if (!QBOpen()) return false;
    const std::string name = Field(map, row, gColIds::NAME, false);
    const items::NameParts parts = items::SplitName(name, true);
    gItemParentPath = parts.parent;
    gItemLeafName = parts.leaf;
    if (Trim(name).empty()) {
      const std::string msg = "Blank row # " + Rec();
      items::Ask(msg, "WARNING\t" + Rec() + "\t\t" + msg, kPromptContinue, mb::YesNo);
      return false;
    }
    qbfc::ObjectPtr rq = items::NewRequest(gRqItems, "ItemSalesTaxAddRq")->Member("ItemSalesTaxAdd");
    // Sales tax items have no parent: the whole name is the item's name.
    Put(rq, {"Name"}, name);
    items::Step([&] { rq->Member("IsActive")->SetValue(true); });
    Put(rq, {"ItemDesc"}, Field(map, row, gColIds::DESC, false));
    std::string rate = items::NoPercent(Field(map, row, gColIds::PRICE));
    if (rate.empty()) rate = "0";
    Put(rq, {"TaxRate"}, rate);
    std::string vendor = Field(map, row, gColIds::TAXVEND);
    if (vendor.empty()) vendor = items::SettingsText("cboTaxVendorBlank");
    Put(rq, {"TaxVendorRef", "FullName"}, vendor);
    // A tax agency the company lacks is added (QB IIF Simulation) and the
    // add sent again, as for the other item kinds.
    qbfc::ResponseSetPtr rs;
    for (int repairs = 0;; ++repairs) {
      rs = items::Send(gRqItems);
      if (Accepted() || repairs >= 3 || !FixInvalidRef(rq, gRsStatusMsg, gRsStatusCode)) break;
    }
    gItemRet = nullptr;
    const std::string status = items::StatusText("rec# " + Rec() + "\r\n");
    gMsg = status;
    if (Accepted()) return TakeAnswer(rs);
    items::LogExchange(status, rs, gRqItems);
    if (items::NameInUse(status)) return Replace(map, row, status);
    return Fail(status);
  } catch (const VbError& e) {
    const std::string msg = "Could not process sales tax record\r\nItem sales tax add sub iif err=" +
                            std::to_string(e.Number()) + " " + e.Description();
    FnDebug(msg);
    items::Ask(msg, "ERROR\t" + Rec() + "\t\t" + msg, kPromptContinue, mb::YesNo);
    return false;
  }
}

bool ItemSalesTaxQuerySub(RecColl& coll, int activeStatus) {
  FnDebug("Item Sales Tax Query Sub Entered ");
  gSalesTaxItems.Names.assign(5, "");
  gSalesTaxItems.Count = 0;
  coll.clear();
  bool result = false;
  try {
    gTrace = "ISTQS, Enter ";
    if (!QBOpen()) return false;
    // A set of its own: a request waiting in gRqTxn stays as it is.
    qbfc::RequestSetPtr set = NewSetLike(gRqTxn);
    qbfc::ObjectPtr q = set->AppendItemSalesTaxQueryRq();
    if (activeStatus != 0)
      items::Step([&] { SetCodeValue(items::Path(q, {"ORListQuery", "ListFilter", "ActiveStatus"}), std::to_string(activeStatus)); });
    gTrace = "ISTQS, Do Req ";
    gRsTxn = SendThroughManager(set);
    TakeFirstStatus(gRsTxn);
    gTrace = "ISTQS, After Do Req ";
    qbfc::ObjectPtr list = gRs ? gRs->Detail() : nullptr;
    if (!gRs) {
      FnDebug("Items Sales Tax Sub - Response is nothing ");
    } else if (!list) {
      FnDebug("Items Sales Tax Sub - Response Detail is nothing ");
    } else {
      gTrace = "ISTQS, Going to Do ";
      gSalesTaxItems.Names.assign(static_cast<std::size_t>(list->Count()) + 1, "");
      for (int i = 0; i < list->Count(); ++i) {
        gTrace = "ISTQS, Doing " + std::to_string(i);
        result = true;
        coll.push_back(list->GetAt(i));
      }
      gTrace = "ISTQS, Did them ";
    }
  } catch (const VbError& e) {
    gMsg = "Item Sales Tax Query Sub Err=" + std::to_string(e.Number()) + " " + e.Description();
    FnDebug(gMsg);
    items::Ask(gMsg, "ERROR\t\t\t" + gMsg, kPromptContinue, mb::YesNo);
  }
  FnDebug(std::string("Item Sales Tax Query Sub Exit ") + (result ? "True" : "False"));
  return result;
}

}  // namespace bp
