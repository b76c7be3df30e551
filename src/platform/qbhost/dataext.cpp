// Custom fields (data extensions): values attached to a list record, a
// transaction or one of its lines under an owner id, and their definitions.
#include "platform/qbhost/kinds.h"
#include "platform/qbhost/ops.h"
#include "platform/qbhost/status.h"

namespace bp::qbhost {
namespace {

// FindTarget produces this. id and line are the keys the value is stored under, and kind only
// feeds the AssignToObject of a definition made on first write.
struct Target {
  std::string id;    // ListID, TxnID or "Company"
  std::string line;  // TxnLineID or empty
  std::string kind;  // stored kind, for the definition's AssignToObject
};

// The record a data-extension request names; 3120 when it does not exist.
Target FindTarget(const xml::Element& body, Context& ctx) {
  // A ListObjRef takes precedence over a TxnID, and with neither the value belongs to the company.
  // A non-empty ListID takes precedence over FullName.
  if (const xml::Element* obj = body.Find("ListObjRef")) {
    const std::string_view id = obj->ChildText("ListID");
    std::optional<Record> r;
    if (!id.empty()) {
      r = ctx.store.ById(id);
    } else {
      const std::string_view type = body.ChildText("ListDataExtType");
      // A ListDataExtType of "Item" is looked up in ItemService's name space. An unknown type is
      // used as the name space itself.
      const KindInfo* k = FindKind(type == "Item" ? "ItemService" : type);
      r = ctx.store.ByName(k ? k->name_space : type, obj->ChildText("FullName"));
    }
    // A record found by id but belonging to the transaction family is refused as not found, like a
    // missing one. The message shows the ListID, or the FullName when no ListID was given.
    if (!r || r->family != 'L') {
      const std::string shown(id.empty() ? obj->ChildText("FullName") : id);
      throw Refusal{status::kNotFound, StatusMessage(status::kNotFound, shown)};
    }
    return {r->ident, "", r->type};
  }
  // The TxnLineID is stored as given and is not checked against the transaction's lines.
  if (body.Find("TxnID")) {
    const std::string id(body.ChildText("TxnID"));
    const std::optional<Record> r = ctx.store.ById(id);
    if (!r || r->family != 'T') throw Refusal{status::kNotFound, StatusMessage(status::kNotFound, id)};
    return {id, std::string(body.ChildText("TxnLineID")), r->type};
  }
  return {"Company", "", "Company"};
}

// "0" stands for no owner, and answers leave out OwnerID for it.
std::string Owner(const xml::Element& body) {
  const std::string_view o = body.ChildText("OwnerID");
  return o.empty() ? "0" : std::string(o);
}

// The type is always reported as STR255TYPE, whatever the definition says.
xml::Element ValueRet(const std::string& owner, std::string_view name, std::string_view value) {
  xml::Element ret;
  ret.name = "DataExtRet";
  if (owner != "0") ret.Add("OwnerID", owner);
  ret.Add("DataExtName", std::string(name));
  ret.Add("DataExtType", "STR255TYPE");
  ret.Add("DataExtValue", std::string(value));
  return ret;
}

// A value written under a name without a definition defines it (text type,
// assigned to the kind of the record it was written to).
}  // namespace

// Each owner has its own definition space, "dataextdef:<owner>", with one definition per name.
// Because a later call returns at once, the kind of the first write fixes AssignToObject.
void DefineDataExt(const std::string& owner, std::string_view name, std::string_view kind, Context& ctx) {
  const std::string space = "dataextdef:" + owner;
  if (ctx.store.ByName(space, name)) return;
  Record r;
  r.family = 'L';
  r.type = "DataExtDef";
  r.name_space = space;
  r.ident = "dataext-" + std::to_string(ctx.store.NextCounter("dataextdef"));
  xml::Element ret;
  ret.name = "DataExtDefRet";
  if (owner != "0") ret.Add("OwnerID", owner);
  // Drops the 8-character "dataext-" prefix, so "dataext-3" becomes DataExtID "3".
  ret.Add("DataExtID", r.ident.substr(8));
  ret.Add("DataExtName", std::string(name));
  ret.Add("DataExtType", "STR255TYPE");
  const std::string_view object = IsItemKind(kind) ? std::string_view("Item") : kind;
  ret.Add("AssignToObject", std::string(object));
  ret.Add("DataExtListRequire", "false");
  ret.Add("DataExtTxnRequire", "false");
  ret.Add("DataExtFormatString", "");
  // The definition has no FullName or Name child, so IndexRecord leaves full_name empty. The next
  // line sets it to the name, which is what ByName finds.
  IndexRecord(r, ret);
  r.full_name = std::string(name);
  ctx.store.Insert(r);
}

// Moves the custom fields of an answer's lines into the store, keyed by TxnID and TxnLineID, and
// defines any unknown names. Lines without a TxnLineID, or whose name is not a child of node, are
// left untouched. Processed lines lose their DataExtRet children.
void StoreLineDataExts(xml::Element& ret, const schema::Node& node, std::string_view kind, Context& ctx) {
  const std::string txn(ret.ChildText("TxnID"));
  for (xml::Element& line : ret.children) {
    const std::string_view line_id = line.ChildText("TxnLineID");
    if (line_id.empty() || !FindDef(node, line.name)) continue;
    for (const xml::Element* de : line.FindAll("DataExtRet")) {
      const std::string owner(de->ChildText("OwnerID").empty() ? std::string_view("0") : de->ChildText("OwnerID"));
      DefineDataExt(owner, de->ChildText("DataExtName"), kind, ctx);
      ctx.store.SetDataExt(owner, de->ChildText("DataExtName"), txn, line_id, de->ChildText("DataExtValue"));
    }
    RemoveChildren(line, "DataExtRet");
  }
}

// A value already present for this owner, name and target is refused as name in use. Otherwise the
// definition is made if needed before the value is stored.
Answer DataExtAdd(const xml::Element& rq, Context& ctx) {
  const xml::Element& body = *rq.Find("DataExtAdd");
  const Target t = FindTarget(body, ctx);
  const std::string owner = Owner(body);
  const std::string_view name = body.ChildText("DataExtName");
  if (ctx.store.DataExt(owner, name, t.id, t.line)) {
    throw Refusal{status::kNameInUse, StatusMessage(status::kNameInUse, name)};
  }
  DefineDataExt(owner, name, t.kind, ctx);
  ctx.store.SetDataExt(owner, name, t.id, t.line, body.ChildText("DataExtValue"));
  return Answer::Of(ValueRet(owner, name, body.ChildText("DataExtValue")));
}

// Requires an existing value and makes no definition.
Answer DataExtMod(const xml::Element& rq, Context& ctx) {
  const xml::Element& body = *rq.Find("DataExtMod");
  const Target t = FindTarget(body, ctx);
  const std::string owner = Owner(body);
  const std::string_view name = body.ChildText("DataExtName");
  if (!ctx.store.DataExt(owner, name, t.id, t.line)) {
    throw Refusal{status::kNotFound, StatusMessage(status::kNotFound, name)};
  }
  ctx.store.SetDataExt(owner, name, t.id, t.line, body.ChildText("DataExtValue"));
  return Answer::Of(ValueRet(owner, name, body.ChildText("DataExtValue")));
}

// The answer is the request body renamed to DataExtDelRet, with TimeDeleted added.
Answer DataExtDel(const xml::Element& rq, Context& ctx) {
  const xml::Element& body = *rq.Find("DataExtDel");
  const Target t = FindTarget(body, ctx);
  const std::string owner = Owner(body);
  const std::string_view name = body.ChildText("DataExtName");
  if (!ctx.store.DeleteDataExt(owner, name, t.id, t.line)) {
    throw Refusal{status::kNotFound, StatusMessage(status::kNotFound, name)};
  }
  xml::Element ret = body;
  ret.name = "DataExtDelRet";
  ret.Add("TimeDeleted", ctx.now);
  return Answer::Of(std::move(ret));
}

// OwnerID is read directly from the request, and only definitions in that owner's space are
// returned. When none match, the code is kNoMatch and the answer has no records.
Answer DataExtDefQuery(const xml::Element& rq, Context& ctx) {
  RecordFilter f;
  f.types = {"DataExtDef"};
  Answer a;
  const std::string owner(rq.ChildText("OwnerID").empty() ? std::string_view("0") : rq.ChildText("OwnerID"));
  for (const Record& r : ctx.store.Select(f)) {
    if (r.name_space != "dataextdef:" + owner) continue;
    a.rets.push_back(ParseRet(r.ret));
  }
  if (a.rets.empty()) a.code = status::kNoMatch;
  return a;
}

}  // namespace bp::qbhost
