// A stand-in company for bill payments: a bank account, the vendor Acme with
// three open bills (B-1 100.00, B-2 40.00, B-3 75.00) and a vendor credit
// (VC1 30.00).
#pragma once

#include "e2e/harness.h"

namespace bp::e2e {

// Builds a bill-payment company. Company(name) makes the company, and a single request sent
// through HostDo adds the expense and bank accounts, the vendor Acme, the three bills and the
// vendor credit. The company's path is returned for later imports and dumps.
class BillPayRun : public E2E {
 protected:
  fs::path BillCompany(const std::string& name) {
    fs::path co = Company(name);
    // Each bill is for Acme with a single expense line on Expenses for the given amount.
    auto bill = [](const std::string& ref, const std::string& amount) {
      return "<BillAddRq><BillAdd><VendorRef><FullName>Acme</FullName></VendorRef><TxnDate>2026-07-01</TxnDate>"
             "<RefNumber>" + ref + "</RefNumber><ExpenseLineAdd><AccountRef><FullName>Expenses</FullName>"
             "</AccountRef><Amount>" + amount + "</Amount></ExpenseLineAdd></BillAdd></BillAddRq>";
    };
    // The accounts and the vendor come first in the request, ahead of the bills and credit that
    // name them.
    const std::string rq =
        "<AccountAddRq><AccountAdd><Name>Expenses</Name><AccountType>Expense</AccountType></AccountAdd>"
        "</AccountAddRq><AccountAddRq><AccountAdd><Name>Checking</Name><AccountType>Bank</AccountType></AccountAdd>"
        "</AccountAddRq><VendorAddRq><VendorAdd><Name>Acme</Name></VendorAdd></VendorAddRq>" +
        bill("B-1", "100.00") + bill("B-2", "40.00") + bill("B-3", "75.00") +
        "<VendorCreditAddRq><VendorCreditAdd><VendorRef><FullName>Acme</FullName></VendorRef><TxnDate>2026-07-01"
        "</TxnDate><RefNumber>VC1</RefNumber><ExpenseLineAdd><AccountRef><FullName>Expenses</FullName></AccountRef>"
        "<Amount>30.00</Amount></ExpenseLineAdd></VendorCreditAdd></VendorCreditAddRq>";
    HostDo(co, rq);
    return co;
  }
};

}  // namespace bp::e2e
