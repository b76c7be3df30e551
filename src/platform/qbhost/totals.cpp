/*
 * Fills in the computed elements of a transaction Ret before it is stored: each line's amount, the
 * subtotal, sales tax, header totals, the open balance and the paid flag. ComputeTotals drives the
 * work: SumLines walks the line elements, descending into group lines, and LineAmount fills in any
 * missing Amount, while the running figures collect in a Sums value. Journal entries must balance
 * and must name a customer or vendor on receivables and payables lines. All money is int64 cents;
 * a figure that is not finite, or that overflows, raises a Refusal with the bad-value status.
 * MoveInventory and SetOpenBalance instead edit stored records, first parsing their Ret and then
 * writing them back with store.Update.
 */
#include "platform/qbhost/totals.h"

#include <cmath>

#include "platform/qbhost/kinds.h"
#include "platform/qbhost/status.h"

namespace bp::qbhost {
namespace {

// Builds the refusal message from the offending text and element name; being noreturn, it serves
// as a guard in the callers below.
[[noreturn]] void BadAmount(std::string_view text, std::string_view element) {
  throw Refusal{status::kBadValue, StatusMessage(status::kBadValue, text, element)};
}

// An amount in cents from a computed figure; one the company cannot hold is
// refused, not saved as some other number.
std::int64_t CentsOf(double cents, std::string_view text, std::string_view element) {
  // The 9e17 bound keeps llround's result well inside the int64 range (about 9.2e18). For example,
  // 1234.5 cents rounds half away from zero to 1235.
  if (!std::isfinite(cents) || std::fabs(cents) > 9e17) BadAmount(text, element);
  return std::llround(cents);
}

// Adds a line's amount to a total, refusing a total past the cents range.
void AddTo(std::int64_t& total, std::int64_t amount, std::string_view element) {
  // __builtin_add_overflow returns true when the sum wraps; the throw means the wrapped total is
  // never used. The message names the amount being added, not the total.
  if (__builtin_add_overflow(total, amount, &total)) BadAmount(FormatCents(amount), element);
}

// What the host prices an item line of a kind at when the line gives no
// amount and no rate: sales forms at the item's sales price, purchase forms
// at its cost; either at the one price of an item with one price.
struct PriceSource {
  // Transaction kind name, compared exactly against the kind passed to PriceSourceOf.
  std::string_view kind;
  // True to price at the item's purchase cost, false to use its sales price.
  bool cost;
};
// Kinds missing from this table get no item-price fallback, so their unpriced lines stay at 0.
constexpr PriceSource kPriceSources[] = {
    {"Invoice", false},      {"SalesReceipt", false}, {"CreditMemo", false},       {"Estimate", false},
    {"SalesOrder", false},   {"Bill", true},          {"VendorCredit", true},      {"Check", true},
    {"CreditCardCharge", true}, {"ItemReceipt", true}, {"PurchaseOrder", true},
};

// Linear search; returns nullptr for any unlisted kind, such as JournalEntry.
const PriceSource* PriceSourceOf(std::string_view kind) {
  for (const PriceSource& p : kPriceSources)
    if (p.kind == kind) return &p;
  return nullptr;
}

// The unit price of the line's item (empty when it has none); written into
// the line as its rate (sales forms and orders) or cost (other purchases).
std::string ItemLinePrice(xml::Element& line, const schema::Node& line_node, const PriceSource* source,
                          Context& ctx) {
  // A line that gives RatePercent, or a kind with no price source, is not priced from its item.
  if (!source || !line.ChildText("RatePercent").empty()) return {};
  const xml::Element* ref = line.Find("ItemRef");
  if (!ref) return {};
  const std::optional<Record> item = ctx.store.ById(ref->ChildText("ListID"));
  if (!item) return {};
  const std::string price(ItemPriceOf(CachedRet(*item, ctx), source->cost));
  // Writes the price into the first of Rate or Cost that the line's definition has. If it has
  // neither, the price is still returned but nothing is written.
  for (std::string_view unit : {"Rate", "Cost"}) {
    if (price.empty() || !HasChildDef(line_node, unit)) continue;
    SetChild(line, line_node, unit, price);
    break;
  }
  return price;
}

// A line's amount: given, or quantity (1 when none) times its rate (sales)
// or cost (purchases), else times the price the host gives its item.
std::int64_t LineAmount(xml::Element& line, const schema::Node& line_node, const PriceSource* source, Context& ctx) {
  // A given Amount wins outright: Rate and Quantity are ignored and nothing is written back.
  if (const std::string_view given = line.ChildText("Amount"); !given.empty()) {
    std::int64_t c = 0;
    if (!ParseCents(given, &c)) BadAmount(given, "Amount");
    return c;
  }
  // The order is the line's Rate, then its Cost, then the item's price.
  std::string price(line.ChildText("Rate"));
  if (price.empty()) price = line.ChildText("Cost");
  if (price.empty()) price = ItemLinePrice(line, line_node, source, ctx);
  // With no price at all the line counts as 0 and its Amount stays unset.
  if (price.empty()) return 0;
  const std::string_view qty = line.ChildText("Quantity");
  const double q = qty.empty() ? 1.0 : ParseNumber(qty);
  // Quantity 3 at Rate 19.99 gives 5996.99… cents, which rounds to 5997. Errors are reported
  // against "Rate" even when the price came from Cost.
  const std::int64_t amount = CentsOf(q * ParseNumber(price) * 100.0, price, "Rate");
  SetChild(line, line_node, "Amount", FormatCents(amount));
  return amount;
}

// A missing ref, an unknown code, or any IsTaxable value other than exactly "true" counts as not
// taxable.
bool CodeIsTaxable(const xml::Element* code_ref, Context& ctx) {
  if (!code_ref) return false;
  const std::optional<Record> code = ctx.store.ById(code_ref->ChildText("ListID"));
  if (!code) return false;
  return CachedRet(*code, ctx).ChildText("IsTaxable") == "true";
}

// A sales line is taxed when its own tax code, or else its item's, is taxable.
bool LineTaxable(const xml::Element& line, Context& ctx) {
  // The line's own code decides even when its item's code differs; a line with neither a code nor
  // an item is untaxed.
  if (const xml::Element* code = line.Find("SalesTaxCodeRef")) return CodeIsTaxable(code, ctx);
  const xml::Element* item_ref = line.Find("ItemRef");
  if (!item_ref) return false;
  const std::optional<Record> item = ctx.store.ById(item_ref->ChildText("ListID"));
  if (!item) return false;
  return CodeIsTaxable(CachedRet(*item, ctx).Find("SalesTaxCodeRef"), ctx);
}

// The tax item of a sales transaction: its own, the customer's, or the company default.
std::optional<Record> SalesTaxItem(xml::Element& ret, const schema::Node& node, Context& ctx) {
  // The transaction's own ref is returned as is; if its ListID is unknown the result is empty, and
  // the customer and the default are not tried.
  if (const xml::Element* ref = ret.Find("ItemSalesTaxRef")) return ctx.store.ById(ref->ChildText("ListID"));
  std::optional<Record> item;
  if (const xml::Element* cust = ret.Find("CustomerRef")) {
    if (const std::optional<Record> c = ctx.store.ById(cust->ChildText("ListID"))) {
      if (const xml::Element* r = CachedRet(*c, ctx).Find("ItemSalesTaxRef")) item = ctx.store.ById(r->ChildText("ListID"));
    }
  }
  if (!item) {
    const std::string def = ctx.store.Profile("default_tax_item");
    if (!def.empty()) item = ctx.store.ById(def);
  }
  // A tax item found through the customer or the profile is written back as ItemSalesTaxRef, so
  // the stored Ret names it.
  if (item) {
    xml::Element ref;
    ref.name = "ItemSalesTaxRef";
    ref.Add("ListID", item->ident);
    ref.Add("FullName", item->full_name);
    InsertChild(ret, node, std::move(ref));
  }
  return item;
}

// A journal line on a receivables or payables account must name the
// customer or vendor whose balance it moves.
void CheckJournalName(const xml::Element& line, const xml::Element& ret, Context& ctx) {
  const xml::Element* acc = line.Find("AccountRef");
  // Only lines with an account and no EntityRef are checked; an unknown account passes.
  if (!acc || line.Find("EntityRef")) return;
  const std::optional<Record> a = ctx.store.ById(acc->ChildText("ListID"));
  if (!a) return;
  const std::string_view type = CachedRet(*a, ctx).ChildText("AccountType");
  // Account types other than receivables and payables need no name.
  const char* who = type == "AccountsReceivable" ? "a customer" : type == "AccountsPayable" ? "a vendor" : nullptr;
  if (!who) return;
  throw Refusal{status::kSaveFailed,
                StatusMessage(status::kSaveFailed, "Journal Entry", ret.ChildText("RefNumber"),
                              "You must choose " + std::string(who) + " in the Name field of a line that uses the " +
                                  a->full_name + " account.")};
}

// Accumulated cents for one transaction; `lines` excludes journal lines, so a journal entry's
// total comes out as 0.
struct Sums {
  std::int64_t lines = 0;    // every line
  std::int64_t taxable = 0;  // taxable sales lines
  std::int64_t debits = 0, credits = 0, payable = 0;  // journal entries
};

// An element counts as a line only when its definition has TxnLineID. A GroupRet contributes the
// lines inside it, not an amount of its own.
void SumLines(xml::Element& ret, const schema::Node& node, bool sales, const PriceSource* source, Context& ctx,
              Sums* s) {
  for (xml::Element& c : ret.children) {
    const schema::Child* def = FindDef(node, c.name);
    if (!def) continue;
    const schema::Node& dn = schema::NodeOf(*def);
    if (!HasChildDef(dn, "TxnLineID")) continue;
    if (c.name.ends_with("GroupRet")) {
      SumLines(c, dn, sales, source, ctx, s);
      continue;
    }
    const std::int64_t amount = LineAmount(c, dn, source, ctx);
    // The name check runs before the amount is added, so an unnamed line refuses the whole entry.
    if (c.name == "JournalDebitLine" || c.name == "JournalCreditLine") CheckJournalName(c, ret, ctx);
    if (c.name == "JournalDebitLine") {
      AddTo(s->debits, amount, "Amount");
    } else if (c.name == "JournalCreditLine") {
      AddTo(s->credits, amount, "Amount");
      const xml::Element* acc = c.Find("AccountRef");
      // Only named credit lines on payables accounts feed `payable`; debit lines never do.
      if (acc && c.Find("EntityRef")) {
        const std::optional<Record> a = ctx.store.ById(acc->ChildText("ListID"));
        if (a && ParseRet(a->ret).ChildText("AccountType") == "AccountsPayable") AddTo(s->payable, amount, "Amount");
      }
    } else {
      AddTo(s->lines, amount, "Amount");
      // Taxable sums are kept only for kinds whose Ret has SalesTaxTotal.
      if (sales && LineTaxable(c, ctx)) AddTo(s->taxable, amount, "Amount");
    }
  }
}

}  // namespace

// Searches the item itself, then SalesOrPurchase, then SalesAndPurchase; within each it tries the
// own field, then Price. The first non-empty value wins: an item whose SalesOrPurchase has Price
// 5.00 and no SalesPrice yields "5.00".
std::string_view ItemPriceOf(const xml::Element& item, bool cost) {
  const std::string_view own = cost ? "PurchaseCost" : "SalesPrice";
  for (const xml::Element* holder : {&item, item.Find("SalesOrPurchase"), item.Find("SalesAndPurchase")}) {
    if (!holder) continue;
    for (std::string_view f : {own, std::string_view("Price")})
      if (const std::string_view price = holder->ChildText(f); !price.empty()) return price;
  }
  return {};
}

// A group's rate is the sum of its members' rates, so members of 4.0 and 2.5 give 6.5. Unknown
// members are skipped, and any other type yields 0.
double TaxRateOf(const Record& tax_item, Context& ctx) {
  const xml::Element& ret = CachedRet(tax_item, ctx);
  if (tax_item.type == "ItemSalesTax") return ParseNumber(ret.ChildText("TaxRate"));
  double rate = 0;
  if (tax_item.type == "ItemSalesTaxGroup") {
    for (const xml::Element* m : ret.FindAll("ItemSalesTaxRef")) {
      if (const std::optional<Record> item = ctx.store.ById(m->ChildText("ListID"))) rate += TaxRateOf(*item, ctx);
    }
  }
  return rate;
}

void ComputeTotals(xml::Element& ret, const schema::Node& node, std::string_view kind, Context& ctx,
                   std::int64_t* open_cents) {
  // An unknown kind has no KindInfo and falls to Balance::kNone below.
  const KindInfo* k = FindKind(kind);
  const bool sales = HasChildDef(node, "SalesTaxTotal");
  Sums s;
  SumLines(ret, node, sales, PriceSourceOf(kind), ctx, &s);
  // Checked after every line is summed: debits of 10000 against credits of 9999 are refused.
  if (kind == "JournalEntry" && s.debits != s.credits) {
    throw Refusal{status::kSaveFailed, StatusMessage(status::kSaveFailed, "Journal Entry", ret.ChildText("RefNumber"),
                                                     "Transaction is not in balance.")};
  }
  std::int64_t tax = 0;
  if (sales) {
    double rate = 0;
    // With sales tax switched off the company charges none.
    const bool tax_on = ctx.store.Profile("sales_tax") != "false";
    // With tax off, no tax item is looked up and so no ItemSalesTaxRef is inserted.
    if (const std::optional<Record> item = tax_on ? SalesTaxItem(ret, node, ctx) : std::nullopt) rate = TaxRateOf(*item, ctx);
    // A non-taxable customer code zeroes even the tax item's rate, though a tax line's RatePercent
    // below still replaces it.
    if (const xml::Element* code = ret.Find("CustomerSalesTaxCodeRef"); code && !CodeIsTaxable(code, ctx)) rate = 0;
    // The Online Edition's own tax line gives the tax as an amount or a rate.
    if (const xml::Element* line = ret.Find("SalesTaxLineRet")) {
      if (const std::string_view percent = line->ChildText("RatePercent"); !percent.empty()) rate = ParseNumber(percent);
    }
    // Taxable lines of 10000 cents at 6.5 percent give 650 cents of tax.
    tax = CentsOf(static_cast<double>(s.taxable) * rate / 100.0, FormatNumber(rate), "SalesTaxPercentage");
    // An explicit tax Amount replaces the computed tax, whatever the rate.
    if (const xml::Element* line = ret.Find("SalesTaxLineRet"); line && !line->ChildText("Amount").empty()) {
      tax = CentsOrZero(line->ChildText("Amount"));
    }
    // Subtotal covers every line, taxable or not.
    SetChild(ret, node, "Subtotal", FormatCents(s.lines));
    SetChild(ret, node, "SalesTaxPercentage", FormatNumber(rate));
    SetChild(ret, node, "SalesTaxTotal", FormatCents(tax));
  }
  // For non-sales kinds tax is 0, so the total is just the line sum.
  std::int64_t total = s.lines;
  AddTo(total, tax, "SalesTaxTotal");
  // The Online Edition's shipping line is part of the total, untaxed.
  if (const xml::Element* ship = ret.Find("ShippingLineRet")) AddTo(total, CentsOrZero(ship->ChildText("Amount")), "Amount");
  // Header totals by their element names; only those the kind's Ret has are set.
  for (std::string_view name : {"TotalAmount", "AmountDue", "Amount", "CreditAmount", "DepositTotal"}) {
    if (HasChildDef(node, name)) SetChild(ret, node, name, FormatCents(total));
  }
  std::int64_t applied = 0;
  if (HasChildDef(node, "AppliedAmount")) applied = CentsOrZero(ret.ChildText("AppliedAmount"));
  std::int64_t open = 0;
  switch (k ? k->balance : Balance::kNone) {
    case Balance::kReceivable:
    case Balance::kPayable:
    case Balance::kCredit:
      // The AppliedAmount already in the Ret is added: a total of 10000 with AppliedAmount -2500
      // leaves 7500 open.
      open = total + applied;
      break;
    case Balance::kJournal:
      // A journal entry's open balance is the sum of its named payables credit lines.
      open = s.payable;
      break;
    case Balance::kNone:
      break;
  }
  *open_cents = open;
  SetChild(ret, node, "AppliedAmount", FormatCents(applied));
  for (std::string_view name : {"BalanceRemaining", "OpenAmount", "CreditRemaining"}) {
    if (HasChildDef(node, name)) SetChild(ret, node, name, FormatCents(open));
  }
  // Paid only when the open balance is exactly 0 cents.
  if (HasChildDef(node, "IsPaid")) SetChild(ret, node, "IsPaid", open == 0 ? "true" : "false");
}

void MoveInventory(const xml::Element& add, xml::Element& ret, Context& ctx) {
  const schema::Node* ret_node = MessageChild("InventoryAdjustmentAddRs", "InventoryAdjustmentRet");
  // Without the Ret line definition, quantities still move but the Ret lines get no
  // QuantityDifference.
  const schema::Child* line_def = ret_node ? FindDef(*ret_node, "InventoryAdjustmentLineRet") : nullptr;
  std::vector<xml::Element*> ret_lines;
  for (xml::Element& rl : ret.children) {
    if (rl.name == "InventoryAdjustmentLineRet") ret_lines.push_back(&rl);
  }
  // Request lines and Ret lines correspond by position.
  const std::vector<const xml::Element*> lines = add.FindAll("InventoryAdjustmentLineAdd");
  // Extra lines on either side are ignored.
  for (std::size_t i = 0; i < lines.size() && i < ret_lines.size(); ++i) {
    // QuantityAdjustment is preferred when both adjustments are present.
    const xml::Element* adj = lines[i]->Find("QuantityAdjustment");
    if (!adj) adj = lines[i]->Find("ValueAdjustment");
    const xml::Element* ref = ret_lines[i]->Find("ItemRef");
    if (!adj || !ref) continue;
    std::optional<Record> item = ctx.store.ById(ref->ChildText("ListID"));
    if (!item) continue;
    xml::Element iret = ParseRet(item->ret);
    const schema::Node* node = MessageChild(item->type + "AddRs", item->type + "Ret");
    // Item types whose Ret has no QuantityOnHand, and unknown types, are skipped.
    if (!node || !HasChildDef(*node, "QuantityOnHand")) continue;
    const double before = ParseNumber(iret.ChildText("QuantityOnHand"));
    double after = before;
    // The difference is applied first, then NewQuantity overrides it: with 10 on hand, a
    // difference of -3 gives 7, while a NewQuantity of 4 gives 4 and a reported difference of -6.
    if (const std::string_view diff = adj->ChildText("QuantityDifference"); !diff.empty()) after += ParseNumber(diff);
    if (const std::string_view q = adj->ChildText("NewQuantity"); !q.empty()) after = ParseNumber(q);
    SetChild(iret, *node, "QuantityOnHand", FormatNumber(after));
    IndexRecord(*item, iret);
    ctx.store.Update(*item);
    // The Ret line reports the actual change, including for NewQuantity requests.
    if (line_def) SetChild(*ret_lines[i], schema::NodeOf(*line_def), "QuantityDifference", FormatNumber(after - before));
  }
}

void SetOpenBalance(Record& r, std::int64_t open_cents, std::int64_t applied_delta_cents, Context& ctx) {
  xml::Element ret = ParseRet(r.ret);
  const schema::Node* node = MessageChild(r.type + "AddRs", r.type + "Ret");
  // A type with no Ret definition leaves the record untouched, including r.open_cents.
  if (!node) return;
  if (HasChildDef(*node, "AppliedAmount")) {
    // The delta is added to what is already applied: -1000 plus -500 stores -1500.
    SetChild(ret, *node, "AppliedAmount", FormatCents(CentsOrZero(ret.ChildText("AppliedAmount")) + applied_delta_cents));
  }
  for (std::string_view name : {"BalanceRemaining", "OpenAmount", "CreditRemaining"}) {
    if (HasChildDef(*node, name)) SetChild(ret, *node, name, FormatCents(open_cents));
  }
  if (HasChildDef(*node, "IsPaid")) SetChild(ret, *node, "IsPaid", open_cents == 0 ? "true" : "false");
  // TimeModified is set to ctx.now, so the stored record shows this change.
  SetChild(ret, *node, "TimeModified", ctx.now);
  r.open_cents = open_cents;
  IndexRecord(r, ret);
  ctx.store.Update(r);
}

}  // namespace bp::qbhost
