// Item type words, codes and record element names.
#include <gtest/gtest.h>

#include "listimport/items/common.h"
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
  // Lower-case "serv" matches like "SERV". ASSERTION is not a kind here; ASSEMBLY gives -1 from
  // the IIF lookup yet code 4, and an empty or unknown word gives -1 and -9.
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
    // The sentinel shows whether the lookup wrote ret; every case with an empty retName must leave
    // it as it was.
    std::string ret = "unchanged";
    EXPECT_EQ(GetItemTypeFromIIF(c.word, &ret), c.fromIIF);
    EXPECT_EQ(ret, *c.retName ? c.retName : "unchanged");
    EXPECT_EQ(GetItemTypeCode(c.word), c.code);
  }
  // Code 4 still has a record name; 12 and -1 lie outside the codes and give an empty string.
  EXPECT_EQ(GetItemRetName(4), "ItemInventoryAssemblyRet");
  EXPECT_EQ(GetItemRetName(12), "");
  EXPECT_EQ(GetItemRetName(-1), "");
}

// The name a refusal quotes, which the other-charge, sales tax and discount
// replaces look up.
TEST(ItemTypeCodes, TheNameTheHostQuotes) {
  const std::pair<const char*, const char*> cases[] = {
      {"Status: Code = 3100, Message = The name \"Freight\" of the list element is already in use.", "Freight"},
      {"The name \"A:B\" is used; the name \"C\" too", "A:B"},
      {"Message = \"Freight\" is in use. The name \"Ship\" ...", "Ship"},
      {"The name of the list element is already in use.", "???"},
      {"The name \"unclosed", "???"},
      {"", "???"},
  };
  for (const auto& [status, name] : cases) EXPECT_EQ(items::QuotedName(status), name) << status;
}

}  // namespace
}  // namespace bp
