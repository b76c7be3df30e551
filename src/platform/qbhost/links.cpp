// Links between transactions: an invoice made from a sales order or an
// estimate, a bill, item receipt, check or card charge from a purchase
// order. The link is written into both Ret elements (LinkedTxn), the
// order's lines count what was invoiced or received, and the order reads
// fully invoiced (received) once every line is. What each link added is kept
// beside the records, so deleting the linking transaction takes it back.
#include <algorithm>
#include <map>

#include "platform/qbhost/kinds.h"
#include "platform/qbhost/ops.h"
#include "platform/qbhost/status.h"

namespace bp::qbhost {
namespace {

constexpr std::string_view kOwner = "#link";

// A kind that other transactions are made from.
struct LinkTarget {
  std::string_view kind;
  std::string_view done;   // the line element counting what was invoiced or received ("" when none)
  std::string_view fully;  // the header flag set when every line is done ("" when none)
};
constexpr LinkTarget kTargets[] = {
    {"SalesOrder", "Invoiced", "IsFullyInvoiced"},
    {"Estimate", "", ""},
    {"PurchaseOrder", "ReceivedQuantity", "IsFullyReceived"},
};

// Which kinds each linking kind may name.
std::vector<std::string_view> TargetsOf(std::string_view kind) {
  if (kind == "Invoice") return {"SalesOrder", "Estimate"};
  if (kind == "Bill" || kind == "ItemReceipt" || kind == "Check" || kind == "CreditCardCharge") return {"PurchaseOrder"};
  return {};
}

const LinkTarget* FindTarget(std::string_view kind) {
  for (const LinkTarget& t : kTargets) {
    if (t.kind == kind) return &t;
  }
  return nullptr;
}

const schema::Node& RetNodeOf(std::string_view kind) {
  const schema::Node* node = MessageChild(std::string(kind) + "AddRs", std::string(kind) + "Ret");
  if (!node) throw Refusal{status::kNotSupported, StatusMessage(status::kNotSupported, std::string(kind) + "AddRq")};
  return *node;
}

// The transaction a link names: it must exist (3120) and be of a kind the
// linking transaction can be made from (3140).
Record LinkedRecord(std::string_view id, std::string_view kind, Context& ctx) {
  std::optional<Record> r = ctx.store.ById(id);
  if (!r || r->family != 'T') throw Refusal{status::kNotFound, StatusMessage(status::kNotFound, id)};
  const std::vector<std::string_view> allowed = TargetsOf(kind);
  if (std::find(allowed.begin(), allowed.end(), r->type) == allowed.end()) {
    const KindInfo* k = FindKind(kind);
    throw Refusal{status::kInvalidReference,
                  StatusMessage(status::kInvalidReference, "Transaction", id, k ? k->where : kind)};
  }
  return *r;
}

xml::Element LinkedTxnOf(const Record& other, std::int64_t cents, const schema::Node& node) {
  const schema::Child* def = FindDef(node, "LinkedTxn");
  xml::Element link;
  link.name = "LinkedTxn";
  if (!def) return link;
  const schema::Node& ln = schema::NodeOf(*def);
  SetChild(link, ln, "TxnID", other.ident);
  SetChild(link, ln, "TxnType", other.type);
  SetChild(link, ln, "TxnDate", other.txn_date);
  if (!other.ref_number.empty()) SetChild(link, ln, "RefNumber", other.ref_number);
  SetChild(link, ln, "LinkType", "QUANTYPE");
  SetChild(link, ln, "Amount", FormatCents(cents));
  return link;
}

// Recomputes the order's "fully" flag from its lines.
void SetFully(xml::Element& ret, const LinkTarget& t, const schema::Node& node) {
  if (t.fully.empty()) return;
  bool all = true;
  for (const xml::Element& line : ret.children) {
    if (!line.name.ends_with("LineRet")) continue;
    const double want = line.Find("Quantity") ? ParseNumber(line.ChildText("Quantity")) : 1.0;
    if (ParseNumber(line.ChildText(t.done)) + 1e-9 < want) all = false;
  }
  SetChild(ret, node, t.fully, all ? "true" : "false");
}

// Adds `qty` to what a line of the order has done; the whole order when `line_id` is empty.
void AddDone(xml::Element& ret, const LinkTarget& t, const schema::Node& node, std::string_view line_id, double qty,
             std::map<std::string, double>* added) {
  if (t.done.empty()) return;
  for (xml::Element& line : ret.children) {
    const schema::Child* def = FindDef(node, line.name);
    if (!def || !line.name.ends_with("LineRet")) continue;
    if (!line_id.empty() && line.ChildText("TxnLineID") != line_id) continue;
    const double done = ParseNumber(line.ChildText(t.done));
    const double want = line.Find("Quantity") ? ParseNumber(line.ChildText("Quantity")) : 1.0;
    // A link of the whole order, or of a line without a quantity, completes the line.
    const double step = line_id.empty() || qty == 0 ? std::max(0.0, want - done) : qty;
    SetChild(line, schema::NodeOf(*def), t.done, FormatNumber(done + step));
    (*added)[std::string(line.ChildText("TxnLineID"))] += step;
  }
  SetFully(ret, t, node);
}

void SaveTarget(Record& target, xml::Element& ret, Context& ctx) {
  SetChild(ret, RetNodeOf(target.type), "TimeModified", ctx.now);
  IndexRecord(target, ret);
  ctx.store.Update(target);
}

}  // namespace

void LinkTransactions(const xml::Element& add, xml::Element& ret, const schema::Node& ret_node, const Record& record,
                      Context& ctx) {
  // A new order starts with nothing invoiced or received.
  if (const LinkTarget* self = FindTarget(record.type); self && !self->done.empty()) {
    for (xml::Element& line : ret.children) {
      const schema::Child* def = FindDef(ret_node, line.name);
      if (def && line.name.ends_with("LineRet")) SetChild(line, schema::NodeOf(*def), self->done, "0");
    }
    SetFully(ret, *self, ret_node);
  }
  // Links of the whole transaction, then of single lines (request lines and
  // Ret lines correspond by position).
  struct Link {
    std::string target, line;
    double qty;
    std::int64_t cents;
  };
  std::vector<Link> links;
  for (const xml::Element* id : add.FindAll("LinkToTxnID")) links.push_back({id->text, "", 0, -1});
  std::vector<const xml::Element*> ret_lines;
  for (const xml::Element& c : ret.children) {
    if (c.name.ends_with("LineRet")) ret_lines.push_back(&c);
  }
  std::size_t i = 0;
  for (const xml::Element& c : add.children) {
    if (!c.name.ends_with("LineAdd")) continue;
    const xml::Element* rl = i < ret_lines.size() ? ret_lines[i] : nullptr;
    ++i;
    const xml::Element* to = c.Find("LinkToTxn");
    if (!to || !rl) continue;
    links.push_back({std::string(to->ChildText("TxnID")), std::string(to->ChildText("TxnLineID")),
                     ParseNumber(rl->ChildText("Quantity")), CentsOrZero(rl->ChildText("Amount"))});
  }
  if (links.empty()) return;
  std::int64_t total = 0;
  for (std::string_view name : {"Subtotal", "TotalAmount", "Amount"}) {
    if (total == 0) total = CentsOrZero(ret.ChildText(name));
  }
  std::map<std::string, std::int64_t> linked;  // target id -> amount linked, in the order first named
  std::vector<std::string> order;
  for (const Link& l : links) {
    Record target = LinkedRecord(l.target, record.type, ctx);
    xml::Element tret = ParseRet(target.ret);
    const schema::Node& tnode = RetNodeOf(target.type);
    if (!l.line.empty() && std::none_of(tret.children.begin(), tret.children.end(), [&](const xml::Element& c) {
          return c.ChildText("TxnLineID") == l.line;
        })) {
      throw Refusal{status::kNotFound, StatusMessage(status::kNotFound, l.line)};
    }
    std::map<std::string, double> added;
    if (const LinkTarget* t = FindTarget(target.type)) AddDone(tret, *t, tnode, l.line, l.qty, &added);
    // One row marks the link itself; one per order line holds what it added.
    ctx.store.SetDataExt(kOwner, target.ident, record.ident, "", "0");
    for (const auto& [line, qty] : added) ctx.store.SetDataExt(kOwner, target.ident, record.ident, line, FormatNumber(qty));
    SaveTarget(target, tret, ctx);
    if (!linked.count(target.ident)) order.push_back(target.ident);
    linked[target.ident] += l.cents < 0 ? total : l.cents;
  }
  Record self = record;
  self.txn_date = std::string(ret.ChildText("TxnDate"));
  self.ref_number = std::string(ret.ChildText("RefNumber"));
  for (const std::string& id : order) {
    Record target = *ctx.store.ById(id);
    xml::Element tret = ParseRet(target.ret);
    InsertChild(tret, RetNodeOf(target.type), LinkedTxnOf(self, linked[id], RetNodeOf(target.type)));
    SaveTarget(target, tret, ctx);
    InsertChild(ret, ret_node, LinkedTxnOf(target, linked[id], ret_node));
  }
}

void UnlinkTransactions(const Record& deleted, Context& ctx) {
  std::vector<std::string> targets;
  for (const Store::DataExtValue& v : ctx.store.DataExtsOf(deleted.ident)) {
    if (v.owner != kOwner) continue;
    if (std::find(targets.begin(), targets.end(), v.name) == targets.end()) targets.push_back(v.name);
  }
  for (const std::string& id : targets) {
    std::optional<Record> target = ctx.store.ById(id);
    if (!target) continue;
    xml::Element tret = ParseRet(target->ret);
    const schema::Node& tnode = RetNodeOf(target->type);
    const LinkTarget* t = FindTarget(target->type);
    for (const Store::DataExtValue& v : ctx.store.DataExtsOf(deleted.ident)) {
      if (v.owner != kOwner || v.name != id || !t || t->done.empty()) continue;
      for (xml::Element& line : tret.children) {
        const schema::Child* def = FindDef(tnode, line.name);
        if (!def || line.ChildText("TxnLineID") != v.line) continue;
        SetChild(line, schema::NodeOf(*def), t->done, FormatNumber(ParseNumber(line.ChildText(t->done)) - ParseNumber(v.value)));
      }
      ctx.store.DeleteDataExt(kOwner, v.name, deleted.ident, v.line);
    }
    std::erase_if(tret.children, [&](const xml::Element& c) { return c.name == "LinkedTxn" && c.ChildText("TxnID") == deleted.ident; });
    if (t) SetFully(tret, *t, tnode);
    SaveTarget(*target, tret, ctx);
  }
}

}  // namespace bp::qbhost
