// Adds and modifications of list records and transactions share one path
// each: the request is copied into its Ret element in schema order and the
// kind-specific values (ids, full names, totals) are set afterwards.
#include "platform/qbhost/kinds.h"
#include "platform/qbhost/ops.h"
#include "platform/qbhost/status.h"
#include "platform/qbhost/stock.h"
#include "platform/qbhost/totals.h"

namespace bp::qbhost {
namespace {

const schema::Node& RetNode(std::string_view kind, std::string_view op) {
  const std::string ret = std::string(kind) + "Ret";
  const schema::Node* node = MessageChild(std::string(kind) + std::string(op) + "Rs", ret);
  if (!node) throw Refusal{status::kNotSupported, StatusMessage(status::kNotSupported, std::string(kind) + std::string(op) + "Rq")};
  return *node;
}

std::string_view SpaceOf(std::string_view kind) {
  const KindInfo* k = FindKind(kind);
  return k ? k->name_space : kind;
}

std::string_view WhereOf(std::string_view kind) {
  const KindInfo* k = FindKind(kind);
  return k ? k->where : kind;
}

// The element that names a list record: its Name, or a sales rep's Initial.
std::string_view NameField(const xml::Element& ret) { return ret.Find("Initial") ? "Initial" : "Name"; }

// Full name and sublevel of a list record from its name and parent.
void SetNamePath(xml::Element& ret, const schema::Node& node, std::string_view kind, Context& ctx,
                 std::string* full) {
  const std::string name(ret.ChildText(NameField(ret)));
  int sublevel = 0;
  *full = name;
  if (const xml::Element* parent = ret.Find("ParentRef")) {
    const std::optional<Record> p = ctx.store.ById(parent->ChildText("ListID"));
    if (p) {
      *full = p->full_name + ":" + name;
      const xml::Element pret = ParseRet(p->ret);
      sublevel = std::atoi(std::string(pret.ChildText("Sublevel")).c_str()) + 1;
    }
  }
  (void)kind;
  SetChild(ret, node, "FullName", *full);
  SetChild(ret, node, "Sublevel", std::to_string(sublevel));
}

// ":" separates the levels of a full name, so a name cannot hold one.
void CheckNameForm(const xml::Element& ret) {
  const std::string_view name = ret.ChildText(NameField(ret));
  if (name.find(':') != std::string_view::npos) {
    throw Refusal{status::kBadValue, StatusMessage(status::kBadValue, name, NameField(ret))};
  }
}

void CheckNameFree(std::string_view kind, const std::string& full, std::string_view except_id, Context& ctx) {
  const std::optional<Record> clash = ctx.store.ByName(SpaceOf(kind), full);
  if (clash && clash->ident != except_id) {
    // The Online Edition words a duplicate account its own way.
    if (ctx.edition.online && kind == "Account") {
      throw Refusal{status::kNameInUse, "Another account is already using this name. Please use a different name."};
    }
    throw Refusal{status::kNameInUse, StatusMessage(status::kNameInUse, full)};
  }
}

// After a rename, the full names of the children follow their parent.
void RenameChildren(const Record& parent, Context& ctx) {
  for (Record child : ctx.store.Children(parent.ident)) {
    xml::Element ret = ParseRet(child.ret);
    const schema::Node* node = MessageChild(child.type + "AddRs", child.type + "Ret");
    if (!node) continue;
    xml::Element* pref = ret.Find("ParentRef");
    if (pref) {
      if (xml::Element* f = pref->Find("FullName")) f->text = parent.full_name;
    }
    std::string full;
    SetNamePath(ret, *node, child.type, ctx, &full);
    IndexRecord(child, ret);
    ctx.store.Update(child);
    RenameChildren(child, ctx);
  }
}

// True when the two members lie in different alternatives of one choice of
// the node (a price or a percentage, a fixed or a per-item price level):
// a record holds one of them only. The members of a repeated choice (the
// lines and line groups of a transaction) stand side by side.
bool OtherAlternative(const schema::Node& node, const schema::Child& a, const schema::Child& b) {
  const auto groups = schema::GroupsOf(node);
  for (int ga = a.group, aa = a.alt; ga != 0; aa = groups[ga - 1].parent_alt, ga = groups[ga - 1].parent) {
    if (groups[ga - 1].flags & schema::kRepeat) continue;
    for (int gb = b.group, ab = b.alt; gb != 0; ab = groups[gb - 1].parent_alt, gb = groups[gb - 1].parent) {
      if (gb == ga) return ab != aa;
    }
  }
  return false;
}

// Drops the stored members that the given one replaces as the other
// alternative of its choice.
void DropOtherAlternatives(xml::Element& base, const schema::Node& node, const schema::Child& given) {
  std::erase_if(base.children, [&](const xml::Element& c) {
    const schema::Child* def = FindDef(node, c.name);
    return def && OtherAlternative(node, given, *def);
  });
}

// Merges a modification into the stored Ret: each element the request
// gives replaces the stored ones of that name, and the stored members of
// the other alternatives of its choice; line lists merge by TxnLineID (a
// line the request does not name is dropped, "-1" adds one); a single
// block of fields ("SalesOrPurchase", an address) merges field by field,
// so the fields the request leaves out keep their values.
void Merge(xml::Element& base, const xml::Element& given, const schema::Node& node) {
  std::vector<std::string> names;
  for (const xml::Element& c : given.children) {
    if (names.empty() || names.back() != c.name) names.push_back(c.name);
  }
  for (const std::string& name : names) {
    if (const schema::Child* def = FindDef(node, name); def && def->group != 0) DropOtherAlternatives(base, node, *def);
  }
  for (const std::string& name : names) {
    const schema::Child* def = FindDef(node, name);
    if (!def) continue;
    const schema::Node& dn = schema::NodeOf(*def);
    const bool is_line = HasChildDef(dn, "TxnLineID");
    const bool is_block = !is_line && dn.type == schema::ValueType::kAggregate && !name.ends_with("Ref");
    std::vector<xml::Element> old;
    for (const xml::Element& c : base.children) {
      if (c.name == name) old.push_back(c);
    }
    RemoveChildren(base, name);
    for (const xml::Element& c : given.children) {
      if (c.name != name) continue;
      xml::Element merged = c;
      if (is_block && old.size() == 1) {
        merged = old.front();
        Merge(merged, c, dn);
      } else if (is_line) {
        for (const xml::Element& o : old) {
          if (o.ChildText("TxnLineID") == c.ChildText("TxnLineID")) {
            merged = o;
            Merge(merged, c, dn);
          }
        }
      }
      InsertChild(base, node, std::move(merged));
    }
  }
}

// A price level is of the fixed-percentage or the per-item kind. A per-item
// entry given as a change of the item's standard price or cost keeps the
// custom price that change makes.
void SetPriceLevelItems(const xml::Element& add, xml::Element& ret, const schema::Node& node, Context& ctx) {
  SetChild(ret, node, "PriceLevelType", add.Find("PriceLevelPerItem") ? "PerItem" : "FixedPercentage");
  const schema::Child* def = FindDef(node, "PriceLevelPerItemRet");
  if (!def) return;
  const std::vector<const xml::Element*> given = add.FindAll("PriceLevelPerItem");
  std::size_t i = 0;
  for (xml::Element& entry : ret.children) {
    if (entry.name != "PriceLevelPerItemRet" || i >= given.size()) continue;
    const xml::Element& g = *given[i++];
    if (g.ChildText("AdjustPercentage").empty()) continue;
    const std::optional<Record> item = ctx.store.ById(entry.Find("ItemRef")->ChildText("ListID"));
    if (!item) continue;
    const xml::Element& iret = CachedRet(*item, ctx);
    const std::string_view base = ItemPriceOf(iret, g.ChildText("AdjustRelativeTo") == "Cost");
    const double price = ParseNumber(base) * (1.0 + ParseNumber(g.ChildText("AdjustPercentage")) / 100.0);
    SetChild(entry, schema::NodeOf(*def), "CustomPrice", FormatNumber(price));
  }
}

// A desktop employee is named by its parts: first, middle and last name.
void NameByParts(xml::Element& ret, const schema::Node& node) {
  std::string name;
  for (std::string_view part : {"FirstName", "MiddleName", "LastName"}) {
    if (ret.ChildText(part).empty()) continue;
    if (!name.empty()) name += ' ';
    name += ret.ChildText(part);
  }
  SetChild(ret, node, "Name", name);
}

}  // namespace

Answer ListAdd(const xml::Element& add, std::string_view kind, Context& ctx) {
  const schema::Node& node = RetNode(kind, "Add");
  const CopyScope scope{WhereOf(kind), SpaceOf(kind), kind};
  xml::Element ret = CopyToRet(add, std::string(kind) + "Ret", node, ctx, scope);
  Record r;
  r.family = 'L';
  r.type = std::string(kind);
  r.name_space = std::string(SpaceOf(kind));
  r.ident = NewListId(ctx);
  if (ret.ChildText("Name").empty() && (ret.Find("FirstName") || ret.Find("LastName"))) NameByParts(ret, node);
  CheckNameForm(ret);
  std::string full;
  SetNamePath(ret, node, kind, ctx, &full);
  CheckNameFree(kind, full, "", ctx);
  SetChild(ret, node, "ListID", r.ident);
  SetChild(ret, node, "TimeCreated", ctx.now);
  SetChild(ret, node, "TimeModified", ctx.now);
  SetChild(ret, node, "EditSequence", NewEditSequence(ctx));
  // Values a new record has when the request leaves them out.
  if (!add.Find("IsActive")) SetChild(ret, node, "IsActive", "true");
  for (std::string_view zero : {"Balance", "TotalBalance"}) {
    if (HasChildDef(node, zero) && !ret.Find(zero)) SetChild(ret, node, zero, "0.00");
  }
  if (kind == "PriceLevel") SetPriceLevelItems(add, ret, node, ctx);
  if (kind == "ItemInventory" || kind == "ItemInventoryAssembly") {
    SetChild(ret, node, "QuantityOnHand", std::string(add.ChildText("QuantityOnHand").empty() ? "0" : add.ChildText("QuantityOnHand")));
  }
  IndexRecord(r, ret);
  ctx.store.Insert(r);
  return Answer::Stored(std::move(r.ret));
}

Answer TxnAdd(const xml::Element& add, std::string_view kind, Context& ctx) {
  const schema::Node& node = RetNode(kind, "Add");
  // The host adjusts inventory only in a company file open in single-user mode.
  if (kind == "InventoryAdjustment" && ctx.store.Profile("file_mode") == "MultiUser") {
    throw Refusal{status::kSaveFailed, StatusMessage(status::kSaveFailed, "Inventory Adjustment", add.ChildText("RefNumber"),
                                                     "You must be in single-user mode to adjust inventory.")};
  }
  const CopyScope scope{WhereOf(kind), "", kind};
  xml::Element ret = CopyToRet(add, std::string(kind) + "Ret", node, ctx, scope);
  Record r;
  r.family = 'T';
  r.type = std::string(kind);
  r.ident = NewTxnId(ctx);
  SetChild(ret, node, "TxnID", r.ident);
  SetChild(ret, node, "TimeCreated", ctx.now);
  SetChild(ret, node, "TimeModified", ctx.now);
  SetChild(ret, node, "EditSequence", NewEditSequence(ctx));
  SetChild(ret, node, "TxnNumber", std::to_string(ctx.store.NextCounter("txnnumber")));
  StoreLineDataExts(ret, node, kind, ctx);
  if (!add.Find("TxnDate")) SetChild(ret, node, "TxnDate", ctx.today);
  // Without its own receivables or payables account a transaction posts to the company's.
  for (const auto& [ref, key] : {std::pair{"ARAccountRef", "ar_account"}, std::pair{"APAccountRef", "ap_account"}}) {
    if (!HasChildDef(node, ref) || ret.Find(ref)) continue;
    if (const std::optional<Record> account = ctx.store.ById(ctx.store.Profile(key))) {
      xml::Element e;
      e.name = ref;
      e.Add("ListID", account->ident);
      e.Add("FullName", account->full_name);
      InsertChild(ret, node, std::move(e));
    }
  }
  CheckPostings(ret, kind, ctx);
  if (kind == "ReceivePayment") {
    ApplyReceivePayment(add, ret, node, r, ctx);
  } else if (kind == "BillPaymentCheck" || kind == "BillPaymentCreditCard") {
    ApplyBillPayment(add, ret, node, r, ctx);
  } else {
    if (kind == "Deposit") TakeDepositedPayments(add, ret, node, r.ident, ctx);
    ComputeTotals(ret, node, kind, ctx, &r.open_cents);
    if (kind == "InventoryAdjustment") {
      MoveInventory(add, ret, ctx);
    } else {
      MoveStock(ret, kind, 1, ctx);
    }
    LinkTransactions(add, ret, node, r, ctx);
  }
  IndexRecord(r, ret);
  ctx.store.Insert(r);
  return Answer::Stored(std::move(r.ret));
}

Answer RecordMod(const xml::Element& mod, std::string_view kind, Context& ctx) {
  const schema::Node& node = RetNode(kind, "Mod");
  const std::string id(mod.Find("ListID") ? mod.ChildText("ListID") : mod.ChildText("TxnID"));
  std::optional<Record> r = ctx.store.ById(id);
  if (!r || r->type != kind) throw Refusal{status::kNotFound, StatusMessage(status::kNotFound, id)};
  const std::string_view seq = mod.ChildText("EditSequence");
  if (seq != r->edit_seq) throw Refusal{status::kStaleEditSequence, StatusMessage(status::kStaleEditSequence, seq)};
  const CopyScope scope{WhereOf(kind), SpaceOf(kind), kind};
  xml::Element given = CopyToRet(mod, std::string(kind) + "Ret", node, ctx, scope, false);
  RemoveChildren(given, "ListID");
  RemoveChildren(given, "TxnID");
  RemoveChildren(given, "EditSequence");
  xml::Element ret = ParseRet(r->ret);
  // The stock the transaction moved is given back, then moved as modified.
  if (r->family == 'T') MoveStock(ret, kind, -1, ctx);
  Merge(ret, given, node);
  // A price level given either kind of prices becomes of that kind.
  if (kind == "PriceLevel" && (mod.Find("PriceLevelFixedPercentage") || mod.Find("PriceLevelPerItem")))
    SetPriceLevelItems(mod, ret, node, ctx);
  // An employee renamed by its parts takes the name they make.
  if (kind == "Employee" && given.ChildText("Name").empty() &&
      (given.Find("FirstName") || given.Find("MiddleName") || given.Find("LastName")))
    NameByParts(ret, node);
  const std::string old_full = r->full_name;
  if (r->family == 'L') {
    CheckNameForm(ret);
    std::string full;
    SetNamePath(ret, node, kind, ctx, &full);
    if (NameKey(full) != NameKey(old_full)) CheckNameFree(kind, full, r->ident, ctx);
    if (const xml::Element* p = ret.Find("ParentRef"); p && p->ChildText("ListID") == r->ident) {
      throw Refusal{status::kModifyFailed, StatusMessage(status::kModifyFailed, WhereOf(kind), full,
                                                         "A list element cannot be its own parent.")};
    }
  } else {
    CheckPostings(ret, kind, ctx);
    ComputeTotals(ret, node, kind, ctx, &r->open_cents);
    MoveStock(ret, kind, 1, ctx);
  }
  SetChild(ret, node, "TimeModified", ctx.now);
  SetChild(ret, node, "EditSequence", NewEditSequence(ctx));
  IndexRecord(*r, ret);
  ctx.store.Update(*r);
  if (r->family == 'L' && r->full_name != old_full) RenameChildren(*r, ctx);
  return Answer::Of(std::move(ret));
}

}  // namespace bp::qbhost
