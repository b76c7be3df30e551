// What each kind's line builder books for an SPL row that gives no amount:
// the rows that price a line another way, and the ones that book nothing.
#include <gtest/gtest.h>

#include "forms/forms.h"
#include "iif/state.h"
#include "purchase_fixture.h"
#include "transactions/builders/linebooking.h"

namespace bp::test {
namespace {

// One SPL row's setting, and whether the line builder of its block's kind would book an amount for
// it.
struct Case {
  const char* what;
  const char* type;         // the block's TRNSTYPE
  const char* head;         // the !SPL heading
  const char* row;          // the SPL row
  const char* defaultItem;  // the main window's default item
  bool books;
};

TEST(RowBooksAmount, AsTheKindsLineBuilderTakesTheRow) {
  // noAmount has no AMOUNT column, so its rows test what can price a line without one. amount has
  // AMOUNT last, which the rows leave blank or fill.
  const char* noAmount = "!SPL | TRNSTYPE | ACCNT | INVITEM | QNTY | PRICE | COST";
  const char* amount = "!SPL | TRNSTYPE | ACCNT | AMOUNT";
  const Case cases[] = {
      {"an expense row priced by PRICE", "BILL", noAmount, "SPL | BILL | Expenses | | 2 | 25.00 | 10.00", "", false},
      {"a card expense row priced by PRICE", "CREDIT CARD", noAmount, "SPL | CREDIT CARD | Expenses | | | 25.00 |", "",
       false},
      {"a deposit row priced by PRICE", "DEPOSIT", noAmount, "SPL | DEPOSIT | Sales | | | 25.00 |", "", false},
      {"a journal row priced by PRICE", "GENERAL JOURNAL", noAmount, "SPL | GENERAL JOURNAL | Sales | | | 25.00 |", "",
       false},
      {"a purchase row naming an item", "ITEMRECEIPT", noAmount, "SPL | ITEMRECEIPT | Expenses | Part | 2 | |", "",
       true},
      {"a bill row naming neither item nor account takes the default item", "BILL", noAmount,
       "SPL | BILL | | | 2 | |", "Misc", true},
      {"an item receipt never takes the default item", "ITEMRECEIPT", noAmount, "SPL | ITEMRECEIPT | | | 2 | 5 |",
       "Misc", false},
      {"a sales row without item takes PRICE as its rate", "INVOICE", noAmount, "SPL | INVOICE | Sales | | | 25.00 |",
       "", true},
      {"a sales row gives nothing by a COST", "INVOICE", noAmount, "SPL | INVOICE | Sales | | | | 10.00", "", false},
      {"a credit memo row without item has no rate", "CREDIT MEMO", noAmount,
       "SPL | CREDIT MEMO | Sales | | | 25.00 |", "", false},
      {"a blank AMOUNT of a line kind books 0.00", "BILL", amount, "SPL | BILL | Expenses | ", "", true},
      {"a blank AMOUNT of a bill payment pays nothing", "BILLPMT", amount, "SPL | BILLPMT | Accounts Payable | ", "",
       false},
      {"an AMOUNT of 0.004 on a bill payment pays nothing", "BILLPMT", amount,
       "SPL | BILLPMT | Accounts Payable | 0.004", "", false},
      {"an AMOUNT of -0.009 on a bill payment pays nothing", "BILLPMT", amount,
       "SPL | BILLPMT | Accounts Payable | -0.009", "", false},
      {"an AMOUNT of -0.009 on a customer payment pays a cent", "PAYMENT", amount,
       "SPL | PAYMENT | Accounts Receivable | -0.009", "", true},
      {"an AMOUNT on a bill payment pays it", "BILLPMT", amount, "SPL | BILLPMT | Accounts Payable | 50.00", "", true},
  };
  // RowBooksAmount reads the same globals the line builders use: the heading's column map, the
  // row's fields and the default item. Bill payments drop sub-cent amounts, so 0.004 and -0.009
  // pay nothing, while a customer payment books -0.009 as a cent.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The IIF state is reset before each case's heading and row are set, so nothing from the
    // previous case carries over.
    ResetIifState();
    gHdrColMap = MapOf(Row(c.head));
    gRecFields = Row(c.row);
    frmMain().Combo("cboDefaultItem").SetText(c.defaultItem);
    EXPECT_EQ(RowBooksAmount(c.type), c.books);
  }
  // The default item is emptied after the loop so later tests do not start with Misc.
  frmMain().Combo("cboDefaultItem").SetText("");
}

}  // namespace
}  // namespace bp::test
