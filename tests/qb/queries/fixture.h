// A stand-in company with a few customers (one with a job, one look-alike),
// vendors, items and ship methods, open through the session, and helpers
// that add transactions, arm host statuses and read what was sent.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "qb/lists/fixture.h"
#include "qb/queries/queries.h"
#include "qb/queries/state.h"
#include "runtime/state.h"

namespace bp::test {

// The recording host, running a test's action just before the request of a
// given number (counted from 0) reaches the company.
class QueriesHost : public RecordingHost {
 public:
  std::string ProcessRequest(std::string_view ticket, std::string_view request) override {
    if (auto it = before.find(static_cast<int>(requests.size())); it != before.end()) it->second();
    return RecordingHost::ProcessRequest(ticket, request);
  }
  std::map<int, std::function<void()>> before;
};

inline bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Request text without the line breaks and indentation between elements.
inline std::string Flat(const std::string& xml) {
  std::string out;
  std::size_t i = 0;
  while (i < xml.size()) {
    if (xml[i] == '>') {
      out += '>';
      std::size_t j = i + 1;
      while (j < xml.size() && (xml[j] == ' ' || xml[j] == '\n' || xml[j] == '\r')) ++j;
      if (j < xml.size() && xml[j] == '<') {
        i = j;
        continue;
      }
      ++i;
      continue;
    }
    out += xml[i++];
  }
  return out;
}

class QueriesTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    host2_ = std::make_shared<QueriesHost>();
    recorder_ = host2_;
    host_ = host2_;
    qbfc::SetHostProvider([h = host2_] { return h; });
    ResetQueriesState();
    OpenCompany();
    Fill(Named("Customer", "Acme") + Named("Customer", "Acme Ltd") +
         Named("Customer", "Shop 2", "<ParentRef><FullName>Acme</FullName></ParentRef>") + Named("Vendor", "Vend A") +
         Named("Vendor", "Vend B") + Named("ShipMethod", "UPS") + Named("ShipMethod", "FedEx") +
         "<ItemServiceAddRq><ItemServiceAdd><Name>Labor</Name><SalesOrPurchase><Price>10</Price><AccountRef>"
         "<FullName>Sales</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>"
         "<ItemServiceAddRq><ItemServiceAdd><Name>Parts</Name><SalesOrPurchase><Price>10</Price><AccountRef>"
         "<FullName>Sales</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>");
  }
  void TearDown() override {
    ResetQueriesState();
    ListsTest::TearDown();
  }

  // A sales transaction (Invoice, Estimate, SalesReceipt, SalesOrder,
  // CreditMemo) of a customer with one line per item; `extra` goes after
  // the reference number (ShipMethodRef, IsPending ...).
  static std::string Sale(const std::string& kind, const std::string& customer, const std::string& ref,
                          const std::string& date, const std::vector<std::string>& items = {"Labor"},
                          const std::string& extra = "") {
    std::string rq = "<" + kind + "AddRq><" + kind + "Add><CustomerRef><FullName>" + customer +
                     "</FullName></CustomerRef><TxnDate>" + date + "</TxnDate><RefNumber>" + ref + "</RefNumber>" +
                     extra;
    for (const std::string& item : items)
      rq += "<" + kind + "LineAdd><ItemRef><FullName>" + item + "</FullName></ItemRef><Amount>25.00</Amount></" +
            kind + "LineAdd>";
    return rq + "</" + kind + "Add></" + kind + "AddRq>";
  }
  // A bill or vendor credit of a vendor with one expense line.
  static std::string Purchase(const std::string& kind, const std::string& vendor, const std::string& ref,
                              const std::string& amount = "40.00", const std::string& date = "2024-03-01") {
    return "<" + kind + "AddRq><" + kind + "Add><VendorRef><FullName>" + vendor + "</FullName></VendorRef><TxnDate>" +
           date + "</TxnDate><RefNumber>" + ref + "</RefNumber><ExpenseLineAdd><AccountRef><FullName>Sales"
           "</FullName></AccountRef><Amount>" + amount + "</Amount></ExpenseLineAdd></" + kind + "Add></" + kind +
           "AddRq>";
  }
  static std::string PurchaseOrder(const std::string& vendor, const std::string& ref) {
    return "<PurchaseOrderAddRq><PurchaseOrderAdd><VendorRef><FullName>" + vendor +
           "</FullName></VendorRef><RefNumber>" + ref + "</RefNumber><PurchaseOrderLineAdd><ItemRef><FullName>Parts"
           "</FullName></ItemRef><Quantity>2</Quantity><Rate>5</Rate></PurchaseOrderLineAdd></PurchaseOrderAdd>"
           "</PurchaseOrderAddRq>";
  }
  // Pays a bill in full by check.
  static std::string PayBill(const std::string& vendor, const std::string& billTxnID, const std::string& amount,
                             const std::string& ref) {
    return "<BillPaymentCheckAddRq><BillPaymentCheckAdd><PayeeEntityRef><FullName>" + vendor +
           "</FullName></PayeeEntityRef><TxnDate>2024-03-05</TxnDate><BankAccountRef><FullName>Checking</FullName>"
           "</BankAccountRef><RefNumber>" + ref + "</RefNumber><AppliedToTxnAdd><TxnID>" + billTxnID +
           "</TxnID><PaymentAmount>" + amount + "</PaymentAmount></AppliedToTxnAdd></BillPaymentCheckAdd>"
           "</BillPaymentCheckAddRq>";
  }
  // The TxnIDs in a response text, in order.
  static std::vector<std::string> TxnIDs(const std::string& response) {
    std::vector<std::string> out;
    for (std::size_t p = response.find("<TxnID>"); p != std::string::npos; p = response.find("<TxnID>", p + 1)) {
      const std::size_t e = response.find("</TxnID>", p);
      out.push_back(response.substr(p + 7, e - p - 7));
    }
    return out;
  }

  // Arms the next `count` requests of a type with a status (and its severity).
  void ArmStatus(const std::string& request, long code, const std::string& severity = "", int count = 1) {
    qbhost::Store::Open(companyPath_).ArmFault("status", request, code, count, severity);
  }
  // Makes the host answer nothing but status `code` for the request of that number.
  void ArmAtRequest(int index, const std::string& request, long code) {
    host2_->before[index] = [this, request, code] { ArmStatus(request, code); };
  }
  std::size_t Mark() const { return recorder_->requests.size(); }
  std::string LastSent() const { return recorder_->requests.empty() ? "" : Flat(recorder_->requests.back()); }
  std::string Sent(std::size_t i) const { return Flat(recorder_->requests.at(i)); }
  // The boxes titled "Message from QuickBooks".
  int HostBoxes() const {
    int n = 0;
    for (const auto& m : dialogs_->Messages()) n += m.title == "Message from QuickBooks";
    return n;
  }

  // A row of a status table: the status armed on the request, the outcome of
  // the query and the "Message from QuickBooks" boxes it shows.
  struct StatusCase {
    long code;
    const char* severity;
    TxnQueryResult::Outcome outcome;
    int boxes;
  };
  // Arms each row's status on `request` in turn and runs `query`: the outcome
  // is the row's, the value False, the boxes the row's; `each` checks more.
  void ExpectStatusAnswers(const std::string& request, std::initializer_list<StatusCase> cases,
                           const std::function<TxnQueryResult()>& query, const std::function<void()>& each = {}) {
    for (const StatusCase& c : cases) {
      SCOPED_TRACE(std::to_string(c.code) + c.severity);
      dialogs_->ClearRecord();
      ArmStatus(request, c.code, c.severity);
      const TxnQueryResult r = query();
      EXPECT_EQ(r.outcome, c.outcome);
      EXPECT_FALSE(r);
      EXPECT_EQ(HostBoxes(), c.boxes);
      if (each) each();
    }
  }

  std::shared_ptr<QueriesHost> host2_;
};

}  // namespace bp::test
