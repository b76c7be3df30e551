// The host editions the stand-in can play: the US, Canadian, UK, Australian
// and New Zealand desktop products and the Online Edition. An edition fixes
// the product facts the host query answers, the qbXML versions it accepts,
// which schema edition decides element support, and what a new company holds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bp::qbhost {

struct SeedAccount {
  std::string_view name;
  std::string_view type;  // qbXML AccountType value
};

struct SeedTaxItem {
  std::string_view name;
  std::string_view rate;  // percent, as the host writes it
};

struct SeedTaxCode {
  std::string_view name;
  bool taxable;
};

struct EditionInfo {
  std::string_view code;            // "US", "CA", "UK", "AU", "NZ", "OE"
  std::string_view country;         // host query Country (empty for the Online Edition)
  std::string_view schema_edition;  // "QBD", "QBCA", "QBUK", "QBAU", "QBOE"
  std::string_view version_prefix;  // prefix of version texts ("CA" in "CA3.0"), may be empty
  std::string_view product;         // ProductName
  std::string_view major, minor;    // product version
  std::vector<std::string_view> versions;  // supported qbXML versions, oldest first
  bool online;
  bool display;                     // knows ListDisplayMod/TxnDisplayMod
  std::vector<SeedAccount> accounts;
  std::vector<SeedTaxCode> tax_codes;
  std::vector<SeedTaxItem> tax_items;
  std::string_view default_tax_item;  // "" when a new company has none
};

// The edition of a code (case-insensitive), or nullptr.
const EditionInfo* FindEdition(std::string_view code);

// Every edition, in the order the console lists them.
const std::vector<EditionInfo>& AllEditions();

// Splits a qbXML version text ("13.0", "CA3.0") into its prefix and number;
// false when the text is not of that form.
bool SplitVersion(std::string_view text, std::string* prefix, double* number);

}  // namespace bp::qbhost
