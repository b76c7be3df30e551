// The table of what each kind's line builder books for an SPL row.
#include "transactions/builders/linebooking.h"

#include "iif/colids.h"
#include "iif/state.h"
#include "iif/values.h"
#include "runtime/state.h"
#include "transactions/builders/purchase_state.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp {

namespace {

namespace col = gColIds;

// What prices a line of a row that gives no AMOUNT.
struct KindLines {
  const char* type;     // TRNSTYPE, upper-cased
  LineBooking booking;  // how the row's AMOUNT is taken
  bool byItem;          // a row naming an item makes an item line, which the host prices
  bool byPrice;         // PRICE becomes the line's rate, with or without an item
  bool defaultItem;     // a row naming neither item nor account takes the main window's default item
};

// Expense lines (bills, vendor credits, checks, item receipts, card
// charges), deposit and journal lines take only AMOUNT; COST prices only an
// item line, which the item prices already.
constexpr KindLines kKinds[] = {
    {"INVOICE", LineBooking::Signed, true, true, false},
    {"CASH SALE", LineBooking::Signed, true, true, false},
    {"SALESORD", LineBooking::Signed, true, true, false},
    {"ESTIMATE", LineBooking::Signed, true, true, false},
    {"CREDIT MEMO", LineBooking::Signed, true, false, false},
    {"BILL", LineBooking::Signed, true, false, true},
    {"EXPENSE", LineBooking::Signed, true, false, true},
    {"BILL REFUND", LineBooking::Signed, true, false, true},
    {"CHECK", LineBooking::Signed, true, false, true},
    {"CHEQUE", LineBooking::Signed, true, false, true},
    {"ITEMRECEIPT", LineBooking::Magnitude, true, false, false},
    {"CREDIT CARD", LineBooking::Signed, true, false, false},
    {"PURCHORD", LineBooking::Signed, true, true, false},
    {"DEPOSIT", LineBooking::Signed, false, false, false},
    {"GENERAL JOURNAL", LineBooking::Signed, false, false, false},
    {"PAYMENT", LineBooking::Applied, false, false, false},
    {"BILLPMT", LineBooking::Applied, false, false, false},
};

// A kind the table does not know: booked by sign, a line priced as a sale's.
constexpr KindLines kUnknown = {"", LineBooking::Signed, true, true, false};

const KindLines& LinesOf(const std::string& type) {
  const std::string key = type == gInvoiceTitle ? "INVOICE" : type;
  for (const KindLines& k : kKinds)
    if (key == k.type) return k;
  return kUnknown;
}

}  // namespace

LineBooking BookingOf(const std::string& type) { return LinesOf(type).booking; }

bool RowBooksAmount(const std::string& type) {
  const KindLines& k = LinesOf(type);
  const bool amountColumn = col::AMOUNT < static_cast<int>(gHdrColMap.size()) && gHdrColMap[col::AMOUNT] >= 0;
  if (amountColumn) {
    if (k.booking != LineBooking::Applied) return true;
    std::string amount = RowText(col::AMOUNT);
    return !amount.empty() && ToCents(FixAmtVal(amount)) != 0;
  }
  const bool item = !RowText(col::INVITEM).empty() ||
                    (k.defaultItem && RowText(col::ACCNT).empty() && !frmMain().Combo("cboDefaultItem").Text().empty());
  return (k.byItem && item) || (k.byPrice && !RowText(col::PRICE).empty());
}

}  // namespace bp
