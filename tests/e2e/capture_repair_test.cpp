// Repairs through the real programs: a block naming a customer, ship method
// or payment method the company lacks gets the entry added and is sent
// again; a name held by another kind of list entry is not "repaired" in a
// loop: the run ends and the block is logged as bad.
#include "e2e/capture_fixture.h"

namespace bp::e2e {
namespace {

constexpr const char* kHeaders =
    "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM|SHIPVIA|PAYMETH\r\n"
    "!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|QNTY|PRICE|INVITEM\r\n!ENDTRNS\r\n";

std::string Block(const std::string& type, const std::string& account, const std::string& name,
                  const std::string& ref, const std::string& ship, const std::string& method) {
  return "TRNS|" + type + "|7/16/2026|" + account + "|" + name + "|10.00|" + ref + "|" + ship + "|" + method +
         "\r\nSPL|" + type + "|7/16/2026|Income Account|-10.00|-2|5|Item\r\nENDTRNS\r\n";
}

// The full name of the first reference element of that name in a dump.
std::string RefName(const std::string& dump, const std::string& ref) {
  const size_t at = dump.find("<" + ref + ">");
  if (at == std::string::npos) return "";
  const std::string inner = dump.substr(at, dump.find("</" + ref + ">", at) - at);
  const size_t from = inner.find("<FullName>");
  return from == std::string::npos ? "" : inner.substr(from + 10, inner.find("</FullName>") - from - 10);
}

TEST_F(CaptureRun, MissingCustomerShipAndPaymentMethodAreAddedAndTheBlockResent) {
  fs::path co = SampleCompany({{"chkLogTransactions", "1"}});
  struct Case {
    const char* what;
    std::string block;
    const char* ret;      // the record the block becomes
    const char* entry;    // the list entry the company holds afterwards
    const char* logged;   // the error-log line of the add
  };
  const Case cases[] = {
      {"customer", Block("INVOICE", "Accounts Receivable", "Brand New Buyer", "R1", "", ""), "InvoiceRet",
       "<CustomerRet>", "Customer Brand New Buyer added"},
      {"ship method", Block("INVOICE", "Accounts Receivable", "Customer", "R2", "Drone", ""), "InvoiceRet",
       "<ShipMethodRet>", "Ship Method Drone added"},
      {"payment method", Block("CASH SALE", "Checking", "Customer", "R3", "", "Barter"), "SalesReceiptRet",
       "<PaymentMethodRet>", "Payment Method Barter added"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunResult r = ImportText(Tabs(kHeaders + c.block), "fix.iif");
    const std::string log = ErrLogs();
    EXPECT_NE(log.find(c.logged), std::string::npos) << log << r.err;
    EXPECT_NE(log.find(" OK "), std::string::npos) << log;
    EXPECT_EQ(r.status, 0) << log << r.err;
    const std::string dump = Dump(co);
    EXPECT_NE(dump.find(std::string("<") + c.ret + ">"), std::string::npos);
    EXPECT_NE(dump.find(c.entry), std::string::npos);
  }
  const std::string dump = Dump(co);
  EXPECT_EQ(CountOf(dump, "<InvoiceRet>"), 2);
  EXPECT_EQ(CountOf(dump, "<SalesReceiptRet>"), 1);
  EXPECT_NE(dump.find("<FullName>Brand New Buyer</FullName>"), std::string::npos);
  EXPECT_EQ(RefName(dump, "ShipMethodRef"), "Drone");
  EXPECT_EQ(RefName(dump, "PaymentMethodRef"), "Barter");
}

TEST_F(CaptureRun, NameOfAnotherListIsNotRepairedInALoop) {
  fs::path co = SampleCompany();
  // "Vendor" is a vendor: adding it as a customer finds the name in use.
  RunResult r = ImportText(Tabs(std::string(kHeaders) + Block("INVOICE", "Accounts Receivable", "Vendor", "L1", "", "") +
                                Block("INVOICE", "Accounts Receivable", "Customer", "L2", "", "")),
                           "loop.iif");
  const std::string log = ErrLogs();
  EXPECT_EQ(r.status, 1) << log << r.err;
  const std::string dump = Dump(co);
  EXPECT_EQ(CountOf(dump, "<InvoiceRet>"), 1) << log;  // the next block still lands
  EXPECT_NE(dump.find("<RefNumber>L2</RefNumber>"), std::string::npos);
  EXPECT_EQ(log.find("Customer Vendor added"), std::string::npos) << log;
  EXPECT_NE(log.find("TRNS\tINVOICE\t7/16/2026\tAccounts Receivable\tVendor\t10.00\tL1"), std::string::npos) << log;
}

}  // namespace
}  // namespace bp::e2e
