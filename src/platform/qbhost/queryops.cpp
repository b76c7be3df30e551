// Queries of lists and transactions: id, name and reference lists, name and
// reference filters, active and paid status, date and modified-date ranges,
// entity and account filters, MaxReturned, iterators, IncludeRetElement,
// IncludeLineItems and the custom fields of an owner.
#include <algorithm>
#include <map>

#include "platform/qbhost/kinds.h"
#include "platform/qbhost/ops.h"
#include "platform/qbhost/status.h"

namespace bp::qbhost {
namespace {

// Query names that cover several stored kinds.
const std::map<std::string_view, std::vector<std::string>>& QueryKinds() {
  // Maps a query name to the stored types it covers. RecordQuery takes the family of the first
  // type listed, so "Item" counts as a list query. A name not found here queries only its own
  // type.
  static const std::map<std::string_view, std::vector<std::string>> table = {
      {"Item",
       {"ItemService", "ItemInventory", "ItemInventoryAssembly", "ItemNonInventory", "ItemOtherCharge",
        "ItemFixedAsset", "ItemSubtotal", "ItemDiscount", "ItemPayment", "ItemSalesTax", "ItemSalesTaxGroup",
        "ItemGroup"}},
      {"Terms", {"StandardTerms", "DateDrivenTerms"}},
      {"Entity", {"Customer", "Vendor", "Employee", "OtherName"}},
      {"ReceivePaymentToDeposit", {"ReceivePayment"}},
  };
  return table;
}

std::string LikePattern(std::string_view criterion, std::string_view text) {
  std::string esc;
  for (char c : text) {
    if (c == '%' || c == '_' || c == '\\') esc += '\\';
    esc += c;
  }
  if (criterion == "StartsWith") return esc + "%";
  if (criterion == "EndsWith") return "%" + esc;
  return "%" + esc + "%";
}

// Gives the text of every direct or nested match of `name`, in the order FindAll returns them, or
// an empty vector when there is none.
std::vector<std::string> Texts(const xml::Element& e, std::string_view name) {
  std::vector<std::string> out;
  for (const xml::Element* c : e.FindAll(name)) out.push_back(c->text);
  return out;
}

// Ids of the records a ListID/FullName filter names, with their children when asked.
void AddNamed(const xml::Element& filter, std::string_view space, Context& ctx, std::vector<std::string>* ids) {
  std::vector<std::string> found;
  for (const xml::Element& c : filter.children) {
    std::optional<Record> r;
    // A ListID is looked up across all records. A FullName is looked up only in the given name
    // space, "entity" or "account".
    if (c.name == "ListID" || c.name == "ListIDWithChildren") r = ctx.store.ById(c.text);
    if (c.name == "FullName" || c.name == "FullNameWithChildren") r = ctx.store.ByName(space, c.text);
    if (!r) continue;
    found.push_back(r->ident);
    if (c.name.ends_with("WithChildren")) {
      // `found` grows while this loop runs, starting at the record just added. The children of
      // each child are therefore appended and visited in turn, so the whole subtree is collected
      // breadth first. Duplicates are not removed.
      for (std::size_t i = found.size() - 1; i < found.size(); ++i) {
        for (const Record& child : ctx.store.Children(found[i])) found.push_back(child.ident);
      }
    }
  }
  // A filter that names nothing known matches nothing.
  if (found.empty()) found.push_back("\x01none");
  // Appends to whatever `ids` already holds rather than replacing it.
  ids->insert(ids->end(), found.begin(), found.end());
}

// `*named` becomes true when the request gives any ListID or TxnID, FullName or RefNumber.
// RecordQuery uses it to report names that matched nothing.
RecordFilter BuildFilter(const xml::Element& rq, const std::vector<std::string>& types, bool lists, Context& ctx,
                         bool* named) {
  RecordFilter f;
  f.types = types;
  f.idents = Texts(rq, lists ? "ListID" : "TxnID");
  f.name_keys = Texts(rq, "FullName");
  f.ref_numbers = Texts(rq, "RefNumber");
  // Case-sensitive reference numbers join the same list as plain ones, so this filter treats both
  // the same way.
  for (std::string& r : Texts(rq, "RefNumberCaseSensitive")) f.ref_numbers.push_back(r);
  *named = !f.idents.empty() || !f.name_keys.empty() || !f.ref_numbers.empty();
  // ActiveStatus applies only to list queries that name no records. "All" gives 0, "InactiveOnly"
  // gives 2, and anything else, including an absent value, gives 1.
  if (lists && !*named) {
    const std::string_view active = rq.ChildText("ActiveStatus");
    f.active = active == "All" ? 0 : active == "InactiveOnly" ? 2 : 1;
  }
  if (const xml::Element* nf = rq.Find("NameFilter")) f.name_like = LikePattern(nf->ChildText("MatchCriterion"), nf->ChildText("Name"));
  if (const xml::Element* nr = rq.Find("NameRangeFilter")) {
    f.name_from = nr->ChildText("FromName");
    f.name_to = nr->ChildText("ToName");
  }
  if (const xml::Element* rf = rq.Find("RefNumberFilter")) f.ref_like = LikePattern(rf->ChildText("MatchCriterion"), rf->ChildText("RefNumber"));
  if (const xml::Element* rr = rq.Find("RefNumberRangeFilter")) {
    f.ref_from = rr->ChildText("FromRefNumber");
    f.ref_to = rr->ChildText("ToRefNumber");
  }
  const xml::Element* md = rq.Find("ModifiedDateRangeFilter");
  // The modified-date bounds are read from ModifiedDateRangeFilter when it is present, and
  // otherwise from the request itself.
  const xml::Element& mods = md ? *md : rq;
  f.modified_from = mods.ChildText("FromModifiedDate");
  f.modified_to = mods.ChildText("ToModifiedDate");
  // A date-only upper bound of 10 characters gets a time at the end of that day appended, so that
  // later times on the same day still fall inside the range.
  if (f.modified_to.size() == 10) f.modified_to += "T23:59:59+99:99";
  if (const xml::Element* td = rq.Find("TxnDateRangeFilter")) {
    f.date_from = td->ChildText("FromTxnDate");
    f.date_to = td->ChildText("ToTxnDate");
  }
  if (const xml::Element* ef = rq.Find("EntityFilter")) AddNamed(*ef, "entity", ctx, &f.entity_ids);
  if (const xml::Element* af = rq.Find("AccountFilter")) AddNamed(*af, "account", ctx, &f.account_ids);
  const std::string_view paid = rq.ChildText("PaidStatus");
  f.paid = paid == "PaidOnly" ? 1 : paid == "NotPaidOnly" ? 2 : 0;
  // atoll gives 0 for text that is not a number.
  if (const std::string_view max = rq.ChildText("MaxReturned"); !max.empty()) f.limit = std::atoll(std::string(max).c_str());
  return f;
}

// References name records by their current full name (a record renamed
// since keeps its ListID).
void RefreshRefs(xml::Element& e, Context& ctx) {
  // Only a child whose name ends in "Ref" and that holds a ListID is updated, and only when that
  // id resolves to a list record. A Ref without a FullName is not given one. Any other element
  // with children is searched recursively.
  for (xml::Element& c : e.children) {
    if (c.name.ends_with("Ref") && c.Find("ListID")) {
      if (const std::optional<Record> r = ctx.store.ById(c.ChildText("ListID")); r && r->family == 'L') {
        if (xml::Element* full = c.Find("FullName")) full->text = r->full_name;
      }
    } else if (!c.children.empty()) {
      RefreshRefs(c, ctx);
    }
  }
}

// Shapes a stored Ret for the answer: lines, chosen elements, custom fields.
xml::Element Shape(const Record& r, const xml::Element& rq, Context& ctx) {
  // Custom fields are inserted before lines are removed. When IncludeLineItems is not "true", a
  // line's own DataExtRet goes away with that line.
  xml::Element ret = RetWithDataExts(r, rq.ChildText("OwnerID"), ctx);
  RefreshRefs(ret, ctx);
  if (r.family == 'T' && rq.ChildText("IncludeLineItems") != "true") {
    std::erase_if(ret.children, [](const xml::Element& c) {
      return c.Find("TxnLineID") != nullptr || c.name.ends_with("LineGroupRet");
    });
  }
  // Links to other transactions come back only when asked for.
  if (r.family == 'T' && rq.ChildText("IncludeLinkedTxns") != "true") {
    std::erase_if(ret.children, [](const xml::Element& c) { return c.name == "LinkedTxn"; });
  }
  // IncludeRetElement filters only the top-level children, and DataExtRet always survives it.
  const std::vector<std::string> keep = Texts(rq, "IncludeRetElement");
  if (!keep.empty()) {
    std::erase_if(ret.children, [&](const xml::Element& c) {
      return std::find(keep.begin(), keep.end(), c.name) == keep.end() && c.name != "DataExtRet";
    });
  }
  return ret;
}

// The answer of a deposit query: the payments not yet deposited.
xml::Element ToDepositRet(const Record& r) {
  // The CustomerRef is copied as stored, without RefreshRefs. Amount is the payment's TotalAmount.
  const xml::Element src = ParseRet(r.ret);
  xml::Element out;
  out.name = "ReceivePaymentToDepositRet";
  out.Add("TxnID", r.ident);
  out.Add("TxnType", "ReceivePayment");
  if (const xml::Element* c = src.Find("CustomerRef")) out.children.push_back(*c);
  out.Add("TxnDate", r.txn_date);
  if (!r.ref_number.empty()) out.Add("RefNumber", r.ref_number);
  out.Add("Amount", std::string(src.ChildText("TotalAmount")));
  return out;
}

std::string NewIteratorId(Context& ctx) {
  // Produces "{" followed by the counter as at least 8 hex digits, then "-", the profile stamp and
  // "}". For example, counter 26 gives "{0000001a-…}". snprintf cuts the result at 63 characters.
  char buf[64];
  std::snprintf(buf, sizeof buf, "{%08llx-%s}", static_cast<unsigned long long>(ctx.store.NextCounter("iterator")),
                ctx.store.Profile("stamp").c_str());
  return buf;
}

}  // namespace

xml::Element RetWithDataExts(const Record& r, std::string_view owner, Context& ctx) {
  xml::Element ret = ParseRet(r.ret);
  // An empty owner returns the stored Ret without any custom fields.
  if (owner.empty()) return ret;
  const schema::Node* node = MessageChild(r.type + "AddRs", r.type + "Ret");
  for (const Store::DataExtValue& v : ctx.store.DataExtsOf(r.ident)) {
    // Owner "0" takes the fields of every owner except those whose owner starts with "#". Any
    // other owner takes only its own fields. Without a schema node for the type, no field is
    // added.
    if ((owner != "0" && owner != v.owner) || v.owner.starts_with("#") || !node) continue;
    xml::Element de;
    de.name = "DataExtRet";
    if (v.owner != "0") de.Add("OwnerID", v.owner);
    de.Add("DataExtName", v.name);
    de.Add("DataExtType", "STR255TYPE");
    de.Add("DataExtValue", v.value);
    if (v.line.empty()) {
      // A field with no line goes at the top level, placed by InsertChild using the type's schema
      // node.
      InsertChild(ret, *node, std::move(de));
      continue;
    }
    // A line's custom field goes inside that line.
    for (xml::Element& line : ret.children) {
      const schema::Child* def = FindDef(*node, line.name);
      // Only top-level lines known to the schema are searched, so a line inside a group is not
      // reached. The field is copied because more than one line could match.
      if (def && line.ChildText("TxnLineID") == v.line) InsertChild(line, schema::NodeOf(*def), de);
    }
  }
  return ret;
}

Answer RecordQuery(const xml::Element& rq, std::string_view kind, Context& ctx) {
  std::vector<std::string> types;
  if (auto it = QueryKinds().find(kind); it != QueryKinds().end()) {
    types = it->second;
  } else {
    types = {std::string(kind)};
  }
  const KindInfo* k = FindKind(types.front());
  // A type with no kind entry is treated as a list.
  const bool lists = k == nullptr || k->family == 'L';
  Answer a;
  const std::string* iterator = rq.Attr("iterator");
  std::vector<Record> rows;
  bool named = false;
  // A Continue request reads only the saved rowids. The request's filters are not applied again,
  // `named` stays false, and an unknown id is refused with kInvalidIterator.
  if (iterator && *iterator == "Continue") {
    const std::string id = rq.Attr("iteratorID") ? *rq.Attr("iteratorID") : std::string();
    const std::optional<std::vector<std::int64_t>> left = ctx.store.LoadIterator(id);
    if (!left) throw Refusal{status::kInvalidIterator, StatusMessage(status::kInvalidIterator, id)};
    rows = ctx.store.ByRowids(*left);
  } else {
    RecordFilter f = BuildFilter(rq, types, lists, ctx, &named);
    // Start removes the limit so every match is selected. MaxReturned then becomes the chunk size
    // below instead of a cap.
    if (iterator && *iterator == "Start") f.limit = -1;
    rows = ctx.store.Select(f);
  }
  if (kind == "ReceivePaymentToDeposit") {
    // Drops payments that are already deposited, or that name their own deposit account, before
    // any chunking.
    std::erase_if(rows, [&](const Record& r) {
      return IsDeposited(r.ident, ctx) || ParseRet(r.ret).Find("DepositToAccountRef") != nullptr;
    });
  }
  if (iterator && (*iterator == "Start" || *iterator == "Continue")) {
    const std::string_view max = rq.ChildText("MaxReturned");
    // For example, with 25 rows and MaxReturned 10, 10 rows are returned, the rowids of the other
    // 15 are saved, and iteratorRemainingCount is 15. A Continue uses its own MaxReturned.
    const std::size_t chunk = max.empty() ? rows.size() : static_cast<std::size_t>(std::atoll(std::string(max).c_str()));
    std::vector<std::int64_t> rest;
    for (std::size_t i = chunk; i < rows.size(); ++i) rest.push_back(rows[i].rowid);
    if (rows.size() > chunk) rows.resize(chunk);
    // Continue keeps the id it was given; Start makes a new one.
    std::string id = rq.Attr("iteratorID") && *iterator == "Continue" ? *rq.Attr("iteratorID") : NewIteratorId(ctx);
    if (rest.empty()) {
      // When nothing is left the saved iterator is dropped, so a further Continue with this id is
      // refused.
      ctx.store.DropIterator(id);
    } else {
      ctx.store.SaveIterator(id, rest);
    }
    a.attributes.push_back({"iteratorRemainingCount", std::to_string(rest.size())});
    a.attributes.push_back({"iteratorID", id});
  }
  for (const Record& r : rows) {
    a.rets.push_back(kind == "ReceivePaymentToDeposit" ? ToDepositRet(r) : Shape(r, rq, ctx));
  }
  // When nothing matched, the answer is kNoMatch and its rets are empty.
  if (rows.empty()) {
    a.code = status::kNoMatch;
  } else if (named) {
    // Names or ids that matched nothing make the answer incomplete.
    for (const xml::Element* n : rq.FindAll(lists ? "FullName" : "RefNumber")) {
      const bool hit = std::any_of(rows.begin(), rows.end(), [&](const Record& r) {
        return NameKey(lists ? r.full_name : r.ref_number) == NameKey(n->text);
      });
      if (!hit) {
        a.code = status::kNotFullyCompleted;
        a.message = StatusMessage(status::kNotFullyCompleted, n->text);
        break;
      }
    }
  }
  return a;
}

}  // namespace bp::qbhost
