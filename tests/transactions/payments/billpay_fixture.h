// A stand-in company with vendors, open bills and vendor credits, the
// capture and the bill payments connected; BILLPMT blocks are fed to the
// record dispatcher as the reader feeds them, and the helpers read back the
// books: open balances of bills and credits, bill payments and journal
// entries the company holds.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "transactions/capture/fixture.h"
#include "transactions/payments/billpay.h"
#include "transactions/payments/billpay_state.h"
#include "transactions/payments/state.h"

namespace bp::test {

class BillPayTest : public CaptureTest {
 protected:
  void SetUp() override {
    CaptureTest::SetUp();
    ResetPaymentsState();
    ResetBillPayState();
    ConnectBillPayments();
    Fill(Account("Expenses", "Expense") + Account("Visa", "CreditCard") + Named("Vendor", "Acme") +
         Named("Vendor", "Birch"));
    GetLists();
  }
  void TearDown() override {
    frmMainMethods().DoBillPMT.Unbind();
    ResetBillPayState();
    ResetPaymentsState();
    CaptureTest::TearDown();
  }

  // An open bill of the vendor; returns its TxnID.
  std::string Bill(const std::string& vendor, const std::string& ref, const std::string& amount,
                   const std::string& date = "2026-07-01") {
    return AddTxn("Bill", vendor, ref, amount, date);
  }
  std::string Credit(const std::string& vendor, const std::string& ref, const std::string& amount,
                     const std::string& date = "2026-07-01") {
    return AddTxn("VendorCredit", vendor, ref, amount, date);
  }

  // Feeds one BILLPMT block: TRNS (bank or card account, payee) and its SPL
  // rows, each "ACCNT|NAME|AMOUNT|DOCNUM" after the fixed columns.
  bool Pay(const std::string& payee, const std::vector<std::string>& rows, const std::string& bank = "Checking",
           const std::string& docNum = "5001") {
    std::vector<std::string> lines = {"!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM",
                                      "!SPL\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM", "!ENDTRNS",
                                      "TRNS\tBILLPMT\t8/2/2026\t" + bank + "\t" + payee + "\t-1.00\t" + docNum};
    for (std::string r : rows) {
      for (char& c : r)
        if (c == '|') c = '\t';
      lines.push_back("SPL\tBILLPMT\t8/2/2026\t" + r);
    }
    lines.push_back("ENDTRNS");
    return FeedLines(lines);
  }

  // Open balance of a transaction by TxnID ("<none>" when the company has none).
  std::string Open(const std::string& kind, const std::string& txnID) {
    for (const std::string& ret : Held(kind, false))
      if (salesfx::Elem(ret, "TxnID") == txnID) return salesfx::Elem(ret, kind == "Bill" ? "OpenAmount" : "OpenAmount");
    return "<none>";
  }
  // The bill payments by check the company holds (card payments are seen
  // through the balances they move).
  std::vector<std::string> Payments() { return Held("BillPaymentCheck"); }
  std::vector<std::string> Journals() { return Held("JournalEntry"); }
  void Internal(const std::string& box, bool on = true) { frmInternal().Check(box).SetValue(on ? 1 : 0); }
  void UseTrnsRef() { frmInternal().Option("optBPUseRefNo").SetValue(true); }

 private:
  std::string AddTxn(const std::string& kind, const std::string& vendor, const std::string& ref,
                     const std::string& amount, const std::string& date) {
    const std::string rs = Fill("<" + kind + "AddRq><" + kind + "Add><VendorRef><FullName>" + vendor +
                                "</FullName></VendorRef><TxnDate>" + date + "</TxnDate>" +
                                (ref.empty() ? "" : "<RefNumber>" + ref + "</RefNumber>") +
                                "<ExpenseLineAdd><AccountRef><FullName>Expenses</FullName></AccountRef><Amount>" +
                                amount + "</Amount></ExpenseLineAdd></" + kind + "Add></" + kind + "AddRq>");
    return salesfx::Elem(rs, "TxnID");
  }
};

}  // namespace bp::test
