// The automatic addition of a reference the host reports missing: the
// host's own 3140 texts for each list kind, the add, and the resend of the
// failed request.
#include "fixture.h"
#include "runtime/messages.h"

namespace bp::test {
namespace {

class FixRefTest : public MaintTest {
 protected:
  // Sends request elements in a set of their own; the first response.
  qbfc::ResponsePtr Send(const std::string& body) {
    const std::string doc = "<?xml version=\"1.0\"?>\n<?qbxml version=\"13.0\"?>\n<QBXML><QBXMLMsgsRq onError=\"stopOnError\">" +
                            body + "</QBXMLMsgsRq></QBXML>\n";
    return gQBSessionMgr->DoRequestsFromXMLString(doc)->ResponseList()->GetAt(0);
  }
};

TEST_F(FixRefTest, EachReportedKindIsAddedAndTheRequestGoesThrough) {
  Fill(Named("Customer", "Jones") +
       Named("ItemService", "Labor", "<SalesOrPurchase><AccountRef><FullName>Sales</FullName></AccountRef></SalesOrPurchase>"));
  const std::string bill = "<BillAddRq><BillAdd><VendorRef><FullName>Fresh Vendor</FullName></VendorRef>"
                           "<ExpenseLineAdd><AccountRef><FullName>Cost of Goods Sold</FullName></AccountRef>"
                           "<Amount>10.00</Amount></ExpenseLineAdd></BillAdd></BillAddRq>";
  const std::string classBill = "<BillAddRq><BillAdd><VendorRef><FullName>Fresh Vendor</FullName></VendorRef>"
                                "<ExpenseLineAdd><AccountRef><FullName>Cost of Goods Sold</FullName></AccountRef>"
                                "<Amount>5.00</Amount><ClassRef><FullName>Region:East</FullName></ClassRef>"
                                "</ExpenseLineAdd></BillAdd></BillAddRq>";
  const std::string invoice = "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Jones</FullName></CustomerRef>"
                              "<CustomerMsgRef><FullName>Thank you</FullName></CustomerMsgRef>"
                              "<InvoiceLineAdd><ItemRef><FullName>Labor</FullName></ItemRef><Amount>20.00</Amount>"
                              "</InvoiceLineAdd></InvoiceAdd></InvoiceAddRq>";
  struct Case {
    std::string request, quoted, space, name;
  };
  const Case cases[] = {
      {Named("ItemService", "Consulting",
             "<SalesOrPurchase><AccountRef><FullName>Consulting Fees</FullName></AccountRef></SalesOrPurchase>"),
       "Account \"Consulting Fees\"", "account", "Consulting Fees"},
      {Named("Customer", "Smith", "<TermsRef><FullName>Net 60</FullName></TermsRef>"), "Terms \"Net 60\"", "Terms",
       "Net 60"},
      {bill, "Vendor \"Fresh Vendor\"", "entity", "Fresh Vendor"},
      {classBill, "Class \"Region:East\"", "Class", "Region:East"},
      {invoice, "Customer Message \"Thank you\"", "CustomerMsg", "Thank you"},
  };
  for (const Case& c : cases) {
    qbfc::ResponsePtr r = Send(c.request);
    ASSERT_EQ(r->StatusCode(), 3140) << c.name << ": " << r->StatusMessage();
    EXPECT_TRUE(Has(r->StatusMessage(), "There is an invalid reference to QuickBooks " + c.quoted)) << r->StatusMessage();
    EXPECT_TRUE(FixInvalidRef(nullptr, r->StatusMessage(), r->StatusCode())) << c.name;
    EXPECT_TRUE(Rec(c.space, c.name)) << c.name;
    EXPECT_EQ(Send(c.request)->StatusCode(), 0) << c.name;
  }
  EXPECT_TRUE(Has(Rec("account", "Consulting Fees")->ret, "<AccountType>Bank</AccountType>"));
  EXPECT_TRUE(Has(Rec("Terms", "Net 60")->ret, "<StdDueDays>60</StdDueDays>"));
  EXPECT_TRUE(Rec("Class", "Region"));  // the parent level came first
}

TEST_F(FixRefTest, NothingIsAddedOutsideItsCases) {
  const std::string msg =
      "There is an invalid reference to QuickBooks Account \"Petty\" in the Check.  QuickBooks error message: "
      "Invalid argument.  The specified record does not exist in the list.";
  // Another status, a name without its closing quote, an unknown list.
  EXPECT_FALSE(FixInvalidRef(nullptr, msg, 3120));
  EXPECT_FALSE(FixInvalidRef(nullptr, "There is an invalid reference to QuickBooks Account \"Petty in the Check.", 3140));
  // A kind the repair does not add, in the host's own words.
  qbfc::ResponsePtr rep = Send(Named("Customer", "Repped", "<SalesRepRef><FullName>JS</FullName></SalesRepRef>"));
  ASSERT_EQ(rep->StatusCode(), 3140);
  EXPECT_TRUE(Has(rep->StatusMessage(), "Sales Rep \"JS\""));
  EXPECT_FALSE(FixInvalidRef(nullptr, rep->StatusMessage(), rep->StatusCode()));
  std::size_t mark = recorder_->requests.size();
  // A failed account add is not repaired by adding an account.
  qbfc::RequestSetPtr set = gQBSessionMgr->CreateMsgSetRequest("US", 13, 0);
  qbfc::ObjectPtr accountAdd = set->AppendAccountAddRq();
  EXPECT_FALSE(FixInvalidRef(accountAdd, msg, 3140));
  // An account reference holding an account number is not added as a name:
  // the number and name form, or the number part of the row's account.
  const std::string numbered =
      "There is an invalid reference to QuickBooks Account \"1000\xC2\xB7" "Bank One\" in the Check.";
  EXPECT_FALSE(FixInvalidRef(nullptr, numbered, 3140));
  gSplitAccntNum = "6000";
  EXPECT_FALSE(FixInvalidRef(nullptr, "There is an invalid reference to QuickBooks Account \"6000\" in the Check.", 3140));
  gSplitAccntNum.clear();
  // The simulation mode off.
  frmMain().Check("chkQBIIFSimulation").SetValue(0);
  EXPECT_FALSE(FixInvalidRef(nullptr, msg, 3140));
  EXPECT_TRUE(SentSince(mark).empty());
  EXPECT_FALSE(Rec("account", "Petty"));
  EXPECT_FALSE(Rec("account", "6000"));
}

// A reference written with blanks around its colon ("Rent : Office") names
// an account the company holds as "Rent:Office": the add finds the name in
// use, which repairs nothing, so the failed request is not worth resending.
TEST_F(FixRefTest, NameTheCompanyHoldsIsNoRepair) {
  Fill(Account("Rent", "Expense") + Account("Office", "Expense", "Rent") + Named("Vendor", "Landlord"));
  const std::string bill = "<BillAddRq><BillAdd><VendorRef><FullName>Landlord</FullName></VendorRef>"
                           "<ExpenseLineAdd><AccountRef><FullName>Rent : Office</FullName></AccountRef>"
                           "<Amount>10.00</Amount></ExpenseLineAdd></BillAdd></BillAddRq>";
  qbfc::ResponsePtr r = Send(bill);
  ASSERT_EQ(r->StatusCode(), 3140) << r->StatusMessage();
  EXPECT_FALSE(FixInvalidRef(nullptr, r->StatusMessage(), r->StatusCode()));
  EXPECT_EQ(gRsStatusCode, 3100);
  EXPECT_FALSE(Rec("account", "Rent : Office"));
  EXPECT_EQ(Send(bill)->StatusCode(), 3140);
}

TEST_F(FixRefTest, OnlineEditionFormsAndTermsDays) {
  // The Online Edition names the list and the element; an item's override
  // account is an income account, any other a bank account.
  gQBOE = true;
  EXPECT_TRUE(FixInvalidRef(nullptr, "Invalid reference to AccountList: Fees Earned in OverrideItemAccountRef", 0));
  EXPECT_TRUE(FixInvalidRef(nullptr, "Invalid reference to AccountList: Clearing in AccountRef", 0));
  EXPECT_TRUE(FixInvalidRef(nullptr, "Invalid reference to TermsList: Prompt in TermsRef", 0));
  EXPECT_FALSE(FixInvalidRef(nullptr, "Invalid reference to AccountList Fees in AccountRef", 0));
  gQBOE = false;
  EXPECT_TRUE(Has(Rec("account", "Fees Earned")->ret, "<AccountType>Income</AccountType>"));
  EXPECT_TRUE(Has(Rec("account", "Clearing")->ret, "<AccountType>Bank</AccountType>"));
  EXPECT_TRUE(Has(Rec("Terms", "Prompt")->ret, "<StdDueDays>30</StdDueDays>"));
  // Desktop terms: a last word that is no number gives 0 days, one word none.
  EXPECT_TRUE(FixInvalidRef(nullptr, "There is an invalid reference to QuickBooks Terms \"Due on receipt\" in the Invoice.", 3140));
  EXPECT_TRUE(Has(Rec("Terms", "Due on receipt")->ret, "<StdDueDays>0</StdDueDays>"));
  EXPECT_TRUE(FixInvalidRef(nullptr, "There is an invalid reference to QuickBooks Terms \"COD\" in the Invoice.", 3140));
  EXPECT_FALSE(Has(Rec("Terms", "COD")->ret, "StdDueDays"));
}

}  // namespace
}  // namespace bp::test
