// The duplicate-number check of checks and bill-payment checks: the host is
// asked for the number, and with "Only for same Bank" ticked only a
// transaction to the same payee counts.
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/toolkit/dialogs.h"
#include "runtime/messages.h"

namespace bp::test {
namespace {

// Fixture for the duplicate-check tests; it adds only a check-block builder to the capture
// fixture.
class DupChecks : public CaptureTest {
 protected:
  // Builds one check block under its own headers: the TRNS row pays the payee -30 from Checking
  // with the reference as DOCNUM, and the SPL row balances it with +30 to Income Account.
  std::vector<std::string> CheckFile(const std::string& payee, const std::string& ref) {
    std::vector<std::string> out;
    for (std::string r : {std::string("!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM"),
                          std::string("!SPL|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT"), std::string("!ENDTRNS"),
                          "TRNS|CHECK|8/2/2026|Checking|" + payee + "|-30|" + ref,
                          std::string("SPL|CHECK|8/2/2026|Income Account||30"), std::string("ENDTRNS")}) {
      // The rows are written with "|" for readability; the dispatcher reads tab-separated fields.
      for (char& c : r)
        if (c == '|') c = '\t';
      out.push_back(r);
    }
    return out;
  }
};

// One check 501 to TaxAgencyVendor is held first, and each case then feeds another check numbered
// 501 against it.
TEST_F(DupChecks, CheckNumberIsLookedUpWithItsPayee) {
  Select("optDupChecksErr");
  ASSERT_TRUE(FeedLines(CheckFile("TaxAgencyVendor", "501")));
  // The seed must be held exactly once, or the later counts would not compare against a single
  // earlier check.
  ASSERT_EQ(Held("Check").size(), 1u) << ErrLogText();
  struct Case {
    const char* what;
    bool sameName;  // "Only for same Bank"
    const char* payee;
    const char* reported;  // "" : imported without a message
  };
  // Payee matching ignores case and a trailing space, and the message shows the name in capitals;
  // with the same-name box off, another payee still counts as a duplicate.
  const Case cases[] = {
      {"same payee", true, "TaxAgencyVendor", "Duplicate CHECK Number(s) 501, Name=TAXAGENCYVENDOR, rec#="},
      {"same payee in other letters", true, "taxagencyvendor ", "Duplicate CHECK Number(s) 501, Name=TAXAGENCYVENDOR"},
      {"other payee, same name only", true, "Acme Corp", ""},
      {"other payee, any name", false, "Customer", "Duplicate CHECK Number 501, Name=CUSTOMER, rec#="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The box is set in every case because the cases flip it.
    Check("chkDupChecksSameName", c.sameName);
    // Clears the dialog record so that Shown() holds only this case's messages.
    dialogs_->ClearRecord();
    // Yes is queued only where a message is expected, and that answer leads to the block being
    // bypassed.
    if (*c.reported) dialogs_->QueueAnswer(vbYes);
    // Baselines are taken per case because held checks and log lines build up: the "other payee,
    // same name only" case adds a second 501.
    const size_t before = Held("Check").size();
    const size_t bypassed = salesfx::Count(ErrLogText(), "Bypassed ");
    ASSERT_TRUE(FeedLines(CheckFile(c.payee, "501")));
    if (*c.reported) {
      ASSERT_EQ(Shown().size(), 1u);
      EXPECT_NE(Shown()[0].find(c.reported), std::string::npos) << Shown()[0];
      // A reported duplicate is not added, and it is logged as bypassed once.
      EXPECT_EQ(Held("Check").size(), before);
      EXPECT_EQ(salesfx::Count(ErrLogText(), "Bypassed "), bypassed + 1);
    } else {
      EXPECT_TRUE(Shown().empty()) << ShownText();
      EXPECT_EQ(Held("Check").size(), before + 1);
    }
  }
}

TEST_F(DupChecks, BillPaymentCheckNumberComesBackWithItsPayee) {
  // A bill and a bill-payment check "BP1" paying it.
  const std::string bill = Fill(
      "<BillAddRq><BillAdd><VendorRef><FullName>TaxAgencyVendor</FullName></VendorRef><TxnDate>2026-08-01</TxnDate>"
      "<ExpenseLineAdd><AccountRef><FullName>Income Account</FullName></AccountRef><Amount>20.00</Amount>"
      "</ExpenseLineAdd></BillAdd></BillAddRq>");
  Fill("<BillPaymentCheckAddRq><BillPaymentCheckAdd><PayeeEntityRef><FullName>TaxAgencyVendor</FullName>"
       "</PayeeEntityRef><TxnDate>2026-08-02</TxnDate><BankAccountRef><FullName>Checking</FullName></BankAccountRef>"
       "<RefNumber>BP1</RefNumber><AppliedToTxnAdd><TxnID>" + salesfx::Elem(bill, "TxnID") +
       "</TxnID><PaymentAmount>20.00</PaymentAmount></AppliedToTxnAdd></BillPaymentCheckAdd>"
       "</BillPaymentCheckAddRq>");
  // Held without line items; only the count of bill-payment checks matters here.
  ASSERT_EQ(Held("BillPaymentCheck", false).size(), 1u);
  Select("optDupChecksErr");
  Check("chkDupChecksSameName");
  struct Case {
    const char* payee;
    const char* ref;
    const char* result;
  };
  // Only BP1 to the same payee is a duplicate; another payee, or another number, passes.
  const Case cases[] = {{"TaxAgencyVendor", "BP1", "ERROR"}, {"Acme Corp", "BP1", ""}, {"TaxAgencyVendor", "BP2", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.payee) + " " + c.ref);
    // Sets the column map and TRNS fields directly, as the dispatcher would, so that DoDupCheck
    // reads its payee from them.
    gTrnsColMap = salesfx::MapOf(salesfx::Fields("!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM"));
    gTrnsFields = salesfx::Fields(std::string("TRNS\tBILLPMT\t8/2/2026\tChecking\t") + c.payee + "\t-20\t" + c.ref);
    if (*c.result) dialogs_->QueueAnswer(vbYes);
    EXPECT_EQ(DoDupCheck(c.ref), c.result);
    std::vector<std::string> names;
    // The lookup finds BP1 whatever the payee, and it returns names only for a number it found.
    EXPECT_EQ(TransQuerySub(c.ref, &names), std::string(c.ref) == "BP1");
    if (std::string(c.ref) == "BP1") {
      ASSERT_EQ(names.size(), 2u);
      EXPECT_EQ(names[0], "TaxAgencyVendor");
    }
  }
  // Only the first case reports, so its text should appear in the log exactly twice.
  EXPECT_EQ(salesfx::Count(ErrLogText(), "Duplicate BILLPMT Number(s) BP1, Name=TAXAGENCYVENDOR"), 2u);  // + "Bypassed "
}

}  // namespace
}  // namespace bp::test
