// Small per-kind tables: what differs between list and transaction kinds
// (name space, hierarchy, which reference names the entity or account,
// whether an open balance is kept) and which list a reference element
// points into.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace bp::qbhost {

enum class Balance { kNone, kReceivable, kPayable, kCredit, kJournal };

struct KindInfo {
  std::string_view kind;        // "Customer", "ItemService", "Invoice" ...
  char family;                  // 'L' list, 'T' transaction
  std::string_view name_space;  // lists: where names are unique
  std::string_view entity_ref;  // transactions: the element naming the customer/vendor/payee
  std::string_view account_ref; // transactions: the AR/AP/bank account element
  Balance balance;              // transactions: which open balance is kept
  std::string_view where;       // wording in reference errors ("Invoice")
};

// The kind of a record type, or nullptr.
const KindInfo* FindKind(std::string_view kind);

struct RefRule {
  std::string_view ref;          // element name, or "*Suffix" for a suffix match
  std::vector<std::string_view> types;  // kinds it may name; empty = any kind of the space
  std::string_view name_space;   // where the name is looked up
  std::string_view kind_word;    // desktop wording ("Customer", "Item", "Account")
  std::string_view list_word;    // Online Edition wording ("NameList", "AccountList")
  std::string_view owner = {};   // when set, the rule holds only inside records of this kind

  // True when a list record of that kind and name space may be named here.
  bool Accepts(std::string_view type, std::string_view space) const;
};

// All record kinds the host stores.
std::span<const KindInfo> Kinds();

// The rule of a reference element inside a record of kind `owner_kind`;
// nullptr when no list is known for it (ParentRef is resolved by the caller).
const RefRule* FindRefRule(std::string_view ref_name, std::string_view owner_kind = {});

// Kinds that share the item name space.
bool IsItemKind(std::string_view kind);

}  // namespace bp::qbhost
