#include "platform/qbhost/engine.h"
#include "platform/qbhost/session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <unordered_map>

#include "platform/qbhost/kinds.h"
#include "platform/qbhost/status.h"

namespace bp::qbhost {
namespace {

std::size_t DefIndex(const schema::Node& node, std::string_view name) {
  const schema::Child* c = FindDef(node, name);
  return c ? schema::ChildIndex(node, c) : static_cast<std::size_t>(-1);
}

}  // namespace

const schema::Child* FindDef(const schema::Node& node, std::string_view name) {
  // Child positions by name, built once per node: the table's own look-up
  // compares names one by one, and every element copied or placed asks it.
  // The first child of a name wins, as in the table's look-up.
  using Positions = std::unordered_map<std::string_view, std::uint32_t>;
  thread_local std::vector<std::unique_ptr<Positions>> cache(schema::Nodes().size());
  std::unique_ptr<Positions>& index = cache[static_cast<std::size_t>(&node - schema::Nodes().data())];
  const std::span<const schema::Child> children = schema::ChildrenOf(node);
  if (!index) {
    index = std::make_unique<Positions>();
    for (std::uint32_t i = 0; i < children.size(); ++i) index->try_emplace(schema::NameOf(children[i]), i);
  }
  const auto pos = index->find(name);
  return pos == index->end() ? nullptr : &children[pos->second];
}

// ---- element table helpers

const schema::Node* MessageChild(std::string_view message, std::string_view child) {
  const schema::Child* m = schema::FindMessage(message);
  if (!m) return nullptr;
  const schema::Child* c = FindDef(schema::NodeOf(*m), child);
  return c ? &schema::NodeOf(*c) : nullptr;
}

bool HasChildDef(const schema::Node& node, std::string_view child) {
  return FindDef(node, child) != nullptr;
}

void InsertChild(xml::Element& parent, const schema::Node& node, xml::Element child) {
  const std::size_t idx = DefIndex(node, child.name);
  if (idx == static_cast<std::size_t>(-1)) return;
  // Children are kept in schema order, so the place is found from the end:
  // after the last child that comes before it or has its name.
  auto pos = parent.children.end();
  while (pos != parent.children.begin() && DefIndex(node, std::prev(pos)->name) > idx) --pos;
  parent.children.insert(pos, std::move(child));
}

void SetChild(xml::Element& parent, const schema::Node& node, std::string_view name, std::string value) {
  if (xml::Element* existing = parent.Find(name)) {
    existing->text = std::move(value);
    return;
  }
  xml::Element e;
  e.name = std::string(name);
  e.text = std::move(value);
  InsertChild(parent, node, std::move(e));
}

void RemoveChildren(xml::Element& parent, std::string_view name) {
  std::erase_if(parent.children, [&](const xml::Element& e) { return e.name == name; });
}

std::string DefaultValue(const schema::Node& node, const Context& ctx) {
  switch (node.type) {
    case schema::ValueType::kAmt:
      return "0.00";
    case schema::ValueType::kInt:
    case schema::ValueType::kQuan:
    case schema::ValueType::kPercent:
    case schema::ValueType::kPrice:
    case schema::ValueType::kFloat:
      return "0";
    case schema::ValueType::kBool:
      return std::string_view(node.name) == "IsActive" ? "true" : "false";
    case schema::ValueType::kDate:
      return ctx.today;
    case schema::ValueType::kDateTime:
      return ctx.now;
    case schema::ValueType::kEnum: {
      const auto values = schema::EnumValuesOf(node);
      return values.empty() ? std::string() : std::string(values[0]);
    }
    default:
      return std::string();
  }
}

void FillRequired(xml::Element& element, const schema::Node& node, const Context& ctx) {
  // The missing children are made in schema order, then merged in one pass:
  // each goes before the first present child that comes after it.
  std::vector<std::pair<std::size_t, xml::Element>> missing;
  for (const schema::Child& c : schema::ChildrenOf(node)) {
    if ((c.flags & schema::kOptional) || c.group != 0) continue;
    const schema::Node& cn = schema::NodeOf(c);
    if (element.Find(cn.name)) continue;
    xml::Element e;
    e.name = cn.name;
    if (cn.type == schema::ValueType::kAggregate) {
      FillRequired(e, cn, ctx);
    } else {
      e.text = DefaultValue(cn, ctx);
    }
    missing.emplace_back(schema::ChildIndex(node, &c), std::move(e));
  }
  if (missing.empty()) return;
  std::vector<xml::Element> merged;
  merged.reserve(element.children.size() + missing.size());
  auto next = missing.begin();
  for (xml::Element& present : element.children) {
    const std::size_t idx = DefIndex(node, present.name);
    for (; next != missing.end() && next->first < idx; ++next) merged.push_back(std::move(next->second));
    merged.push_back(std::move(present));
  }
  for (; next != missing.end(); ++next) merged.push_back(std::move(next->second));
  element.children = std::move(merged);
}

void TrimToVersion(xml::Element& element, const schema::Node& node, const Context& ctx) {
  std::erase_if(element.children, [&](xml::Element& c) {
    const schema::Child* def = FindDef(node, c.name);
    if (!def) return false;
    if (!schema::Supports(*def, ctx.version, ctx.table_edition)) return true;
    if (!c.children.empty()) TrimToVersion(c, schema::NodeOf(*def), ctx);
    return false;
  });
}

// ---- values

namespace {

// strtod over the whole text (the decimal forms only: no hex, inf or nan);
// false when the text is empty or not entirely a number.
bool ToNumber(std::string_view v, double* value) {
  if (v.empty() || v.find_first_of("xXnN") != std::string_view::npos) return false;
  char small[64];
  std::string large;
  const char* text = small;
  if (v.size() < sizeof small) {
    v.copy(small, v.size());
    small[v.size()] = '\0';
  } else {
    large.assign(v);
    text = large.c_str();
  }
  char* end = nullptr;
  *value = std::strtod(text, &end);
  return end != nullptr && *end == '\0';
}

}  // namespace

bool IsNumberText(std::string_view v) {
  double ignored = 0;
  return ToNumber(v, &ignored);
}

bool ParseCents(std::string_view text, std::int64_t* cents) {
  double v = 0;
  if (!ToNumber(text, &v) || !std::isfinite(v) || std::fabs(v) > 9e15) return false;
  *cents = std::llround(v * 100.0);
  return true;
}

std::string FormatCents(std::int64_t cents) {
  const bool neg = cents < 0;
  const std::uint64_t a = neg ? static_cast<std::uint64_t>(-cents) : static_cast<std::uint64_t>(cents);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s%llu.%02llu", neg ? "-" : "", static_cast<unsigned long long>(a / 100),
                static_cast<unsigned long long>(a % 100));
  return buf;
}

