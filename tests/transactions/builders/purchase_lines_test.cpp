// The item-line rules of purchase lines, read from the request being built:
// quantities, costs and prices, kinds that take no quantity, the default item.
#include "purchase_fixture.h"
#include "qb/lists/state.h"
#include "transactions/builders/purchase.h"
#include "forms/forms.h"

namespace bp::test {
namespace {

constexpr const char* kSpl = "!SPL | TRNSTYPE | ACCNT | AMOUNT | INVITEM | QNTY | COST | PRICE";

class PurchaseLines : public PurchaseTest {
 protected:
  // One line of a fresh bill (or item receipt); returns its request text.
  std::string LineText(bool itemReceipt, const std::string& splHeader, const std::string& row) {
    Trns("!TRNS | TRNSTYPE | DATE | NAME",
         itemReceipt ? "TRNS | ITEMRECEIPT | 7/1/1998 | Vendor" : "TRNS | BILL | 7/1/1998 | Vendor");
    EXPECT_TRUE(itemReceipt ? ItemReceiptAddSubIIF() : BillAddSubIIF());
    Spl(splHeader, row);
    EXPECT_TRUE(itemReceipt ? ItemReceiptLineAddSubIIF() : BillLineAddSubIIF()) << row;
    const std::string rq = gRqTxn->ToXMLString();
    const std::size_t at = rq.find("<ItemLineAdd>");
    return at == std::string::npos ? rq.substr(rq.find("<ExpenseLineAdd>")) : rq.substr(at);
  }
};

TEST_F(PurchaseLines, QuantityCostAndPrice) {
  struct Case {
    bool itemReceipt;
    const char* header;
    const char* row;
    const char* quantity;  // "<none>" when not sent
    const char* cost;
  } cases[] = {
      {false, kSpl, "SPL | BILL |  | 20 | Item | -2 |  | ", "2", "<none>"},
      {false, kSpl, "SPL | BILL |  | 20 | Item | 1.1234567 |  | ", "1.12346", "<none>"},
      {false, kSpl, "SPL | BILL |  | 20 | Item | 1.12345 |  | ", "1.12345", "<none>"},
      {false, kSpl, "SPL | BILL |  | 20 | Item |  |  | ", "1", "<none>"},
      {false, "!SPL | TRNSTYPE | ACCNT | AMOUNT | INVITEM | COST", "SPL | BILL |  | 20 | Item | 10", "<none>", "10"},
      {false, kSpl, "SPL | BILL |  | 20 | Item | 1 | 10 | ", "1", "10"},
      {false, kSpl, "SPL | BILL |  | 20 | Item | 1 | 10 | 12.5", "1", "12.5"},
      {false, kSpl, "SPL | BILL |  | 20 | Item | 1 | $1,000.004 | ", "1", "1000.004"},
      {true, kSpl, "SPL | ITEMRECEIPT |  | 20 | Item | -1.5 |  | ", "1.5", "<none>"},
      {true, kSpl, "SPL | ITEMRECEIPT |  | -20 | Item | -3 | 10 | 2.1234567", "3", "2.12346"},
  };
  for (const Case& c : cases) {
    gItems = ItemList{};
    const std::string line = LineText(c.itemReceipt, c.header, c.row);
    EXPECT_EQ(ElementText(line, "Quantity"), c.quantity) << c.row;
    EXPECT_EQ(ElementText(line, "Cost"), c.cost) << c.row;
  }
}

// An item of a kind that takes no quantity (a discount) gets neither the
// quantity nor a cost from PRICE; a cost from COST is still sent.
TEST_F(PurchaseLines, DiscountItemTakesNoQuantity) {
  gItems.Redim(3, false);
  gItems.Count = 1;
  gItems.Name[0] = gItems.FullName[0] = "Early Pay";
  gItems.TypeCode[0] = itemkind::Discount;
  gItems.Cur = -1;
  const std::string line = LineText(false, kSpl, "SPL | BILL |  | -5 | Early Pay | 2 | 5 | 9");
  EXPECT_EQ(ElementText(line, "Quantity"), "<none>");
  EXPECT_EQ(ElementText(line, "Cost"), "5");
  EXPECT_EQ(ElementText(line, "Amount"), "-5.00");
}

// A row with neither item nor account takes the default item on a bill; an
// item receipt never does. A row with an item ignores its account.
TEST_F(PurchaseLines, DefaultItemAndAccount) {
  frmMain().Combo("cboDefaultItem").SetText("Misc");
  std::string line = LineText(false, kSpl, "SPL | BILL |  | 7 |  |  |  | ");
  EXPECT_EQ(ElementText(ElementText(line, "ItemRef"), "FullName"), "Misc");
  line = LineText(true, kSpl, "SPL | ITEMRECEIPT |  | 7 |  |  |  | ");
  EXPECT_EQ(line.rfind("<ExpenseLineAdd>", 0), 0u);
  EXPECT_EQ(ElementText(line, "AccountRef"), "<none>");
  line = LineText(false, kSpl, "SPL | BILL | Expense Account | 7 | Item |  |  | ");
  EXPECT_EQ(line.rfind("<ItemLineAdd>", 0), 0u);
  EXPECT_EQ(line.find("Expense Account"), std::string::npos);
}

}  // namespace
}  // namespace bp::test
