// The main window's testing buttons against a stand-in company: the special
// run applies the credit left on the credit memos of its date range to the
// customers' open invoices; the customer probe asks for no card data.
#include <gtest/gtest.h>

#include "host_fixture.h"
#include <algorithm>

#include "iif/state.h"
#include "qb/lists/common.h"
#include "qb/lists/state.h"
#include "runtime/state.h"
#include "transactions/capture/state.h"
#include "ui/commands.h"

namespace bp::test {
namespace {

class SpecialRun : public UiHostTest {
 protected:
  void SetUp() override {
    UiHostTest::SetUp();
    Invoice("Customer", "INV-A", "100.00", "2008-01-10");
    Invoice("Customer", "INV-B", "50.00", "2008-02-10");
    CreditMemo("Customer", "CM1", "60.00", "2008-03-01");    // applied
    CreditMemo("Acme Corp", "CM2", "25.00", "2008-04-01");   // its customer has nothing open
    CreditMemo("Customer", "CM4", "40.00", "2009-01-05");    // outside the run's dates
    frmMain().Option("optRPApplyByTrans").SetValue(true);
    frmMain().Lbl("labIIFFolder").SetCaption(home_.Root().string() + "/");
  }
  long InvoiceCents() {
    long sum = 0;
    for (const auto& [ref, balance] : Balances()) sum += ToCents(Val(balance));
    return sum;
  }
};

TEST_F(SpecialRun, AppliesEachEligibleCreditMemoAndListsItsResult) {
  dialogs_->QueueAnswer(vbYes);  // the dates
  dialogs_->QueueAnswer(vbYes);  // CM1: part of the credit is left over
  dialogs_->QueueAnswer(vbYes);  // CM2: its customer has no open invoice, so nothing to send
  const long before = gRunCounts[12];
  cmdSpecial_Click();
  ASSERT_FALSE(dialogs_->Messages().empty());
  EXPECT_EQ(dialogs_->Messages()[0].text, "Special Dates 01/01/2007 to 12/31/2008");

  // The books: the by-amount rule counts the credit against each invoice's
  // need, so 40.00 of CM1's 60.00 went onto INV-A (the result line warns that
  // not all of the amount may be applied); CM2 and CM4 are untouched.
  const auto credits = CreditsLeft();
  EXPECT_EQ(credits.at("CM1"), "20.00") << MainStatus() << "\n" << ShownText();
  EXPECT_EQ(credits.at("CM2"), "25.00");
  EXPECT_EQ(credits.at("CM4"), "40.00");
  const auto balances = Balances();
  EXPECT_EQ(balances.at("INV-A"), "60.00");
  EXPECT_EQ(balances.at("INV-B"), "50.00");
  EXPECT_EQ(Payments(), 1u);
  EXPECT_EQ(PaymentCents(), 0) << "the payment carries no amount of its own";

  // Counters, status line and result lines.
  EXPECT_EQ(gRunCounts[12] - before, 2);
  EXPECT_EQ(MainStatus().rfind("Special Run Complete Eligable Cnt=2 Special Run Doing=2 out of 2 ,Count=2 ", 0), 0u)
      << MainStatus();
  const std::string log = ErrLogText();
  EXPECT_NE(gErrLogPath.find("Special"), std::string::npos) << gErrLogPath;
  EXPECT_NE(log.find("CMApply\tOK\tCustomer\t60.00\t2008-03-01\t note that not all of the amount may be applied"),
            std::string::npos)
      << log;
  // The submission's own line for the payment the host took names the credit left over.
  EXPECT_NE(log.find("CMApply\tOK\tCustomer\t60.00\t2008-03-01\t20.00\tUnapplied)"), std::string::npos) << log;
  EXPECT_NE(log.find("CMApply\tERROR\tAcme Corp\t25.00\t2008-04-01\tCredit Failed"), std::string::npos) << log;
  EXPECT_EQ(log.find("CM4"), std::string::npos);

  // The run leaves "By Amount" chosen and the window idle.
  EXPECT_TRUE(frmMain().Option("optRPApplyByAmt").Value());
  EXPECT_TRUE(gPayApply.SpecialApplyRun);
  EXPECT_FALSE(gPayApply.ApplyCredit);
  EXPECT_TRUE(frmMain().Button("cmdGO").Enabled() || frmMain().FileList("filText").Enabled());
}

// A credit memo that cannot be applied leaves nothing behind for the next
// one: a memo after it is applied and its result line says so truly.
TEST_F(SpecialRun, AFailedCreditLeavesTheNextOneWhole) {
  CreditMemo("Customer", "CM5", "10.00", "2008-05-01");  // after CM2, which fails
  for (int i = 0; i < 4; ++i) dialogs_->QueueAnswer(vbYes);
  cmdSpecial_Click();
  const auto credits = CreditsLeft();
  EXPECT_EQ(credits.at("CM2"), "25.00");
  EXPECT_EQ(credits.at("CM5"), "0.00") << ErrLogText();
  EXPECT_EQ(Payments(), 2u);
  const std::string log = ErrLogText();
  EXPECT_NE(log.find("CMApply\tERROR\tAcme Corp\t25.00\t2008-04-01\tCredit Failed"), std::string::npos) << log;
  EXPECT_NE(log.find("CMApply\tOK\tCustomer\t10.00\t2008-05-01\t"), std::string::npos) << log;
}

// The run builds its payments from no file: neither the custom-field values
// of the block imported before it nor the bracketed custom-field column of
// that block's header reach them.
TEST_F(SpecialRun, PaymentsGetNoCustomFieldValues) {
  gCFDict.NameInUse.assign(15, false);
  gCFDict.NameLabels.assign(15, "");
  gCFDict.NameInUse[0] = true;
  gCFDict.NameLabels[0] = "Region";
  const CustomFieldMatcher matcher = gCustomFieldMatcher;
  gCustomFieldMatcher = [](bool item, const std::string& upper) {
    return !item && upper == "ZONE" ? std::string("Zone") : std::string();
  };
  const bool fed = Feed({"!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM|CUSTFLD1|[Zone]",
                         "!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|PRICE|QNTY|INVITEM|TAXABLE", "!ENDTRNS",
                         "TRNS|INVOICE|8/2/2026|Accounts Receivable|Acme Corp|10.00|CF1|North|Z1",
                         "SPL|INVOICE|8/2/2026|Income Account|-10.00|5|-2|Sales Item|N", "ENDTRNS"});
  gCustomFieldMatcher = matcher;
  ASSERT_TRUE(fed);
  EXPECT_EQ(gTrnsCF.Count, 0) << "the block's values went with it";
  dialogs_->QueueAnswer(vbYes);  // the dates
  dialogs_->QueueAnswer(vbYes);
  dialogs_->QueueAnswer(vbYes);
  cmdSpecial_Click();

  qbhost::Store store = qbhost::Store::Open(companyPath_);
  const std::vector<std::string> invoices = Held("Invoice", false);
  const auto imported = std::find_if(invoices.begin(), invoices.end(), [](const std::string& inv) {
    return salesfx::Elem(inv, "RefNumber") == "CF1";
  });
  ASSERT_NE(imported, invoices.end());
  EXPECT_EQ(salesfx::DataExtValues(store, *imported), "Region=North;Zone=Z1;");
  const std::vector<std::string> payments = HeldPayments();
  ASSERT_FALSE(payments.empty()) << ErrLogText();
  for (const std::string& payment : payments) EXPECT_EQ(salesfx::DataExtValues(store, payment), "") << payment;
  EXPECT_EQ(ErrLogText().find("Update Trns CF"), std::string::npos) << ErrLogText();
}

TEST_F(SpecialRun, NoOrNobodyToAskChangesNothing) {
  struct Case {
    const char* name;
    bool service;  // no one sees the question
  };
  for (const Case& c : {Case{"answered No", false}, Case{"service mode", true}}) {
    SCOPED_TRACE(c.name);
    if (c.service) {
      SetDialogProvider(std::make_shared<NoDialogs>());
    } else {
      dialogs_->QueueAnswer(vbNo);
    }
    const long before = gRunCounts[12];
    cmdSpecial_Click();
    EXPECT_EQ(gRunCounts[12], before);
    EXPECT_EQ(CreditsLeft().at("CM1"), "60.00");
    EXPECT_EQ(InvoiceCents(), 15000);
    EXPECT_TRUE(frmMain().Option("optRPApplyByTrans").Value());
    EXPECT_FALSE(gPayApply.SpecialApplyRun);
    SetDialogProvider(dialogs_);
  }
}

TEST_F(SpecialRun, CustomerProbeReadsEveryCustomerWithoutCardData) {
  recorder_->requests.clear();
  cmdTest_Click();
  ASSERT_FALSE(recorder_->requests.empty());
  bool asked = false;
  for (const std::string& rq : recorder_->requests) {
    if (rq.find("<CustomerQueryRq") == std::string::npos) continue;
    asked = true;
    EXPECT_EQ(rq.find("CreditCardInfo"), std::string::npos) << rq;
  }
  EXPECT_TRUE(asked);
  std::vector<std::string> names;
  for (const auto& c : gCustomers.Coll) names.push_back(TextAt(c, {"FullName"}));
  EXPECT_NE(std::find(names.begin(), names.end(), "Customer:Job 1"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "Acme Corp"), names.end());
}

}  // namespace
}  // namespace bp::test
