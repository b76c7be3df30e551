// Deposits of received payments: a deposit line that names a payment takes
// it out of undeposited funds (the payments-to-deposit query no longer
// returns it); deleting the deposit puts it back. Which deposit holds a
// payment is kept beside the records, under an owner no caller can name.
#include "platform/qbhost/kinds.h"
#include "platform/qbhost/ops.h"
#include "platform/qbhost/status.h"

namespace bp::qbhost {
namespace {

constexpr std::string_view kOwner = "#deposit";
constexpr std::string_view kName = "DepositTxnID";

}  // namespace

bool IsDeposited(std::string_view payment_id, Context& ctx) {
  return ctx.store.DataExt(kOwner, kName, payment_id, "").has_value();
}

void TakeDepositedPayments(const xml::Element& add, xml::Element& ret, const schema::Node& ret_node,
                           std::string_view deposit_id, Context& ctx) {
  const schema::Child* def = FindDef(ret_node, "DepositLineRet");
  if (!def) return;
  const schema::Node& line_node = schema::NodeOf(*def);
  const std::vector<const xml::Element*> given = add.FindAll("DepositLineAdd");
  std::size_t i = 0;
  for (xml::Element& line : ret.children) {
    if (line.name != "DepositLineRet" || i >= given.size()) continue;
    const std::string_view payment_id = given[i++]->ChildText("PaymentTxnID");
    if (payment_id.empty()) continue;
    const std::optional<Record> payment = ctx.store.ById(payment_id);
    if (!payment || payment->type != "ReceivePayment") {
      throw Refusal{status::kNotFound, StatusMessage(status::kNotFound, payment_id)};
    }
    const xml::Element pret = ParseRet(payment->ret);
    if (IsDeposited(payment->ident, ctx) || pret.Find("DepositToAccountRef")) {
      throw Refusal{status::kSaveFailed, StatusMessage(status::kSaveFailed, "Deposit", ret.ChildText("RefNumber"),
                                                       "The payment " + payment->ident + " has already been deposited.")};
    }
    // The line carries the payment: its type, id, payer and amount, from undeposited funds.
    SetChild(line, line_node, "TxnType", payment->type);
    SetChild(line, line_node, "TxnID", payment->ident);
    if (const xml::Element* customer = pret.Find("CustomerRef")) {
      xml::Element entity = *customer;
      entity.name = "EntityRef";
      RemoveChildren(line, "EntityRef");
      InsertChild(line, line_node, std::move(entity));
    }
    if (!line.Find("AccountRef")) {
      if (const std::optional<Record> undeposited = ctx.store.ByName("account", "Undeposited Funds")) {
        xml::Element account;
        account.name = "AccountRef";
        account.Add("ListID", undeposited->ident);
        account.Add("FullName", undeposited->full_name);
        InsertChild(line, line_node, std::move(account));
      }
    }
    SetChild(line, line_node, "Amount", FormatCents(CentsOrZero(pret.ChildText("TotalAmount"))));
    ctx.store.SetDataExt(kOwner, kName, payment->ident, "", deposit_id);
  }
}

void ReturnDepositedPayments(const xml::Element& deposit_ret, Context& ctx) {
  for (const xml::Element* line : deposit_ret.FindAll("DepositLineRet")) {
    const std::string_view id = line->ChildText("TxnID");
    if (!id.empty()) ctx.store.DeleteDataExt(kOwner, kName, id, "");
  }
}

}  // namespace bp::qbhost
