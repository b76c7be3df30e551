/*
 * Holds the fixed table of host editions, finds one by its code without regard to case, and splits
 * qbXML version texts into a letter prefix and a number. The table is built once, on the first
 * call to AllEditions, and FindEdition searches it, so the pointers it returns stay valid for the
 * rest of the program. Every desktop edition seeds the common accounts plus one tax liability
 * account of its own, along with its tax codes and tax items. The Online Edition gets the common
 * accounts only.
 */
#include "platform/qbhost/edition.h"

#include <cctype>
#include <charconv>

namespace bp::qbhost {
namespace {

// The Online Edition seeds exactly these nine accounts. Each other edition gets them through
// WithTaxAccount.
const std::vector<SeedAccount> kCommonAccounts = {
    {"Checking", "Bank"},
    {"Accounts Receivable", "AccountsReceivable"},
    {"Undeposited Funds", "OtherCurrentAsset"},
    {"Inventory Asset", "OtherCurrentAsset"},
    {"Accounts Payable", "AccountsPayable"},
    {"Opening Balance Equity", "Equity"},
    {"Sales", "Income"},
    {"Cost of Goods Sold", "CostOfGoodsSold"},
    {"Inventory Adjustments", "CostOfGoodsSold"},
};

// Works on a copy, so the shared list stays unchanged. The tax liability account goes last, after
// the nine common ones.
std::vector<SeedAccount> WithTaxAccount(std::string_view name) {
  std::vector<SeedAccount> out = kCommonAccounts;
  out.push_back({name, "OtherCurrentLiability"});
  return out;
}

// Only the US edition uses this list directly. The others use CountryVersions or a shorter list of
// their own.
const std::vector<std::string_view> kDesktopVersions = {
    "1.0", "1.1", "2.0", "2.1", "3.0", "4.0", "4.1", "5.0", "6.0",
    "7.0", "8.0", "9.0", "10.0", "11.0", "12.0", "13.0"};

// The Canadian and UK editions named their versions 2.0 to 5.x with their
// country ("CA3.0"); from 6.0 on they share the plain numbers.
std::vector<std::string_view> CountryVersions(std::string_view ca, std::string_view ca3) {
  // Two prefixed entries take the place of the six plain ones from 2.0 to 5.0, so a country list
  // has 12 entries where the US list has 16.
  return {"1.0", "1.1", ca, ca3, "6.0", "7.0", "8.0", "9.0", "10.0", "11.0", "12.0", "13.0"};
}

// The fields follow EditionInfo's order. AU and NZ share the QBAU schema edition and stop at
// version 6.0. Only US, CA and UK set display. The Online Edition has no country, no tax codes or
// tax items, and no default tax item.
std::vector<EditionInfo> MakeEditions() {
  std::vector<EditionInfo> e;
  e.push_back({"US", "US", "QBD", "", "QuickBooks Pro 2013", "23", "0", kDesktopVersions, false, true,
               WithTaxAccount("Sales Tax Payable"), {{"Tax", true}, {"Non", false}},
               {{"State Tax", "7.25"}}, "State Tax"});
  e.push_back({"CA", "CA", "QBCA", "CA", "QuickBooks Pro 2013 Canadian Edition", "23", "0",
               CountryVersions("CA2.0", "CA3.0"), false, true,
               WithTaxAccount("GST/HST Payable"), {{"S", true}, {"G", true}, {"Z", false}, {"E", false}},
               {{"GST", "5.0"}, {"PST", "7.0"}}, "GST"});
  e.push_back({"UK", "UK", "QBUK", "UK", "QuickBooks Pro 2013 UK Edition", "23", "0",
               CountryVersions("UK2.0", "UK3.0"), false, true,
               WithTaxAccount("VAT Liability"), {{"S", true}, {"Z", false}, {"E", false}},
               {{"VAT Standard", "20.0"}}, "VAT Standard"});
  e.push_back({"AU", "AU", "QBAU", "", "QuickBooks Pro 2013 Australian Edition", "23", "0",
               {"1.0", "1.1", "2.0", "3.0", "4.0", "5.0", "6.0"}, false, false,
               WithTaxAccount("GST Payable"), {{"GST", true}, {"FRE", false}},
               {{"GST", "10.0"}}, "GST"});
  e.push_back({"NZ", "NZ", "QBAU", "", "QuickBooks Pro 2013 New Zealand Edition", "23", "0",
               {"1.0", "1.1", "2.0", "3.0", "4.0", "5.0", "6.0"}, false, false,
               WithTaxAccount("GST Payable"), {{"GST", true}, {"Z", false}},
               {{"GST", "15.0"}}, "GST"});
  e.push_back({"OE", "", "QBOE", "", "QuickBooks Online Edition", "1", "0",
               {"1.0", "2.0", "3.0", "4.0", "5.0", "6.0"}, true, false,
               kCommonAccounts, {}, {}, ""});
  return e;
}

}  // namespace

// A function-local static is initialised once, even under concurrent first calls, so every caller
// sees the same vector.
const std::vector<EditionInfo>& AllEditions() {
  static const std::vector<EditionInfo> editions = MakeEditions();
  return editions;
}

// The stored codes are upper case, so upper-casing each input character is enough to match "ca" to
// "CA". A code of a different length is skipped before any character is compared.
const EditionInfo* FindEdition(std::string_view code) {
  for (const EditionInfo& e : AllEditions()) {
    if (e.code.size() != code.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < code.size(); ++i) {
      if (std::toupper(static_cast<unsigned char>(code[i])) != e.code[i]) same = false;
    }
    if (same) return &e;
  }
  return nullptr;
}

// At most two leading letters form the prefix, and the rest must parse whole as a number. For
// example, "CA3.0" gives "CA" and 3.0, and "13.0" gives "" and 13.0. "ABC1" fails because it has
// three letters, and "CA" fails because no number follows. Either output may be null, and both are
// written only on success.
bool SplitVersion(std::string_view text, std::string* prefix, double* number) {
  std::size_t i = 0;
  while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++i;
  if (i == text.size() || i > 2) return false;
  double value = 0;
  const char* first = text.data() + i;
  const char* last = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr != last) return false;
  if (prefix) *prefix = std::string(text.substr(0, i));
  if (number) *number = value;
  return true;
}

}  // namespace bp::qbhost
