// Customer payments and bill payments: each applies to open transactions
// (invoices; bills, payables journal entries) and to credits, and moves the
// open balances that later queries return.
#include <algorithm>

#include "platform/qbhost/kinds.h"
#include "platform/qbhost/ops.h"
#include "platform/qbhost/status.h"
#include "platform/qbhost/totals.h"

namespace bp::qbhost {
namespace {

// An amount of the request in cents: empty is 0, one the company cannot
// hold is refused rather than taken as 0.
std::int64_t Cents(std::string_view text, std::string_view element) {
  // An amount ParseCents rejects is refused with kBadValue, naming both the text and its element.
  // The sign is checked by the callers in ApplyLines, not here.
  std::int64_t c = 0;
  if (text.empty()) return 0;
  if (!ParseCents(text, &c)) throw Refusal{status::kBadValue, StatusMessage(status::kBadValue, text, element)};
  return c;
}

// Never returns: it refuses with kSaveFailed. The record is named by its kind's host wording when
// FindKind knows the type, otherwise by the raw type, together with its reference number.
[[noreturn]] void TooMuch(const Record& r) {
  const KindInfo* k = FindKind(r.type);
  throw Refusal{status::kSaveFailed,
                StatusMessage(status::kSaveFailed, k ? k->where : r.type, r.ref_number,
                              "The amount applied is more than the open balance of the transaction.")};
}

// The payer and its jobs (the customers below it, at any depth).
std::vector<std::string> PayerAndJobs(std::string_view payer, Context& ctx) {
  // A breadth-first walk over a list that grows while it is read, which is why it uses an index
  // rather than iterators (push_back may invalidate them). For example, payer C with job J, and J
  // with job K, gives {C, J, K}.
  std::vector<std::string> ids{std::string(payer)};
  for (std::size_t i = 0; i < ids.size(); ++i) {
    for (const Record& job : ctx.store.Children(ids[i])) ids.push_back(job.ident);
  }
  return ids;
}

// True when the transaction is the payer's own or one of its jobs'.
bool BelongsTo(const Record& txn, std::string_view payer, Context& ctx) {
  // Climbs parent_id links from the transaction's entity for at most 100 steps. A missing entity
  // or an empty parent ends the climb with false. For example, invoice entity K, K's parent J and
  // J's parent C make payer C match on the third step.
  std::string id = txn.entity_id;
  for (int depth = 0; !id.empty() && depth < 100; ++depth) {
    if (id == payer) return true;
    const std::optional<Record> e = ctx.store.ById(id);
    if (!e) break;
    id = e->parent_id;
  }
  return false;
}

// The open transaction a payment line names; it must belong to the payer
// (a parent customer's payment may pay its jobs' invoices).
Record OpenTxn(std::string_view txn_id, const std::vector<std::string_view>& kinds, std::string_view entity,
               Context& ctx) {
  // A missing transaction, one of a kind not in `kinds` and one belonging to another payer all get
  // the same kNotFound answer naming only the id.
  std::optional<Record> r = ctx.store.ById(txn_id);
  if (!r || std::find(kinds.begin(), kinds.end(), r->type) == kinds.end() || !BelongsTo(*r, entity, ctx)) {
    throw Refusal{status::kNotFound, StatusMessage(status::kNotFound, txn_id)};
  }
  return *r;
}

// One request line's application: the target transaction, the payment and discount in cents, and
// each credit taken with the amount taken from it.
struct Applied {
  Record target;
  std::int64_t payment = 0, discount = 0;
  std::vector<std::pair<Record, std::int64_t>> credits;
};

// Writes one AppliedToTxnRet after the balances moved.
xml::Element AppliedRet(const Applied& a, const xml::Element* copied, const schema::Node& node) {
  // Starting from the copied line keeps any other children the Ret already had; the fields below
  // overwrite theirs.
  xml::Element out = copied ? *copied : xml::Element{};
  out.name = "AppliedToTxnRet";
  SetChild(out, node, "TxnID", a.target.ident);
  SetChild(out, node, "TxnType", a.target.type);
  SetChild(out, node, "TxnDate", a.target.txn_date);
  if (!a.target.ref_number.empty()) SetChild(out, node, "RefNumber", a.target.ref_number);
  SetChild(out, node, "BalanceRemaining", FormatCents(a.target.open_cents));
  SetChild(out, node, "Amount", FormatCents(a.payment));
  if (a.discount != 0) SetChild(out, node, "DiscountAmount", FormatCents(a.discount));
  // Earlier LinkedTxn children are dropped so that the credit links are not written twice.
  RemoveChildren(out, "LinkedTxn");
  const schema::Child* link_def = FindDef(node, "LinkedTxn");
  for (const auto& [credit, amount] : a.credits) {
    if (!link_def) break;
    const schema::Node& ln = schema::NodeOf(*link_def);
    xml::Element link;
    link.name = "LinkedTxn";
    SetChild(link, ln, "TxnID", credit.ident);
    SetChild(link, ln, "TxnType", credit.type);
    SetChild(link, ln, "TxnDate", credit.txn_date);
    if (!credit.ref_number.empty()) SetChild(link, ln, "RefNumber", credit.ref_number);
    SetChild(link, ln, "LinkType", "AMTTYPE");
    // A credit shows as a negative link amount, so 25.00 taken from a credit memo is written as
    // -25.00.
    SetChild(link, ln, "Amount", FormatCents(-amount));
    InsertChild(out, node, std::move(link));
  }
  return out;
}

// Reads the AppliedToTxnAdd lines, applies them and rewrites the Ret's lines.
std::int64_t ApplyLines(const xml::Element& add, xml::Element& ret, const schema::Node& ret_node,
                        const std::vector<std::string_view>& targets, std::string_view credit_kind,
                        std::string_view entity, Context& ctx) {
  // When the Ret's schema has no AppliedToTxnRet, nothing is applied and 0 is returned.
  const schema::Child* def = FindDef(ret_node, "AppliedToTxnRet");
  if (!def) return 0;
  const schema::Node& an = schema::NodeOf(*def);
  // The existing lines are copied before they are removed and matched to request lines by
  // position: the i-th AppliedToTxnAdd reuses the i-th copied line.
  std::vector<xml::Element> copied;
  for (const xml::Element& c : ret.children) {
    if (c.name == "AppliedToTxnRet") copied.push_back(c);
  }
  RemoveChildren(ret, "AppliedToTxnRet");
  std::int64_t paid = 0;
  std::size_t i = 0;
  for (const xml::Element* line : add.FindAll("AppliedToTxnAdd")) {
    Applied a{OpenTxn(line->ChildText("TxnID"), targets, entity, ctx), Cents(line->ChildText("PaymentAmount"), "PaymentAmount"),
              Cents(line->ChildText("DiscountAmount"), "DiscountAmount"), {}};
    if (a.payment < 0 || a.discount < 0) {
      throw Refusal{status::kBadValue, StatusMessage(status::kBadValue, line->ChildText("PaymentAmount"), "PaymentAmount")};
    }
    // The target's balance falls by the payment, the discount and every credit, but only the
    // payment counts toward `paid`. For example, open 100.00 with payment 70, discount 5 and
    // credit 25 applies 100, leaves 0 and adds 70 to `paid`.
    std::int64_t applied = a.payment + a.discount;
    for (const xml::Element* sc : line->FindAll("SetCredit")) {
      Record credit = OpenTxn(sc->ChildText("CreditTxnID"), {credit_kind}, entity, ctx);
      const std::int64_t amount = Cents(sc->ChildText("AppliedAmount"), "AppliedAmount");
      if (amount < 0) {
        throw Refusal{status::kBadValue, StatusMessage(status::kBadValue, sc->ChildText("AppliedAmount"), "AppliedAmount")};
      }
      // Each credit is checked against its own open balance before that balance is lowered.
      if (amount > credit.open_cents) TooMuch(credit);
      SetOpenBalance(credit, credit.open_cents - amount, 0, ctx);
      a.credits.emplace_back(credit, amount);
      applied += amount;
    }
    // By the time this check runs, the credits of this line have already been lowered.
    if (applied > a.target.open_cents) TooMuch(a.target);
    SetOpenBalance(a.target, a.target.open_cents - applied, -applied, ctx);
    paid += a.payment;
    InsertChild(ret, ret_node, AppliedRet(a, i < copied.size() ? &copied[i] : nullptr, an));
    ++i;
  }
  return paid;
}

// Yields the ListID of the named reference, or an empty view when the Ret has no such reference.
std::string_view RefId(const xml::Element& ret, std::string_view ref) {
  const xml::Element* e = ret.Find(ref);
  return e ? e->ChildText("ListID") : std::string_view();
}

}  // namespace

void ApplyReceivePayment(const xml::Element& add, xml::Element& ret, const schema::Node& ret_node, Record& record,
                         Context& ctx) {
  const std::string customer(RefId(ret, "CustomerRef"));
  const std::int64_t total = Cents(ret.ChildText("TotalAmount"), "TotalAmount");
  std::int64_t paid = 0;
  // Only "true" or "1" selects auto-apply; any other value uses the request's own lines.
  const std::string_view auto_apply = add.ChildText("IsAutoApply");
  if (auto_apply == "true" || auto_apply == "1") {
    // Oldest open invoices first, until the payment is used up.
    RecordFilter f;
    f.types = {"Invoice"};
    f.entity_ids = PayerAndJobs(customer, ctx);
    f.paid = 2;
    std::vector<Record> open = ctx.store.Select(f);
    std::stable_sort(open.begin(), open.end(), [](const Record& a, const Record& b) { return a.txn_date < b.txn_date; });
    const schema::Child* def = FindDef(ret_node, "AppliedToTxnRet");
    for (Record& inv : open) {
      // Once the payment is used up, the remaining invoices are skipped. For example, a total of
      // 150 against open balances of 100 then 80 puts 100 on the first and 50 on the second,
      // leaving it 30 open.
      if (paid >= total || !def || inv.open_cents <= 0) continue;
      const std::int64_t amount = std::min(total - paid, inv.open_cents);
      SetOpenBalance(inv, inv.open_cents - amount, -amount, ctx);
      paid += amount;
      InsertChild(ret, ret_node, AppliedRet(Applied{inv, amount, 0, {}}, nullptr, schema::NodeOf(*def)));
    }
  } else {
    paid = ApplyLines(add, ret, ret_node, {"Invoice"}, "CreditMemo", customer, ctx);
    // With no TotalAmount, the total becomes the sum applied, so the unused amount is 0.
    if (!ret.Find("TotalAmount")) SetChild(ret, ret_node, "TotalAmount", FormatCents(paid));
  }
  // TotalAmount is read again because the line-by-line path may have just set it. Applying more
  // than the total leaves a negative remainder, and that is refused.
  const std::int64_t unused = Cents(ret.ChildText("TotalAmount"), "TotalAmount") - paid;
  if (unused < 0) {
    throw Refusal{status::kSaveFailed, StatusMessage(status::kSaveFailed, "Receive Payment", ret.ChildText("RefNumber"),
                                                     "The amounts applied are more than the payment amount.")};
  }
  SetChild(ret, ret_node, "UnusedPayment", FormatCents(unused));
  SetChild(ret, ret_node, "UnusedCredits", "0.00");
  // Whatever is unused stays open on the payment record itself.
  record.open_cents = unused;
}

void ApplyBillPayment(const xml::Element& add, xml::Element& ret, const schema::Node& ret_node, Record& record,
                      Context& ctx) {
  const std::string vendor(RefId(ret, "PayeeEntityRef"));
  // Bill payments apply to bills and payables journal entries, taking vendor credits in place of
  // credit memos.
  const std::int64_t paid = ApplyLines(add, ret, ret_node, {"Bill", "JournalEntry"}, "VendorCredit", vendor, ctx);
  // Amount is overwritten with the sum of the payment amounts; discounts and credits are not
  // included in it.
  SetChild(ret, ret_node, "Amount", FormatCents(paid));
  record.open_cents = 0;
}

}  // namespace bp::qbhost
