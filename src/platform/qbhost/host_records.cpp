// The host, company and preferences records, and the general detail report
// built from the stored transactions.
#include <algorithm>
#include <array>

#include "platform/qbhost/kinds.h"
#include "platform/qbhost/ops.h"
#include "platform/qbhost/status.h"

namespace bp::qbhost {
namespace {

// Throws a kNotSupported Refusal when the table has no such message child, so the query answers
// with that status instead of building a Ret.
const schema::Node& Node(std::string_view message, std::string_view child) {
  const schema::Node* n = MessageChild(message, child);
  if (!n) throw Refusal{status::kNotSupported, StatusMessage(status::kNotSupported, message)};
  return *n;
}

// The reference always carries both ListID and FullName, taken from the stored record's ident and
// full name.
xml::Element Ref(std::string_view name, const Record& r) {
  xml::Element ref;
  ref.name = std::string(name);
  ref.Add("ListID", r.ident);
  ref.Add("FullName", r.full_name);
  return ref;
}

// Returns null when the node defines no child of that name, so callers can skip an aggregate this
// edition lacks.
const schema::Node* ChildNode(const schema::Node& node, std::string_view name) {
  const schema::Child* c = FindDef(node, name);
  return c ? &schema::NodeOf(*c) : nullptr;
}

}  // namespace

// Builds HostRet in schema order; online editions leave out Country, IsAutomaticLogin and
// QBFileMode. Each edition version becomes a SupportedQBXMLVersion, and InsertChild places each
// one after the previous one, so the listed order is kept.
Answer HostQuery(Context& ctx) {
  const schema::Node& node = Node("HostQueryRs", "HostRet");
  const EditionInfo& ed = ctx.edition;
  xml::Element ret;
  ret.name = "HostRet";
  SetChild(ret, node, "ProductName", std::string(ed.product));
  SetChild(ret, node, "MajorVersion", std::string(ed.major));
  SetChild(ret, node, "MinorVersion", std::string(ed.minor));
  if (!ed.online) {
    SetChild(ret, node, "Country", std::string(ed.country));
    SetChild(ret, node, "IsAutomaticLogin", ctx.store.Profile("auto_login"));
    SetChild(ret, node, "QBFileMode", ctx.store.Profile("file_mode"));
  }
  for (std::string_view v : ed.versions) {
    xml::Element e;
    e.name = "SupportedQBXMLVersion";
    e.text = std::string(v);
    InsertChild(ret, node, std::move(e));
  }
  return Answer::Of(std::move(ret));
}

Answer CompanyQuery(Context& ctx) {
  const schema::Node& node = Node("CompanyQueryRs", "CompanyRet");
  xml::Element ret;
  ret.name = "CompanyRet";
  // Any profile value other than "true", including an empty one, answers "false".
  SetChild(ret, node, "IsSampleCompany", ctx.store.Profile("sample") == "true" ? "true" : "false");
  SetChild(ret, node, "CompanyName", ctx.store.Profile("company_name"));
  SetChild(ret, node, "LegalCompanyName", ctx.store.Profile("company_name"));
  // FillRequired runs after the known values are set, so it fills only the required children that
  // are still missing.
  FillRequired(ret, node, ctx);
  return Answer::Of(std::move(ret));
}

Answer PreferencesQuery(Context& ctx) {
  const schema::Node& node = Node("PreferencesQueryRs", "PreferencesRet");
  xml::Element ret;
  ret.name = "PreferencesRet";
  // Required children are filled first, so the automatic-login flag below overwrites a default
  // value that already exists.
  FillRequired(ret, node, ctx);
  if (xml::Element* rights = ret.Find("CurrentAppAccessRights")) {
    if (xml::Element* a = rights->Find("IsAutomaticLoginAllowed")) a->text = ctx.store.Profile("auto_login");
  }
  const schema::Node* tax_node = ChildNode(node, "SalesTaxPreferences");
  const std::string def_item = ctx.store.Profile("default_tax_item");
  // An empty profile value skips the store lookup and leaves the item absent.
  const std::optional<Record> item = def_item.empty() ? std::nullopt : ctx.store.ById(def_item);
  // A company with sales tax switched off answers without sales-tax preferences.
  const bool sales_tax = ctx.store.Profile("sales_tax") != "false";
  // All three are needed: the edition must define the aggregate, the default tax item must exist,
  // and sales tax must not be "false" (an empty profile counts as on).
  if (tax_node && item && sales_tax) {
    // The sales-tax preferences: default tax item, how tax is paid, and the
    // default taxable and non-taxable codes.
    xml::Element tax;
    tax.name = "SalesTaxPreferences";
    InsertChild(tax, *tax_node, Ref("DefaultItemSalesTaxRef", *item));
    SetChild(tax, *tax_node, "PaySalesTax", ctx.store.Profile("pay_sales_tax"));
    for (const auto& [ref, key] : {std::pair{"DefaultTaxableSalesTaxCodeRef", "taxable_code"},
                                   std::pair{"DefaultNonTaxableSalesTaxCodeRef", "non_taxable_code"}}) {
      // A code id that names no stored record is skipped, and that reference is left out of the
      // preferences.
      if (const std::optional<Record> code = ctx.store.ById(ctx.store.Profile(key))) {
        InsertChild(tax, *tax_node, Ref(ref, *code));
      }
    }
    InsertChild(ret, node, std::move(tax));
  }
  return Answer::Of(std::move(ret));
}

}  // namespace bp::qbhost
