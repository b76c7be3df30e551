#include "platform/qbhost/company.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "platform/error.h"
#include "platform/qbhost/edition.h"
#include "platform/qbhost/processor.h"

namespace bp::qbhost {
namespace {

std::string StampTime() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[40];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S+00:00", &tm);
  return buf;
}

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

// The templates a new desktop company has, one default per form.
constexpr std::pair<std::string_view, std::string_view> kTemplates[] = {
    {"Intuit Product Invoice", "Invoice"},  {"Custom Sales Receipt", "SalesReceipt"},
    {"Custom Credit Memo", "CreditMemo"},   {"Custom Estimate", "Estimate"},
    {"Custom Sales Order", "SalesOrder"},   {"Custom Purchase Order", "PurchaseOrder"},
};

// Templates have no add request either; the Online Edition has none.
void SeedTemplates(Store& store, const EditionInfo& ed, const std::string& stamp) {
  if (ed.online) return;
  int n = 0;
  for (const auto& [name, type] : kTemplates) {
    Record r;
    r.family = 'L';
    r.type = "Template";
    r.name_space = "Template";
    r.ident = "TT" + std::to_string(++n) + "-" + stamp;
    r.full_name = std::string(name);
    r.edit_seq = stamp;
    r.ret = "<TemplateRet><ListID>" + r.ident + "</ListID><TimeCreated>" + StampTime() + "</TimeCreated><TimeModified>" +
            StampTime() + "</TimeModified><EditSequence>" + stamp + "</EditSequence><Name>" + Escape(name) +
            "</Name><IsActive>true</IsActive><TemplateType>" + std::string(type) + "</TemplateType></TemplateRet>";
    store.Insert(r);
  }
}

struct OptionRow {
  std::string_view option, key;
  std::pair<std::string_view, std::string_view> on, off;  // (word, stored value)
};

// Each switch: its words and the profile value each word stores.
constexpr OptionRow kOptions[] = {
    {"sales-tax", "sales_tax", {"on", "true"}, {"off", "false"}},
    {"file-mode", "file_mode", {"single", "SingleUser"}, {"multi", "MultiUser"}},
    {"sample", "sample", {"on", "true"}, {"off", "false"}},
};

}  // namespace

bool IsCompanyOption(std::string_view option, std::string_view value) {
  for (const OptionRow& row : kOptions) {
    if (row.option == option) return value.empty() || value == row.on.first || value == row.off.first;
  }
  return false;
}

void SetCompanyOption(Store& store, std::string_view option, std::string_view value) {
  for (const OptionRow& row : kOptions) {
    if (row.option != option) continue;
    if (value == row.on.first) {
      store.SetProfile(row.key, row.on.second);
    } else if (value == row.off.first) {
      store.SetProfile(row.key, row.off.second);
    } else {
      throw std::invalid_argument("bad value " + std::string(value) + " for " + std::string(option) + " (" +
                                  std::string(row.on.first) + " or " + std::string(row.off.first) + ")");
    }
    return;
  }
  throw std::invalid_argument("unknown option " + std::string(option) + " (" + std::string(kCompanyOptions) + ")");
}

void SetEdition(Store& store, std::string_view edition) {
  const EditionInfo* ed = FindEdition(edition);
  if (!ed) throw std::invalid_argument("unknown edition " + std::string(edition) + " (US, CA, UK, AU, NZ or OE)");
  store.SetProfile("edition", ed->code);
}

namespace {

// Fills a new company file with what a new company of the edition holds.
void SeedCompany(Store& store, const EditionInfo& ed, std::string_view company_name) {
  const std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)));
  store.Begin();
  store.SetProfile("edition", ed.code);
  store.SetProfile("company_name", company_name);
  store.SetProfile("stamp", stamp);
  store.SetProfile("file_mode", "SingleUser");
  store.SetProfile("auto_login", "true");
  store.SetProfile("pay_sales_tax", "Monthly");
  store.SetProfile("sales_tax", "true");
  store.SetProfile("sample", "false");
  SeedTaxCodes(store, ed, stamp);
  SeedTemplates(store, ed, stamp);
  store.Commit();
  ProcessRequestText(store, SeedRequest(ed));
  // The accounts a transaction without its own AR or AP account posts to.
  for (const auto& [key, name] : {std::pair{"ar_account", "Accounts Receivable"}, std::pair{"ap_account", "Accounts Payable"}}) {
    if (const std::optional<Record> account = store.ByName("account", name)) store.SetProfile(key, account->ident);
  }
  if (!ed.default_tax_item.empty()) {
    if (const std::optional<Record> item = store.ByName("item", ed.default_tax_item)) {
      store.SetProfile("default_tax_item", item->ident);
    }
  }
}

void RemovePartial(const std::string& partial) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(partial + suffix, ec);
}

// Gives the whole file its name, unless a file of that name appeared meanwhile.
void MoveIntoPlace(const std::string& partial, const std::string& path) {
  if (::renameat2(AT_FDCWD, partial.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return;
  const int e = errno;
  if (e == EEXIST) throw StoreError("company file already exists: " + path);
  // A file system without the no-replace rename: a plain one after the check.
  if (e == EINVAL && !std::filesystem::exists(path) && ::rename(partial.c_str(), path.c_str()) == 0) return;
  throw StoreError("cannot create company file " + path + ": " + std::strerror(e));
}

}  // namespace

Store CreateCompany(const std::string& path, std::string_view edition, std::string_view company_name,
                    const std::function<void(Store&)>& finish) {
  const EditionInfo* ed = FindEdition(edition);
  if (!ed) throw std::invalid_argument("unknown edition " + std::string(edition) + " (US, CA, UK, AU, NZ or OE)");
  if (std::filesystem::exists(path)) throw StoreError("company file already exists: " + path);
  // The company is made under a name of its own and takes its name only
  // when whole: a creation stopped half-way (killed, disk full) leaves no
  // file under the name that can neither be opened nor made again.
  const std::string partial = path + ".partial-" + std::to_string(::getpid());
  RemovePartial(partial);
  try {
    Store store = Store::Create(partial);
    SeedCompany(store, *ed, company_name);
    if (finish) finish(store);
  } catch (...) {
    RemovePartial(partial);
    throw;
  }
  // Closed above: the write-ahead log is folded into the file, which is one
  // file again.
  try {
    MoveIntoPlace(partial, path);
  } catch (...) {
    RemovePartial(partial);
    throw;
  }
  return Store::Open(path);
}

}  // namespace bp::qbhost
