// A stand-in company holding open invoices (a customer, its job, another
// customer), the capture and the customer payments connected, PAYMENT
// blocks fed through the record dispatcher, and the balances read back.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "iif/colids.h"
#include "platform/qbhost/store.h"
#include "qb/lists/state.h"
#include "qb/queries/invcache.h"
#include "transactions/capture/fixture.h"
#include "transactions/payments/payments.h"
#include "transactions/payments/state.h"
#include "vb/vb.h"

namespace bp::test {

class PaymentTest : public CaptureTest {
 protected:
  void SetUp() override {
    CaptureTest::SetUp();
    ResetPaymentsState();
    ConnectCustomerPayments();
    Fill("<CustomerAddRq><CustomerAdd><Name>Job 1</Name><ParentRef><FullName>Customer</FullName></ParentRef>"
         "</CustomerAdd></CustomerAddRq>");
    Fill(Named("PaymentMethod", "Check"));
  }
  void TearDown() override {
    frmMainMethods().DoReceivePayments.Unbind();
    ResetPaymentsState();
    gInvCache = InvoiceCache{};
    CaptureTest::TearDown();
  }

  // An open invoice of one service line; returns its TxnID.
  std::string Invoice(const std::string& customer, const std::string& ref, const std::string& amount,
                      const std::string& date = "2026-08-01") {
    const std::string rs = Fill("<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>" + customer +
                                "</FullName></CustomerRef><TxnDate>" + date + "</TxnDate><RefNumber>" + ref +
                                "</RefNumber><InvoiceLineAdd><ItemRef><FullName>Sales Item</FullName></ItemRef>"
                                "<Amount>" + amount + "</Amount><SalesTaxCodeRef><FullName>Non</FullName>"
                                "</SalesTaxCodeRef></InvoiceLineAdd></InvoiceAdd></InvoiceAddRq>");
    return salesfx::Elem(rs, "TxnID");
  }
  // Open balance of every invoice by reference number.
  std::map<std::string, std::string> Balances() {
    std::map<std::string, std::string> out;
    for (const std::string& inv : Held("Invoice", false))
      out[salesfx::Elem(inv, "RefNumber")] = salesfx::Elem(inv, "BalanceRemaining");
    return out;
  }
  // The payments the company holds (their Ret texts), read from the company file.
  std::vector<std::string> HeldPayments() {
    qbhost::Store store = qbhost::Store::Open(companyPath_);
    qbhost::RecordFilter f;
    f.types = {"ReceivePayment"};
    std::vector<std::string> out;
    for (const qbhost::Record& r : store.Select(f)) out.push_back(r.ret);
    return out;
  }
  // Total amounts of the payments the company holds, summed in cents.
  long PaymentCents() {
    long sum = 0;
    for (const std::string& p : HeldPayments()) sum += ToCents(Val(salesfx::Elem(p, "TotalAmount")));
    return sum;
  }
  size_t Payments() { return HeldPayments().size(); }


 public:
  // A PAYMENT file: the header lines and the blocks, each block a TRNS row
  // (customer, amount, check number) and SPL rows (amount, MEMO, DOCNUM, REFNUM, ACCNT, NAME).
  struct Spl {
    std::string amount, memo, docnum = "", refnum = "", accnt = "Accounts Receivable", name = "";
  };
  struct Block {
    std::string customer, amount, check;
    std::vector<Spl> rows;
    std::string date = "8/10/2026";
  };
  static std::vector<std::string> PaymentFile(const std::vector<Block>& blocks) {
    std::vector<std::string> out = {"!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\tMEMO",
                                    "!SPL\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\tMEMO\tREFNUM", "!ENDTRNS"};
    for (const Block& b : blocks) {
      out.push_back("TRNS\tPAYMENT\t" + b.date + "\tUndeposited Funds\t" + b.customer + "\t" + b.amount + "\t" +
                    b.check + "\t");
      for (const Spl& s : b.rows)
        out.push_back("SPL\tPAYMENT\t" + b.date + "\t" + s.accnt + "\t" + (s.name.empty() ? b.customer : s.name) +
                      "\t" + s.amount + "\t" + s.docnum + "\t" + s.memo + "\t" + s.refnum);
      out.push_back("ENDTRNS");
    }
    return out;
  }
 protected:
  void Mode(const std::string& option) { Select(option); }
  void Internal(const std::string& box, bool on = true) { frmInternal().Check(box).SetValue(on ? 1 : 0); }
};

}  // namespace bp::test
