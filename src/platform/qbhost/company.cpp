#include "platform/qbhost/company.h"

#include <ctime>
#include <stdexcept>

#include "platform/error.h"
#include "platform/qbhost/edition.h"
#include "platform/qbhost/processor.h"

namespace bp::qbhost {
namespace {

std::string Escape(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

// The seed records go in through the ordinary request path, so they are
// stored exactly as any later add.
std::string SeedRequest(const EditionInfo& ed) {
  std::string rq = "<?xml version=\"1.0\"?>\n<?qbxml version=\"" + std::string(ed.versions.back()) +
                   "\"?>\n<QBXML><QBXMLMsgsRq onError=\"stopOnError\">";
  for (const SeedAccount& a : ed.accounts) {
    rq += "<AccountAddRq><AccountAdd><Name>" + Escape(a.name) + "</Name><AccountType>" + std::string(a.type) +
          "</AccountType></AccountAdd></AccountAddRq>";
  }
  for (const SeedTaxItem& t : ed.tax_items) {
    rq += "<ItemSalesTaxAddRq><ItemSalesTaxAdd><Name>" + Escape(t.name) + "</Name><TaxRate>" + std::string(t.rate) +
          "</TaxRate></ItemSalesTaxAdd></ItemSalesTaxAddRq>";
  }
  rq += "</QBXMLMsgsRq></QBXML>\n";
  return rq;
}

// Sales-tax codes have no add request the host takes; they are stored directly.
void SeedTaxCodes(Store& store, const EditionInfo& ed, const std::string& stamp) {
  int n = 0;
  for (const SeedTaxCode& c : ed.tax_codes) {
    Record r;
    r.family = 'L';
    r.type = "SalesTaxCode";
    r.name_space = "SalesTaxCode";
    r.ident = "TC" + std::to_string(++n) + "-" + stamp;
    r.full_name = std::string(c.name);
    r.edit_seq = stamp;
    r.ret = "<SalesTaxCodeRet><ListID>" + r.ident + "</ListID><EditSequence>" + stamp + "</EditSequence><Name>" +
            Escape(c.name) + "</Name><IsActive>true</IsActive><IsTaxable>" + (c.taxable ? "true" : "false") +
            "</IsTaxable></SalesTaxCodeRet>";
    store.Insert(r);
    // The first taxable and the first non-taxable code are the defaults.
    const char* key = c.taxable ? "taxable_code" : "non_taxable_code";
    if (store.Profile(key).empty()) store.SetProfile(key, r.ident);
  }
}

}  // namespace

void SetEdition(Store& store, std::string_view edition) {
  const EditionInfo* ed = FindEdition(edition);
  if (!ed) throw std::invalid_argument("unknown edition " + std::string(edition) + " (US, CA, UK, AU, NZ or OE)");
  store.SetProfile("edition", ed->code);
}

Store CreateCompany(const std::string& path, std::string_view edition, std::string_view company_name) {
  const EditionInfo* ed = FindEdition(edition);
  if (!ed) throw std::invalid_argument("unknown edition " + std::string(edition) + " (US, CA, UK, AU, NZ or OE)");
  Store store = Store::Create(path);
  const std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)));
  store.Begin();
  store.SetProfile("edition", ed->code);
  store.SetProfile("company_name", company_name);
  store.SetProfile("stamp", stamp);
  store.SetProfile("file_mode", "SingleUser");
  store.SetProfile("auto_login", "true");
  store.SetProfile("pay_sales_tax", "Monthly");
  SeedTaxCodes(store, *ed, stamp);
  store.Commit();
  ProcessRequestText(store, SeedRequest(*ed));
  // The accounts a transaction without its own AR or AP account posts to.
  for (const auto& [key, name] : {std::pair{"ar_account", "Accounts Receivable"}, std::pair{"ap_account", "Accounts Payable"}}) {
    if (const std::optional<Record> account = store.ByName("account", name)) store.SetProfile(key, account->ident);
  }
  if (!ed->default_tax_item.empty()) {
    if (const std::optional<Record> item = store.ByName("item", ed->default_tax_item)) {
      store.SetProfile("default_tax_item", item->ident);
    }
  }
  return store;
}

}  // namespace bp::qbhost
