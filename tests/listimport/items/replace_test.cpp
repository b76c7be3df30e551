// Add-or-replace of every item kind against a stand-in company: a name in
// use modifies the existing item from the row, the in-memory list and
// counters follow the modify's reply, and a kind mismatch is refused.
#include "fixture.h"
#include "qb/lists/common.h"
#include "qb/session/state.h"
#include "runtime/messages.h"

namespace bp::test {
namespace {

using namespace gColIds;

class ItemReplace : public ItemsFixture {};

TEST_F(ItemReplace, AServiceRowModifiesTheExistingService) {
  Fill(Named("ItemService", "Labour",
             "<SalesOrPurchase><Desc>old</Desc><Price>10</Price><AccountRef><FullName>Sales</FullName></AccountRef>"
             "</SalesOrPurchase>"));
  ASSERT_TRUE(Import(Row("INVITEM", {{NAME, "Labour"}, {INVITEMTYPE, "SERV"}, {DESC, "Skilled"}, {PRICE, "55"}})))
      << ShownText();
  const std::string ret = ItemRet("Labour");
  EXPECT_TRUE(Has(ret, "<Desc>Skilled</Desc>")) << ret;
  EXPECT_TRUE(Has(ret, "<Price>55</Price>")) << ret;
}

}  // namespace
}  // namespace bp::test
