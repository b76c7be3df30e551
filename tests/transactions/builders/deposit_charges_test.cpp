// Deposits and credit card charges: the samples, amounts through the amount
// clean-up, the forced payment method, headers built by a first line, item
// or expense lines by INVITEM, charges and credits.
#include "purchase_fixture.h"
#include "qb/session/state.h"
#include "transactions/builders/ccard.h"
#include "transactions/builders/deposit.h"
#include "forms/forms.h"

namespace bp::test {
namespace {

using DepositsAndCharges = PurchaseTest;

constexpr const char* kDepTrns = "!TRNS | TRNSID | TRNSTYPE | DATE | ACCNT | NAME | CLASS | AMOUNT | DOCNUM | CLEAR | MEMO";
constexpr const char* kDepSpl =
    "!SPL | SPLID | TRNSTYPE | DATE | ACCNT | NAME | CLASS | AMOUNT | DOCNUM | CLEAR | PAYMETH | MEMO";

// The two deposit samples: each line is the row's amount negated.
TEST_F(DepositsAndCharges, DepositSamplesAreStored) {
  Trns(kDepTrns, "TRNS | 15 | DEPOSIT | 7/16/1998 | Checking |  |  | 50 |  | N | ");
  ASSERT_TRUE(DepositAddSubIIF());
  EXPECT_EQ(gLineMarker, "L");
  Spl(kDepSpl, "SPL | 16 | DEPOSIT | 7/16/1998 | Income Account | Customer | Class Name | -50 | 236 | N |  | ");
  ASSERT_TRUE(DepositLineAddSubIIF());
  ASSERT_TRUE(SendBlock()) << lastRequest_;
  Trns(kDepTrns, "TRNS |   | DEPOSIT | 7/1/1998 | Checking |  |  | 10000 |  | N | ");
  ASSERT_TRUE(DepositAddSubIIF());
  Spl(kDepSpl,
      "SPL |   | DEPOSIT | 7/1/1998 | Owner's Equity:Owner's Contribution | Customer | Owner | -10000 | 1 | N |  | ");
  ASSERT_TRUE(DepositLineAddSubIIF());
  ASSERT_TRUE(SendBlock()) << lastRequest_;
  const std::vector<std::string> deposits = Stored("Deposit");
  ASSERT_EQ(deposits.size(), 2u);
  const std::string line = ElementText(deposits[0], "DepositLineRet");
  EXPECT_EQ(ElementText(ElementText(deposits[0], "DepositToAccountRef"), "FullName"), "Checking");
  EXPECT_EQ(ElementText(ElementText(line, "EntityRef"), "FullName"), "Customer");
  EXPECT_EQ(ElementText(ElementText(line, "AccountRef"), "FullName"), "Income Account");
  EXPECT_EQ(ElementText(ElementText(line, "ClassRef"), "FullName"), "Class Name");
  EXPECT_EQ(ElementText(line, "Amount"), "50.00");
  EXPECT_EQ(ElementText(deposits[1], "DepositTotal"), "10000.00");
  ExpectSchemaValid(SentWith("DepositAddRq"));
}

// Amounts written for people go through the amount clean-up before the
// sign is turned; the forced payment method wins over PAYMETH.
TEST_F(DepositsAndCharges, DepositAmountsAndPaymentMethod) {
  Fill(Named("PaymentMethod", "Check") + Named("PaymentMethod", "Cash"));
  Trns(kDepTrns, "TRNS |  | DEPOSIT | 7/1/1998 | Checking |  |  | 1300 |  | N | ");
  // No header yet: the first line builds it from the saved TRNS row.
  gLineMarker.clear();
  struct Case {
    const char* amount;
    const char* sent;
  } cases[] = {{"-$40", "40.00"}, {"(1,250.00)", "1250.00"}, {"1,250.00", "-1250.00"}, {"-15", "15.00"}};
  for (const Case& c : cases) {
    Spl(kDepSpl, std::string("SPL |  | DEPOSIT | 7/1/1998 | Income Account | Customer |  | ") + c.amount +
                     " |  | N | Cash | ");
    ASSERT_TRUE(DepositLineAddSubIIF()) << c.amount;
  }
  Spl(kDepSpl, "SPL |  | DEPOSIT | 7/1/1998 | Income Account | Customer |  | -20 |  | N | Cash | forced");
  ComboBox& forced = frmMain().Combo("cboPaymentMethod");
  forced.AddItem("Check");
  forced.SetText("Check");
  ASSERT_TRUE(DepositLineAddSubIIF());
  ASSERT_TRUE(SendBlock()) << lastRequest_;
  const std::string deposit = Only("Deposit");
  EXPECT_EQ(ElementText(ElementText(deposit, "DepositToAccountRef"), "FullName"), "Checking");
  std::vector<std::string> amounts = All(deposit, "Amount");
  EXPECT_EQ(amounts, (std::vector<std::string>{"40.00", "1250.00", "-1250.00", "15.00", "20.00"}));
  const std::vector<std::string> lines = All(deposit, "DepositLineRet");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(ElementText(ElementText(lines[0], "PaymentMethodRef"), "FullName"), "Cash");
  EXPECT_EQ(ElementText(ElementText(lines[4], "PaymentMethodRef"), "FullName"), "Check");
  EXPECT_EQ(ElementText(deposit, "DepositTotal"), "75.00");
}

// Undeposited payments deposited as the file writes them: lines on the
// undeposited-funds account with the payer's name (a deposit line names an
// account, never the payment itself).
TEST_F(DepositsAndCharges, DepositOfUndepositedFunds) {
  Trns(kDepTrns, "TRNS |  | DEPOSIT | 7/20/1998 | Checking |  |  | 75 |  | N | weekly deposit");
  ASSERT_TRUE(DepositAddSubIIF());
  for (const char* amount : {"-30", "-45"}) {
    Spl(kDepSpl, std::string("SPL |  | DEPOSIT | 7/20/1998 | Undeposited Funds | Customer |  | ") + amount +
                     " |  | N |  | ");
    ASSERT_TRUE(DepositLineAddSubIIF());
  }
  ASSERT_TRUE(SendBlock()) << lastRequest_;
  const std::string deposit = Only("Deposit");
  EXPECT_EQ(ElementText(deposit, "Memo"), "weekly deposit");
  for (const std::string& line : All(deposit, "DepositLineRet"))
    EXPECT_EQ(ElementText(ElementText(line, "AccountRef"), "FullName"), "Undeposited Funds");
  EXPECT_EQ(All(deposit, "Amount"), (std::vector<std::string>{"30.00", "45.00"}));
  EXPECT_EQ(ElementText(deposit, "DepositTotal"), "75.00");
}

constexpr const char* kCcTrns = "!TRNS | TRNSTYPE | DATE | ACCNT | NAME | AMOUNT | DOCNUM | MEMO";
constexpr const char* kCcSpl =
    "!SPL | TRNSTYPE | DATE | ACCNT | NAME | CUSTOMER | CLASS | AMOUNT | MEMO | INVITEM | DESC | QNTY | COST";

// A charge with an item line (stock raised) and an expense line, and a
// credit (negative lines) on the same card; amounts keep their sign.
TEST_F(DepositsAndCharges, CardChargeAndCardCredit) {
  Trns(kCcTrns, "TRNS | CREDIT CARD | 7/3/1998 | Visa | Vendor | -60 | CC-1 | fuel and parts");
  gLineMarker.clear();  // the first line builds the charge
  Spl(kCcSpl, "SPL | CREDIT CARD | 7/3/1998 | Inventory Asset |  | Customer |  | 50 | ignored memo | Widget | "
              "two widgets | 2 | 25");
  ASSERT_TRUE(CreditCardLineAddSubIIF());
  EXPECT_EQ(gSPLItem, "Widget");
  Spl(kCcSpl, "SPL | CREDIT CARD | 7/3/1998 | Expense Account | Customer | Nobody | Class Name | 10 | fuel |  | "
              "ignored desc | 3 | 1");
  ASSERT_TRUE(CreditCardLineAddSubIIF());
  ASSERT_TRUE(SendBlock()) << lastRequest_;

  Trns(kCcTrns, "TRNS | CREDIT CARD | 7/4/1998 | Visa | Vendor | 10 | CC-2 | returned");
  ASSERT_TRUE(CreditCardAddSubIIF());
  Spl(kCcSpl, "SPL | CREDIT CARD | 7/4/1998 | Expense Account |  |  |  | -10 | refund |  |  |  | ");
  ASSERT_TRUE(CreditCardLineAddSubIIF());
  const bool creditStored = SendBlock();

  const std::vector<std::string> charges = Stored("CreditCardCharge");
  ASSERT_FALSE(charges.empty());
  const std::string& charge = charges[0];
  EXPECT_EQ(ElementText(ElementText(charge, "AccountRef"), "FullName"), "Visa");
  EXPECT_EQ(ElementText(ElementText(charge, "PayeeEntityRef"), "FullName"), "Vendor");
  EXPECT_EQ(ElementText(charge, "RefNumber"), "CC-1");
  const std::string item = ElementText(charge, "ItemLineRet");
  EXPECT_EQ(ElementText(ElementText(item, "ItemRef"), "FullName"), "Widget");
  EXPECT_EQ(ElementText(item, "Desc"), "two widgets");
  EXPECT_EQ(ElementText(item, "Quantity"), "2");
  EXPECT_EQ(ElementText(item, "Amount"), "50.00");
  EXPECT_EQ(ElementText(ElementText(item, "CustomerRef"), "FullName"), "Customer");
  const std::string expense = ElementText(charge, "ExpenseLineRet");
  EXPECT_EQ(ElementText(expense, "Memo"), "fuel");
  EXPECT_EQ(ElementText(ElementText(expense, "ClassRef"), "FullName"), "Class Name");
  // NAME replaces CUSTOMER when the row has one.
  EXPECT_EQ(ElementText(ElementText(expense, "CustomerRef"), "FullName"), "Customer");
  EXPECT_EQ(ElementText(charge, "Amount"), "60.00");
  EXPECT_EQ(ElementText(Only("ItemInventory"), "QuantityOnHand"), "2");
  ASSERT_TRUE(creditStored) << lastRequest_;
  ASSERT_EQ(charges.size(), 2u);
  EXPECT_EQ(ElementText(ElementText(charges[1], "ExpenseLineRet"), "Amount"), "-10.00");
  EXPECT_EQ(ElementText(charges[1], "Amount"), "-10.00");
  ExpectSchemaValid(SentWith("CreditCardChargeAddRq"));
}

// Card costs: the cost pattern only with "Do Rounding"; the amount clean-up
// always.
TEST_F(DepositsAndCharges, CardCostRounding) {
  struct Case {
    bool rounding;
    const char* pattern;
    const char* cost;
    const char* sent;
  } cases[] = {
      {true, "#.00###", "2.5", "2.5"},     {true, "#.00###", "1.123456", "1.12346"},
      {false, "0", "1.123456", "1.12346"}, {true, "0", "1.6", "2"},
      {true, "", "$3", "3"},
  };
  for (const Case& c : cases) {
    frmSettingsBase().Check("chkDoRounding").SetValue(c.rounding ? 1 : 0);
    frmSettingsBase().Text("txtFormatCost").SetText(c.pattern);
    Trns(kCcTrns, "TRNS | CREDIT CARD | 7/3/1998 | Visa | Vendor | -5 | | ");
    ASSERT_TRUE(CreditCardAddSubIIF());
    Spl(kCcSpl, std::string("SPL | CREDIT CARD | 7/3/1998 |  |  |  |  | 5 |  | Widget |  | 1 | ") + c.cost);
    ASSERT_TRUE(CreditCardLineAddSubIIF());
    EXPECT_EQ(ElementText(gRqTxn->ToXMLString(), "Cost"), c.sent) << c.cost;
  }
}

}  // namespace
}  // namespace bp::test
