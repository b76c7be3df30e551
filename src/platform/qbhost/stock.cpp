// Stock on hand: every transaction with inventory item lines moves the
// quantity of its items (purchases up, sales down, credits back), and its
// deletion moves them back.
#include "platform/qbhost/stock.h"

#include "platform/qbhost/kinds.h"

namespace bp::qbhost {
namespace {

// Which way a kind's item lines move stock; kinds not listed move none
// (estimates, sales orders and purchase orders are not yet stock).
struct StockRule {
  std::string_view kind;
  int sign;
};
constexpr StockRule kStockRules[] = {
    {"ItemReceipt", 1}, {"Bill", 1},       {"Check", 1},         {"CreditCardCharge", 1},
    {"VendorCredit", -1}, {"Invoice", -1}, {"SalesReceipt", -1}, {"CreditMemo", 1},
};

int StockSign(std::string_view kind) {
  for (const StockRule& r : kStockRules) {
    if (r.kind == kind) return r.sign;
  }
  return 0;
}

bool IsStockItem(const Record& item) { return item.type == "ItemInventory" || item.type == "ItemInventoryAssembly"; }

// Adds `delta` to an inventory item's quantity on hand.
void AddToStock(std::string_view item_id, double delta, Context& ctx) {
  std::optional<Record> item = ctx.store.ById(item_id);
  if (!item || !IsStockItem(*item) || delta == 0) return;
  xml::Element ret = ParseRet(item->ret);
  const schema::Node* node = MessageChild(item->type + "AddRs", item->type + "Ret");
  if (!node) return;
  SetChild(ret, *node, "QuantityOnHand", FormatNumber(ParseNumber(ret.ChildText("QuantityOnHand")) + delta));
  IndexRecord(*item, ret);
  ctx.store.Update(*item);
}

// Every item line of a Ret, group lines included.
void EachItemLine(const xml::Element& e, const std::function<void(const xml::Element&)>& f) {
  for (const xml::Element& c : e.children) {
    if (c.name.ends_with("GroupRet")) {
      EachItemLine(c, f);
    } else if (c.name.ends_with("LineRet") && c.Find("ItemRef")) {
      f(c);
    }
  }
}

}  // namespace

void MoveStock(const xml::Element& ret, std::string_view kind, int direction, Context& ctx) {
  if (kind == "InventoryAdjustment") {
    // An adjustment's lines keep the difference they made.
    for (const xml::Element* line : ret.FindAll("InventoryAdjustmentLineRet")) {
      const xml::Element* ref = line->Find("ItemRef");
      if (ref) AddToStock(ref->ChildText("ListID"), direction * ParseNumber(line->ChildText("QuantityDifference")), ctx);
    }
    return;
  }
  const int sign = StockSign(kind) * direction;
  if (sign == 0) return;
  EachItemLine(ret, [&](const xml::Element& line) {
    AddToStock(line.Find("ItemRef")->ChildText("ListID"), sign * ParseNumber(line.ChildText("Quantity")), ctx);
  });
}

}  // namespace bp::qbhost
