// Item type words, codes and record element names.
#include <gtest/gtest.h>

#include "listimport/items/items.h"

namespace bp {
namespace {

TEST(ItemTypeCodes, WordsCodesAndRecordNames) {
  struct Case {
    const char* word;
    int fromIIF;  // GetItemTypeFromIIF
    int code;     // GetItemTypeCode
    const char* retName;
  };
  const Case cases[] = {
      {"SERV", 0, 0, "ItemServiceRet"},        {"serv", 0, 0, "ItemServiceRet"},
      {"PART", 1, 1, "ItemNonInventoryRet"},   {"OTHC", 2, 2, "ItemOtherChargeRet"},
      {"INVENTORY", 3, 3, "ItemInventoryRet"}, {"ASSEMBLY", -1, 4, ""},
      {"FIXEDASSET", 5, 5, "ItemFixedAssetRet"}, {"SUBT", 6, 6, "ItemSubtotalRet"},
      {"DISC", 7, 7, "ItemDiscountRet"},       {"PMT", 8, 8, "ItemPaymentRet"},
      {"COMPTAX", 9, 9, "ItemSalesTaxRet"},    {"STAX", 10, 10, "ItemSalesTaxGroupRet"},
      {"GRP", 11, 11, "ItemGroupRet"},         {"", -1, -9, ""},
      {"WIDGET", -1, -9, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    std::string ret = "unchanged";
    EXPECT_EQ(GetItemTypeFromIIF(c.word, &ret), c.fromIIF);
    EXPECT_EQ(ret, *c.retName ? c.retName : "unchanged");
    EXPECT_EQ(GetItemTypeCode(c.word), c.code);
  }
  EXPECT_EQ(GetItemRetName(4), "ItemInventoryAssemblyRet");
  EXPECT_EQ(GetItemRetName(12), "");
  EXPECT_EQ(GetItemRetName(-1), "");
}

}  // namespace
}  // namespace bp
