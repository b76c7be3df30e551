// The main window's commands against a stand-in company: the customer
// payments fixture (a US company with customers, items and open invoices,
// the capture and payments connected) with the import results window bound,
// and readers of what the company holds.
#pragma once

#include <string>
#include <vector>

#include "forms/forms.h"
#include "forms/results_methods.h"
#include "platform/qbhost/store.h"
#include "transactions/payments/custpay_fixture.h"
#include "ui/results.h"

namespace bp::test {

class UiHostTest : public PaymentTest {
 protected:
  void SetUp() override {
    PaymentTest::SetUp();
    BindImportResults();
    frmImportResults().Load();
  }
  void TearDown() override {
    FrmImportResultsMethods& m = frmImportResultsMethods();
    for (auto* slot : {&m.DoViewAddTrans, &m.DoViewAddCustomers, &m.DoViewAddItems, &m.DoViewAddOther})
      slot->Unbind();
    PaymentTest::TearDown();
  }

  // A credit memo of one service line; returns its TxnID.
  std::string CreditMemo(const std::string& customer, const std::string& ref, const std::string& amount,
                         const std::string& date) {
    const std::string rs = Fill("<CreditMemoAddRq><CreditMemoAdd><CustomerRef><FullName>" + customer +
                                "</FullName></CustomerRef><TxnDate>" + date + "</TxnDate><RefNumber>" + ref +
                                "</RefNumber><CreditMemoLineAdd><ItemRef><FullName>Sales Item</FullName></ItemRef>"
                                "<Amount>" + amount + "</Amount><SalesTaxCodeRef><FullName>Non</FullName>"
                                "</SalesTaxCodeRef></CreditMemoLineAdd></CreditMemoAdd></CreditMemoAddRq>");
    return salesfx::Elem(rs, "TxnID");
  }
  // Credit left on every credit memo by reference number.
  std::map<std::string, std::string> CreditsLeft() {
    std::map<std::string, std::string> out;
    for (const std::string& cm : Held("CreditMemo", false))
      out[salesfx::Elem(cm, "RefNumber")] = salesfx::Elem(cm, "CreditRemaining");
    return out;
  }
  // The record the stand-in was last asked to display ("" when none).
  std::string LastDisplayed() { return qbhost::Store::Open(companyPath_).Profile("last_display"); }

  ListBox& ResultList(int page) { return frmImportResults().ListArr("lstImportResults")[page]; }
  std::vector<std::string> Lines(int page) {
    std::vector<std::string> out;
    for (int i = 0; i < ResultList(page).ListCount(); ++i) out.push_back(ResultList(page).List(i));
    return out;
  }
  std::string MainStatus() { return frmMain().Lbl("lblMsg").Caption(); }
  std::string ResultsStatus() { return frmImportResults().Lbl("lblMsg").Caption(); }
};

}  // namespace bp::test
