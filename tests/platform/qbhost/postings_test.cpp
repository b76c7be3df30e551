// Transactions that would post where the host keeps no ledger of their kind
// are refused with the host's status, and nothing of them is stored.
#include "fixture.h"

namespace bp::qbhost::test {
namespace {

// Besides what AddBobAndLabor adds, the setup adds vendor Mill, which every bill case names; the
// ASSERT stops the test if Mill is refused, since the bill expectations would then fail for the
// wrong reason.
class Postings : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    AddBobAndLabor();
    ASSERT_EQ(Code(SendOne(VendorAdd("Mill"))), 0) << last_;
  }
};

TEST_F(Postings, RefusedWhereTheHostKeepsNoLedgerOfTheirKind) {
  // One invoice line is shared by both invoice cases, so they differ only in their receivables
  // account.
  const std::string line = "<InvoiceLineAdd><ItemRef><FullName>Labor</FullName></ItemRef><Amount>10.00</Amount></InvoiceLineAdd>";
  // An empty ap argument leaves out the APAccountRef, so the bill posts to whatever the host uses
  // when none is named.
  auto bill = [](const std::string& ap, const std::string& expense) {
    return "<BillAddRq><BillAdd><VendorRef><FullName>Mill</FullName></VendorRef>" + ap +
           "<RefNumber>B</RefNumber><ExpenseLineAdd>" + expense + "</ExpenseLineAdd></BillAdd></BillAddRq>";
  };
  auto journal = [](const std::string& debit, const std::string& credit) {
    return "<JournalEntryAddRq><JournalEntryAdd><RefNumber>J</RefNumber><JournalDebitLine>" + debit +
           "</JournalDebitLine><JournalCreditLine>" + credit + "</JournalCreditLine></JournalEntryAdd>"
           "</JournalEntryAddRq>";
  };
  // ar and ap only wrap an account name in the matching receivable or payable reference element.
  auto ar = [](const std::string& name) { return "<ARAccountRef><FullName>" + name + "</FullName></ARAccountRef>"; };
  auto ap = [](const std::string& name) { return "<APAccountRef><FullName>" + name + "</FullName></APAccountRef>"; };
  struct Case {
    const char* what;
    std::string request;
    int code;             // 0: stored
    std::string message;  // part of the status message
  };
  // The cases run in order against one store, so a case that succeeds leaves its record behind for
  // the cases after it. A bill or journal line with no account is refused only when it has a
  // nonzero amount: a memo-only expense line and 0.00 journal lines are stored.
  const std::vector<Case> cases = {
      {"invoice to a bank account",
       "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Bob</FullName></CustomerRef>" + ar("Checking") + line +
           "</InvoiceAdd></InvoiceAddRq>",
       3140,
       "There is an invalid reference to QuickBooks Account \"Checking\" in the Invoice.  QuickBooks error message: "
       "The account \"Checking\" is not an Accounts Receivable account."},
      {"credit memo to an income account",
       "<CreditMemoAddRq><CreditMemoAdd><CustomerRef><FullName>Bob</FullName></CustomerRef>" + ar("Sales") +
           "<CreditMemoLineAdd><ItemRef><FullName>Labor</FullName></ItemRef><Amount>5.00</Amount></CreditMemoLineAdd>"
           "</CreditMemoAdd></CreditMemoAddRq>",
       3140, "is not an Accounts Receivable account."},
      {"invoice to the receivables account",
       "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Bob</FullName></CustomerRef>" + ar("Accounts Receivable") +
           line + "</InvoiceAdd></InvoiceAddRq>",
       0, ""},
      {"bill to a bank account", bill(ap("Checking"), "<AccountRef><FullName>Sales</FullName></AccountRef><Amount>4.00</Amount>"),
       3140, "The account \"Checking\" is not an Accounts Payable account."},
      {"bill expense line with an amount and no account", bill("", "<Amount>4.00</Amount><Memo>paint</Memo>"), 3180,
       "There was an error when saving a Bill \"B\".  QuickBooks error message: An expense line with an amount "
       "(4.00) must name the account it posts to."},
      {"bill expense line without an amount or account", bill("", "<Memo>note only</Memo>"), 0, ""},
      {"journal debit line with an amount and no account",
       journal("<Amount>100.00</Amount>", "<AccountRef><FullName>Sales</FullName></AccountRef><Amount>100.00</Amount>"),
       3180,
       "There was an error when saving a Journal Entry \"J\".  QuickBooks error message: A journal line with an "
       "amount (100.00) must name the account it posts to."},
      {"journal credit line with an amount and no account",
       journal("<AccountRef><FullName>Checking</FullName></AccountRef><Amount>7.00</Amount>", "<Amount>7.00</Amount>"),
       3180, "A journal line with an amount (7.00) must name the account it posts to."},
      {"journal lines of 0.00 without an account",
       journal("<Amount>0.00</Amount><Memo>note</Memo>", "<Amount>0.00</Amount>"), 0, ""},
      {"bill to the payables account", bill(ap("Accounts Payable"), "<AccountRef><FullName>Sales</FullName></AccountRef><Amount>4.00</Amount>"),
       0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The snapshot is taken per case because the successful cases change the dump; a refused case
    // must leave it byte for byte as it was.
    const std::string before = Dump();
    const xml::Element rs = SendOne(c.request);
    EXPECT_EQ(Code(rs), c.code) << last_;
    // For a success the expected message is empty, and find("") returns 0, so the check passes
    // whatever the message says.
    EXPECT_NE(Message(rs).find(c.message), std::string::npos) << Message(rs);
    if (c.code != 0) {
      EXPECT_EQ(Dump(), before) << "a refused transaction left something behind";
    }
  }
}

}  // namespace
}  // namespace bp::qbhost::test