double ParseNumber(std::string_view text) {
  double v = 0;
  return ToNumber(text, &v) ? v : 0.0;
}

std::string FormatNumber(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.5f", value);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string NormalizeValue(schema::ValueType type, std::string_view text) {
  switch (type) {
    case schema::ValueType::kAmt: {
      std::int64_t c = 0;
      return ParseCents(text, &c) ? FormatCents(c) : std::string(text);
    }
    case schema::ValueType::kBool:
      return (text == "true" || text == "True" || text == "1") ? "true" : "false";
    default:
      return std::string(text);
  }
}

// ---- ids

std::string NewListId(Context& ctx) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%llX-%s", 0x80000000ULL + static_cast<unsigned long long>(ctx.store.NextCounter("list")),
                ctx.store.Profile("stamp").c_str());
  return buf;
}

std::string NewTxnId(Context& ctx) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%llX-%s", static_cast<unsigned long long>(ctx.store.NextCounter("txn")),
                ctx.store.Profile("stamp").c_str());
  return buf;
}

std::string NewLineId(Context& ctx) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%llX-%s", static_cast<unsigned long long>(ctx.store.NextCounter("line")),
                ctx.store.Profile("stamp").c_str());
  return buf;
}

std::string NewEditSequence(Context& ctx) {
  return std::to_string(1000000000LL + ctx.store.NextCounter("edit"));
}

