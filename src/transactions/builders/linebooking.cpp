// The table of what each kind's line builder books for an SPL row.
#include "transactions/builders/linebooking.h"

#include <cmath>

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
  bool wholeCent;       // a payment row pays only from a whole cent up (0.004 and -0.009 pay nothing);
                        // otherwise its amount pays when it rounds to a cent
};

// Expense lines (bills, vendor credits, checks, item receipts, card
// charges), deposit and journal lines take only AMOUNT; COST prices only an
// item line, which the item prices already.
constexpr KindLines kKinds[] = {
    {"INVOICE", LineBooking::Signed, true, true, false, false},
    {"CASH SALE", LineBooking::Signed, true, true, false, false},
    {"SALESORD", LineBooking::Signed, true, true, false, false},
    {"ESTIMATE", LineBooking::Signed, true, true, false, false},
    {"CREDIT MEMO", LineBooking::Signed, true, false, false, false},
    {"BILL", LineBooking::Signed, true, false, true, false},
    {"EXPENSE", LineBooking::Signed, true, false, true, false},
    {"BILL REFUND", LineBooking::Signed, true, false, true, false},
    {"CHECK", LineBooking::Signed, true, false, true, false},
    {"CHEQUE", LineBooking::Signed, true, false, true, false},
    {"ITEMRECEIPT", LineBooking::Magnitude, true, false, false, false},
    {"CREDIT CARD", LineBooking::Signed, true, false, false, false},
    {"PURCHORD", LineBooking::Signed, true, true, false, false},
    {"DEPOSIT", LineBooking::Signed, false, false, false, false},
    {"GENERAL JOURNAL", LineBooking::Signed, false, false, false, false},
    {"PAYMENT", LineBooking::Applied, false, false, false, false},
    {"BILLPMT", LineBooking::Applied, false, false, false, true},
};

// A kind the table does not know: booked by sign, a line priced as a sale's.
constexpr KindLines kUnknown = {"", LineBooking::Signed, true, true, false, false};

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
    if (amount.empty()) return false;
    const double value = FixAmtVal(amount);
    return k.wholeCent ? std::fabs(value) >= 0.01 : ToCents(value) != 0;
  }
  const bool item = !RowText(col::INVITEM).empty() ||
                    (k.defaultItem && RowText(col::ACCNT).empty() && !frmMain().Combo("cboDefaultItem").Text().empty());
  return (k.byItem && item) || (k.byPrice && !RowText(col::PRICE).empty());
}

}  // namespace bp
