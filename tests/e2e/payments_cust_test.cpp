// Customer payments through the real programs: the vendor-kit receive
// payment with the default options, and a file of PAYMENT blocks in each
// apply mode against a company holding open invoices.
#include "e2e/harness.h"

namespace bp::e2e {
namespace {

class CustomerPayments : public E2E {
 protected:
  // A company with the customer, the accounts and two open invoices.
  fs::path InvoiceCompany(const std::string& name, const std::string& date) {
    fs::path co = Company(name);
    auto invoice = [&](const std::string& ref, const std::string& amount) {
      return "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Customer</FullName></CustomerRef><TxnDate>" + date +
             "</TxnDate><RefNumber>" + ref + "</RefNumber><InvoiceLineAdd><ItemRef><FullName>Item</FullName>"
             "</ItemRef><Amount>" + amount + "</Amount></InvoiceLineAdd></InvoiceAdd></InvoiceAddRq>";
    };
    const std::string rq =
        "<AccountAddRq><AccountAdd><Name>Undeposited Funds</Name><AccountType>OtherCurrentAsset</AccountType>"
        "</AccountAdd></AccountAddRq><AccountAddRq><AccountAdd><Name>Income Account</Name><AccountType>Income"
        "</AccountType></AccountAdd></AccountAddRq><CustomerAddRq><CustomerAdd><Name>Customer</Name></CustomerAdd>"
        "</CustomerAddRq><ItemServiceAddRq><ItemServiceAdd><Name>Item</Name><SalesOrPurchase><AccountRef><FullName>"
        "Income Account</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>" +
        invoice("1001", "100.00") + invoice("1002", "50.00");
    HostDo(co, rq);
    return co;
  }
  RunResult ImportText(const std::string& text, const std::string& as) {
    ClearLogs();
    WriteAll(In() / as, text);
    return Brindlepost({"/FILE=" + (In() / as).string(), "/CLOSE"});
  }
};

TEST_F(CustomerPayments, VendorKitSampleIsAppliedByTheHostWithTheDefaultOptions) {
  fs::path co = InvoiceCompany("Kit Pay Co", "1998-07-01");
  Settings({});
  ClearLogs();
  fs::copy_file(Sample("2007_Receive_Payment.iif"), In() / "pay.iif", fs::copy_options::overwrite_existing);
  const RunResult r = Brindlepost({"/FILE=" + (In() / "pay.iif").string(), "/CLOSE"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string dump = Dump(co);
  EXPECT_EQ(CountOf(dump, "<ReceivePaymentRet>"), 1) << dump;
  EXPECT_NE(dump.find("<TotalAmount>500.00</TotalAmount>"), std::string::npos) << dump;
  EXPECT_NE(dump.find("<UnusedPayment>350.00</UnusedPayment>"), std::string::npos) << dump;
  EXPECT_EQ(CountOf(dump, "<IsPaid>true</IsPaid>"), 2) << dump;
  EXPECT_EQ(CountOf(ErrLogs(), "ERROR\t"), 0) << ErrLogs();
}

TEST_F(CustomerPayments, PaymentBlocksInEachModeReachTheBooks) {
  const std::string file =
      "!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\r\n"
      "!SPL\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\tMEMO\r\n!ENDTRNS\r\n"
      "TRNS\tPAYMENT\t8/10/2026\tUndeposited Funds\tCustomer\t150.00\tCK1\r\n"
      "SPL\tPAYMENT\t8/10/2026\tAccounts Receivable\tCustomer\t-100.00\t\t1001\r\n"
      "SPL\tPAYMENT\t8/10/2026\tAccounts Receivable\tCustomer\t-50.00\t\t1002\r\n"
      "ENDTRNS\r\n"
      "TRNS\tPAYMENT\t8/10/2026\tUndeposited Funds\tCustomer\t20.00\tCK2\r\n"
      "SPL\tPAYMENT\t8/10/2026\tAccounts Receivable\tCustomer\t-20.00\t\t9999\r\n"
      "ENDTRNS\r\n";
  const char* modes[] = {"optRPApplyByTrans", "optRPApplyByAmt", "optRPApplyAutoBySPL", "optRPApplyAuto"};
  int n = 0;
  for (const char* mode : modes) {
    SCOPED_TRACE(mode);
    fs::path co = InvoiceCompany("Pay Co " + std::to_string(++n), "2026-08-01");
    std::map<std::string, std::string> options;
    for (const char* m : modes) options[m] = std::string(m) == mode ? "True" : "False";
    Settings(options);
    const RunResult r = ImportText(file, "payments.iif");
    const std::string dump = Dump(co);
    const std::string log = ErrLogs();
    // The first block pays both invoices in every mode.
    EXPECT_EQ(CountOf(dump, "<IsPaid>true</IsPaid>"), 2) << dump;
    if (std::string(mode) == "optRPApplyByTrans") {
      // The second names an invoice the company lacks: reported, logged as a
      // bad block, not sent.
      EXPECT_NE(log.find("Receive Payment - No Invoices found for Cust=Customer, Inv=9999"), std::string::npos) << log;
      EXPECT_NE(log.find("TRNS\tPAYMENT\t8/10/2026\tUndeposited Funds\tCustomer\t20.00\tCK2"), std::string::npos) << log;
      EXPECT_EQ(CountOf(dump, "<ReceivePaymentRet>"), 1) << dump;
    } else if (std::string(mode) == "optRPApplyByAmt") {
      // The customer has no unpaid invoice left for the second block.
      EXPECT_NE(log.find("No Matching Customer Invoices found for this customer, Cust=Customer"), std::string::npos)
          << log;
      EXPECT_EQ(dump.find("<RefNumber>CK2</RefNumber>"), std::string::npos) << dump;
    } else {
      // The host takes the second payment as unused money of the customer.
      EXPECT_NE(dump.find("<RefNumber>CK2</RefNumber>"), std::string::npos) << dump;
      EXPECT_EQ(CountOf(log, "ERROR\t"), 0) << log;
    }
  }
}

}  // namespace
}  // namespace bp::e2e
