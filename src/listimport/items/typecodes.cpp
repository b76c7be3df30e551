// Item type words, codes and record element names.
#include <array>

#include "listimport/items/items.h"
#include "qb/lists/common.h"

namespace bp {

namespace {

struct TypeRow {
  const char* word;     // INVITEMTYPE
  int code;             // item type code
  const char* retName;  // record element of the kind
};
constexpr std::array<TypeRow, 12> kTypes{{
    {"SERV", 0, "ItemServiceRet"},
    {"PART", 1, "ItemNonInventoryRet"},
    {"OTHC", 2, "ItemOtherChargeRet"},
    {"INVENTORY", 3, "ItemInventoryRet"},
    {"ASSEMBLY", 4, "ItemInventoryAssemblyRet"},
    {"FIXEDASSET", 5, "ItemFixedAssetRet"},
    {"SUBT", 6, "ItemSubtotalRet"},
    {"DISC", 7, "ItemDiscountRet"},
    {"PMT", 8, "ItemPaymentRet"},
    {"COMPTAX", 9, "ItemSalesTaxRet"},
    {"STAX", 10, "ItemSalesTaxGroupRet"},
    {"GRP", 11, "ItemGroupRet"},
}};

const TypeRow* RowOfWord(const std::string& word) {
  const std::string upper = UpperOf(word);
  for (const TypeRow& r : kTypes)
    if (upper == r.word) return &r;
  return nullptr;
}

}  // namespace

int GetItemTypeFromIIF(const std::string& word, std::string* retName) {
  const TypeRow* r = RowOfWord(word);
  // Assemblies are not imported from item rows: their word names no kind here.
  if (!r || r->code == 4) return -1;
  if (retName) *retName = r->retName;
  return r->code;
}

std::string GetItemRetName(int code) {
  for (const TypeRow& r : kTypes)
    if (r.code == code) return r.retName;
  return "";
}

int GetItemTypeCode(const std::string& word) {
  const TypeRow* r = RowOfWord(word);
  return r ? r->code : -9;
}

}  // namespace bp
