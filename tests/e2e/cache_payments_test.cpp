// The invoice cache through the real programs: with the cache on, one run
// imports an invoice file and then a payment file applied by transaction;
// each payment finds its new invoice in the cache, not by asking the host
// for the reference, and the books show the invoices paid.
#include "e2e/cache_fixture.h"

namespace bp::e2e {
namespace {

class CachePayments : public E2E {
 protected:
  // A company with the customer, the item and the accounts, and no invoice yet.
  fs::path EmptyCompany(const std::string& name) {
    fs::path co = Company(name);
    HostDo(co, kCacheCompanyRq);
    return co;
  }
};

TEST_F(CachePayments, PaymentsFindTheInvoicesOfTheSameRunInTheCache) {
  // Cache on: every invoice added goes to the cache and each payment finds
  // its invoice there. Cache disabled: nothing is cached, the payments ask
  // the host by reference. The books are the same.
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "cache on" : "cache disabled");
    ClearLogs();
    const fs::path co = EmptyCompany(on ? "Cache On Co" : "Cache Off Co");
    Settings(CacheRunMainOptions(), {{"frmQBCacheTrans", {{"optCacheTransDisabled", on ? "False" : "True"},
                                         {"optCacheTransThisRun", on ? "True" : "False"}}}});
    WriteCacheRunFiles(In(), "2001", "2002", "CK1");
    Settle(In());
    const RunResult r = Brindlepost({"/IMPORT_ALL"});
    const std::string log = ErrLogs(), debug = DebugLogs();
    EXPECT_EQ(r.status, 0) << log << r.err;
    EXPECT_TRUE(fs::exists(In() / "a_invoices.DONE")) << log;
    EXPECT_TRUE(fs::exists(In() / "b_payments.DONE")) << log;
    EXPECT_EQ(CountOf(log, "ERROR\t"), 0) << log;

    // Each reference was found in the cache (with the cache on only).
    for (const char* ref : {"2001", "2002"}) {
      const std::string hit = std::string("Get Invoice Txn ID Cust=Customer, Ref=") + ref + ", Found=1";
      EXPECT_EQ(debug.find(hit) != std::string::npos, on) << ref;
    }

    // The books: both invoices paid by the one payment, each applied to its invoice.
    const std::string dump = Dump(co);
    EXPECT_EQ(CountOf(dump, "<InvoiceRet>"), 2) << dump;
    EXPECT_EQ(CountOf(dump, "<ReceivePaymentRet>"), 1) << dump;
    EXPECT_EQ(CountOf(dump, "<BalanceRemaining>0.00</BalanceRemaining><IsPaid>true</IsPaid>"), 2) << dump;
    EXPECT_NE(dump.find("<TotalAmount>150.00</TotalAmount>"), std::string::npos) << dump;
    EXPECT_NE(dump.find("<UnusedPayment>0.00</UnusedPayment>"), std::string::npos) << dump;
    for (const char* applied : {"<RefNumber>2001</RefNumber><BalanceRemaining>0.00</BalanceRemaining><Amount>100.00",
                                "<RefNumber>2002</RefNumber><BalanceRemaining>0.00</BalanceRemaining><Amount>50.00"})
      EXPECT_NE(dump.find(std::string("<TxnType>Invoice</TxnType><TxnDate>2026-08-01</TxnDate>") + applied),
                std::string::npos)
          << dump;
    fs::remove(In() / "a_invoices.DONE");
    fs::remove(In() / "b_payments.DONE");
  }
}

}  // namespace
}  // namespace bp::e2e