// ---- references and copying

Record ResolveRef(const xml::Element& ref, std::string_view ref_name, Context& ctx, const CopyScope& scope) {
  // ParentRef names a record of the referring record's own kind; every
  // other reference follows the table of reference elements.
  std::optional<RefRule> parent_rule;
  if (ref_name == "ParentRef") parent_rule = RefRule{"ParentRef", {scope.self_kind}, scope.self_space, scope.where, "List"};
  const RefRule* rule = parent_rule ? &*parent_rule : FindRefRule(ref_name, scope.self_kind);
  if (!rule) {
    throw Refusal{status::kInvalidReference,
                  "The reference element " + std::string(ref_name) + " in the " + std::string(scope.where) +
                      " names no list this host knows."};
  }
  const std::string_view id = ref.ChildText("ListID");
  const std::string_view full = ref.ChildText("FullName");
  std::optional<Record> found = id.empty() ? ctx.store.ByName(rule->name_space, full) : ctx.store.ById(id);
  if (found && (found->family != 'L' || !rule->Accepts(found->type, found->name_space))) found.reset();
  if (!found) {
    const std::string shown(id.empty() ? full : id);
    throw Refusal{status::kInvalidReference,
                  InvalidReferenceMessage(ctx.edition.online, rule->kind_word, rule->list_word, shown, scope.where,
                                          ref_name)};
  }
  return *found;
}

