// Deletes, display requests and cleared-status changes.
#include "platform/qbhost/kinds.h"
#include "platform/qbhost/ops.h"
#include "platform/qbhost/status.h"
#include "platform/qbhost/stock.h"
#include "platform/qbhost/totals.h"

namespace bp::qbhost {
namespace {

// Gives back to invoices, bills and credits what a deleted payment applied.
void UndoPayment(const Record& payment, Context& ctx) {
  const xml::Element ret = ParseRet(payment.ret);
  for (const xml::Element* applied : ret.FindAll("AppliedToTxnRet")) {
    std::int64_t amount = CentsOrZero(applied->ChildText("Amount")) + CentsOrZero(applied->ChildText("DiscountAmount"));
    for (const xml::Element* link : applied->FindAll("LinkedTxn")) {
      const std::int64_t credit = -CentsOrZero(link->ChildText("Amount"));
      amount += credit;
      if (std::optional<Record> c = ctx.store.ById(link->ChildText("TxnID"))) {
        SetOpenBalance(*c, c->open_cents + credit, 0, ctx);
      }
    }
    if (std::optional<Record> t = ctx.store.ById(applied->ChildText("TxnID"))) {
      SetOpenBalance(*t, t->open_cents + amount, amount, ctx);
    }
  }
}

// A deleted transaction leaves the payments applied to it with that much
// more unused; a deleted credit memo or vendor credit gives back to the
// invoices and bills it was set against what it paid of them.
void UnlinkPayments(const Record& deleted, Context& ctx) {
  RecordFilter f;
  f.types = {"ReceivePayment", "BillPaymentCheck", "BillPaymentCreditCard"};
  const std::string tag = "<TxnID>" + deleted.ident + "</TxnID>";
  for (Record& pay : ctx.store.Select(f)) {
    if (pay.ret.find(tag) == std::string::npos) continue;
    xml::Element ret = ParseRet(pay.ret);
    const schema::Node* node = MessageChild(pay.type + "AddRs", pay.type + "Ret");
    if (!node) continue;
    std::int64_t freed = 0;
    std::erase_if(ret.children, [&](const xml::Element& c) {
      if (c.name != "AppliedToTxnRet" || c.ChildText("TxnID") != deleted.ident) return false;
      freed += CentsOrZero(c.ChildText("Amount"));
      // Credits used on the deleted transaction are open again.
      for (const xml::Element* link : c.FindAll("LinkedTxn")) {
        if (std::optional<Record> credit = ctx.store.ById(link->ChildText("TxnID"))) {
          SetOpenBalance(*credit, credit->open_cents - CentsOrZero(link->ChildText("Amount")), 0, ctx);
        }
      }
      return true;
    });
    // A deleted credit no longer pays what it was set against.
    for (xml::Element& applied : ret.children) {
      if (applied.name != "AppliedToTxnRet") continue;
      std::int64_t given_back = 0;
      std::erase_if(applied.children, [&](const xml::Element& link) {
        if (link.name != "LinkedTxn" || link.ChildText("TxnID") != deleted.ident) return false;
        given_back -= CentsOrZero(link.ChildText("Amount"));
        return true;
      });
      if (given_back == 0) continue;
      if (std::optional<Record> t = ctx.store.ById(applied.ChildText("TxnID"))) {
        SetOpenBalance(*t, t->open_cents + given_back, given_back, ctx);
        if (const schema::Child* def = FindDef(*node, "AppliedToTxnRet")) {
          SetChild(applied, schema::NodeOf(*def), "BalanceRemaining", FormatCents(t->open_cents));
        }
      }
    }
    if (HasChildDef(*node, "UnusedPayment")) {
      SetChild(ret, *node, "UnusedPayment", FormatCents(CentsOrZero(ret.ChildText("UnusedPayment")) + freed));
      pay.open_cents += freed;
    }
    SetChild(ret, *node, "TimeModified", ctx.now);
    IndexRecord(pay, ret);
    ctx.store.Update(pay);
  }
}

}  // namespace

Answer ListDel(const xml::Element& rq, Context& ctx) {
  const std::string type(rq.ChildText("ListDelType"));
  const std::string id(rq.ChildText("ListID"));
  const std::optional<Record> r = ctx.store.ById(id);
  if (!r || r->family != 'L' || r->type != type) throw Refusal{status::kNotFound, StatusMessage(status::kNotFound, id)};
  const KindInfo* k = FindKind(type);
  const std::string_view word = k ? k->where : std::string_view(type);
  // A record that transactions or other list records name stays: the host
  // refuses the delete as in use. A parent is named by its sub-records'
  // ParentRef, so a record with sub-records is refused here too.
  if (ctx.store.UsedByTransactions(id)) throw Refusal{status::kLocked, InUseMessage(word, r->full_name)};
  if (ctx.store.UsedByListRecords(id)) throw Refusal{status::kLocked, InUseByListsMessage(word, r->full_name)};
  ctx.store.Delete(r->rowid);
  Answer a;
  a.rets.push_back(xml::Element{"ListDelType", {}, type, {}});
  a.rets.push_back(xml::Element{"ListID", {}, id, {}});
  a.rets.push_back(xml::Element{"TimeDeleted", {}, ctx.now, {}});
  a.rets.push_back(xml::Element{"FullName", {}, r->full_name, {}});
  return a;
}

Answer TxnDel(const xml::Element& rq, Context& ctx) {
  const std::string type(rq.ChildText("TxnDelType"));
  const std::string id(rq.ChildText("TxnID"));
  const std::optional<Record> r = ctx.store.ById(id);
  if (!r || r->family != 'T' || r->type != type) throw Refusal{status::kNotFound, StatusMessage(status::kNotFound, id)};
  if (type == "ReceivePayment" || type == "BillPaymentCheck" || type == "BillPaymentCreditCard") {
    UndoPayment(*r, ctx);
  } else {
    UnlinkPayments(*r, ctx);
  }
  const xml::Element ret = ParseRet(r->ret);
  MoveStock(ret, type, -1, ctx);
  if (type == "Deposit") ReturnDepositedPayments(ret, ctx);
  UnlinkTransactions(*r, ctx);
  ctx.store.Delete(r->rowid);
  Answer a;
  a.rets.push_back(xml::Element{"TxnDelType", {}, type, {}});
  a.rets.push_back(xml::Element{"TxnID", {}, id, {}});
  a.rets.push_back(xml::Element{"TimeDeleted", {}, ctx.now, {}});
  if (!r->ref_number.empty()) a.rets.push_back(xml::Element{"RefNumber", {}, r->ref_number, {}});
  return a;
}

Answer DisplayMod(const xml::Element& rq, bool list, Context& ctx) {
  if (!ctx.edition.display) throw Refusal{status::kNotSupported, StatusMessage(status::kNotSupported, rq.name)};
  const std::string id(rq.ChildText(list ? "ListID" : "TxnID"));
  const std::optional<Record> r = ctx.store.ById(id);
  if (!r || r->family != (list ? 'L' : 'T')) throw Refusal{status::kNotFound, StatusMessage(status::kNotFound, id)};
  // The stand-in has no window: the last record asked for is recorded.
  ctx.store.SetProfile("last_display", id);
  return Answer{};
}

Answer ClearedStatusMod(const xml::Element& rq, Context& ctx) {
  const xml::Element* mod = rq.Find("ClearedStatusMod");
  const std::string id(mod ? mod->ChildText("TxnID") : std::string_view());
  const std::optional<Record> r = ctx.store.ById(id);
  if (!r || r->family != 'T') throw Refusal{status::kNotFound, StatusMessage(status::kNotFound, id)};
  ctx.store.SetDataExt("#cleared", "ClearedStatus", id, mod->ChildText("TxnLineID"), mod->ChildText("ClearedStatus"));
  return Answer{};
}

}  // namespace bp::qbhost