xml::Element CopyToRet(const xml::Element& source, std::string_view name, const schema::Node& ret_node,
                       Context& ctx, const CopyScope& scope, bool fill_required) {
  xml::Element out;
  out.name = std::string(name);
  // A Ret child is fed by the source child of the same name, or by the
  // Add/Mod form of a Ret name ("InvoiceLineRet" <- "InvoiceLineAdd"), or
  // by the plain name of a Ret ("PriceLevelPerItemRet" <- "PriceLevelPerItem").
  // Custom fields given inside a line ("DataExt") come back as "DataExtRet".
  // The source children are taken in schema order, each name in source order.
  std::vector<std::pair<std::size_t, const xml::Element*>> fed;
  fed.reserve(source.children.size());
  for (const xml::Element& c : source.children) {
    const schema::Child* def = FindDef(ret_node, c.name);
    if (!def && c.name == "DataExt") def = FindDef(ret_node, "DataExtRet");
    if (!def && c.name.size() > 3 && c.name != "DataExtAdd" && c.name != "DataExtMod" &&
        (c.name.ends_with("Add") || c.name.ends_with("Mod"))) {
      def = FindDef(ret_node, c.name.substr(0, c.name.size() - 3) + "Ret");
    }
    // An aggregate whose answer form only adds "Ret" ("PriceLevelPerItem").
    if (!def && !c.children.empty()) def = FindDef(ret_node, c.name + "Ret");
    // A modify block whose answer form is the plain name ("SalesOrPurchaseMod").
    if (!def && c.name.size() > 3 && c.name.ends_with("Mod")) def = FindDef(ret_node, c.name.substr(0, c.name.size() - 3));
    if (def) fed.emplace_back(schema::ChildIndex(ret_node, def), &c);
  }
  std::stable_sort(fed.begin(), fed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const std::span<const schema::Child> defs = schema::ChildrenOf(ret_node);
  for (const auto& [idx, source_child] : fed) {
    const schema::Node& dn = schema::NodeOf(defs[idx]);
    const std::string_view dname = dn.name;
    const xml::Element& c = *source_child;
    {
      if (dn.type != schema::ValueType::kAggregate) {
        xml::Element leaf;
        leaf.name = std::string(dname);
        leaf.text = NormalizeValue(dn.type, c.text);
        out.children.push_back(std::move(leaf));
      } else if (dname.size() > 3 && dname.substr(dname.size() - 3) == "Ref" && HasChildDef(dn, "ListID")) {
        const Record r = ResolveRef(c, dname, ctx, scope);
        xml::Element ref;
        ref.name = std::string(dname);
        ref.Add("ListID", r.ident);
        ref.Add("FullName", r.full_name);
        out.children.push_back(std::move(ref));
      } else {
        const bool is_line = HasChildDef(dn, "TxnLineID");
        std::string line_where;
        CopyScope inner = scope;
        if (is_line) {
          line_where = std::string(scope.where) + " line";
          inner.where = line_where;
        }
        xml::Element sub = CopyToRet(c, dname, dn, ctx, inner, true);
        if (dname == "DataExtRet") SetChild(sub, dn, "DataExtType", "STR255TYPE");
        if (is_line) {
          const std::string_view given = c.ChildText("TxnLineID");
          SetChild(sub, dn, "TxnLineID", given.empty() || given == "-1" ? NewLineId(ctx) : std::string(given));
        }
        out.children.push_back(std::move(sub));
      }
    }
  }
  if (fill_required) FillRequired(out, ret_node, ctx);
  return out;
}

void IndexRecord(Record& r, const xml::Element& ret) {
  const KindInfo* k = FindKind(r.type);
  if (r.family == 'L') {
    const std::string_view full = ret.ChildText("FullName");
    // A sales rep is named by its initials.
    const std::string_view name = ret.Find("Initial") ? ret.ChildText("Initial") : ret.ChildText("Name");
    r.full_name = std::string(full.empty() ? name : full);
    r.active = ret.ChildText("IsActive") != "false";
    const xml::Element* parent = ret.Find("ParentRef");
    r.parent_id = parent ? std::string(parent->ChildText("ListID")) : std::string();
  } else {
    r.ref_number = std::string(ret.ChildText("RefNumber"));
    r.txn_date = std::string(ret.ChildText("TxnDate"));
    if (k && !k->entity_ref.empty()) {
      const xml::Element* e = ret.Find(k->entity_ref);
      r.entity_id = e ? std::string(e->ChildText("ListID")) : std::string();
    }
    if (r.type == "JournalEntry") {
      // A payables journal entry belongs to the vendor named on its lines.
      for (const xml::Element& line : ret.children) {
        if (const xml::Element* e = line.Find("EntityRef")) {
          r.entity_id = std::string(e->ChildText("ListID"));
          break;
        }
      }
    }
    if (k && !k->account_ref.empty()) {
      const xml::Element* a = ret.Find(k->account_ref);
      r.account_id = a ? std::string(a->ChildText("ListID")) : std::string();
    }
  }
  r.edit_seq = std::string(ret.ChildText("EditSequence"));
  r.modified = std::string(ret.ChildText("TimeModified"));
  r.ret = WriteRet(ret);
}

xml::Element ParseRet(const std::string& text) { return xml::Parse(text).root; }

const xml::Element& CachedRet(const Record& r, Context& ctx) {
  // Kept between request sets: every set of an import reads the same
  // customer, items and tax codes. An entry serves only the very text it
  // was parsed from, so a record changed by this or any other process is
  // parsed again. The map is bounded (past the bound it starts over).
  // Entries dropped during a set are held by the set until it ends, so the
  // references it was handed stay good.
  struct Parsed {
    std::string text;
    xml::Element element;
  };
  thread_local std::unordered_map<std::string, std::shared_ptr<const Parsed>> parsed;
  const auto hold = [&](std::shared_ptr<const Parsed> p) { ctx.held.emplace_back(p, &p->element); };
  auto it = parsed.find(r.ident);
  if (it != parsed.end() && it->second->text == r.ret) return it->second->element;
  if (it != parsed.end()) {
    hold(std::move(it->second));
  } else if (parsed.size() >= 1024) {
    for (auto& [id, p] : parsed) hold(std::move(p));
    parsed.clear();
  }
  auto fresh = std::make_shared<const Parsed>(Parsed{r.ret, ParseRet(r.ret)});
  const xml::Element& element = fresh->element;
  parsed.insert_or_assign(r.ident, std::move(fresh));
  return element;
}

std::string WriteRet(const xml::Element& element) {
  std::string out;
  xml::WriteOptions opt;
  opt.indent = -1;
  xml::Write(out, element, opt);
  return out;
}

}  // namespace bp::qbhost
