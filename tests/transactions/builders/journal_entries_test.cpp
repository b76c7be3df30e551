// General journal entries: the sample, debits and credits by sign, an entry
// out of balance, default names of receivable lines and the class rule.
#include "purchase_fixture.h"
#include "qb/lists/state.h"
#include "transactions/builders/journal.h"
#include "forms/forms.h"

namespace bp::test {
namespace {

using JournalEntries = PurchaseTest;

// AMOUNT is the seventh field of each row, and CLASS the sixth; the class rule test fills only
// CLASS.
constexpr const char* kJeTrns = "!TRNS | TRNSID | TRNSTYPE | DATE | ACCNT | CLASS | AMOUNT | DOCNUM | MEMO | NAME";
constexpr const char* kJeSpl = "!SPL | SPLID | TRNSTYPE | DATE | ACCNT | CLASS | AMOUNT | DOCNUM | MEMO | NAME";

// The TRNS row's positive amount becomes the debit line. Each SPL's negative amount becomes a
// credit line sent as a positive figure, so -100 and (150.00) are sent as 100.00 and 150.00 beside
// the 250.00 debit.
TEST_F(JournalEntries, SampleAndThreeLineEntryAreStored) {
  Trns(kJeTrns, "TRNS |  | GENERAL JOURNAL | 7/1/1998 | Checking |  | 650 |  |  | ");
  ASSERT_TRUE(JournalEntryAddSubIIF());
  Spl(kJeSpl, "SPL |  | GENERAL JOURNAL | 7/1/1998 | Expense Account |  | -650 |  |  | ");
  ASSERT_TRUE(JournalEntryLineAddSubIIF());
  // The credit line's account is sent upper-cased, the debit's as written.
  EXPECT_NE(gRqTxn->ToXMLString().find("<FullName>EXPENSE ACCOUNT</FullName>"), std::string::npos);
  ASSERT_TRUE(SendBlock()) << lastRequest_;

  Trns(kJeTrns, "TRNS |  | GENERAL JOURNAL | 7/2/1998 | Savings |  | 250 | JE-2 | moved | ");
  ASSERT_TRUE(JournalEntryAddSubIIF());
  Spl(kJeSpl, "SPL |  | GENERAL JOURNAL | 7/2/1998 | Checking |  | -100 |  | part one | ");
  ASSERT_TRUE(JournalEntryLineAddSubIIF());
  Spl(kJeSpl, "SPL |  | GENERAL JOURNAL | 7/2/1998 | Checking |  | (150.00) |  |  | ");
  ASSERT_TRUE(JournalEntryLineAddSubIIF());
  ASSERT_TRUE(SendBlock()) << lastRequest_;

  const std::vector<std::string> entries = Stored("JournalEntry");
  ASSERT_EQ(entries.size(), 2u);
  // The file's date 7/1/1998 is stored as 1998-07-01.
  EXPECT_EQ(ElementText(entries[0], "TxnDate"), "1998-07-01");
  EXPECT_EQ(All(ElementText(entries[0], "JournalDebitLine"), "Amount"), (std::vector<std::string>{"650.00"}));
  // The stored credit line carries the account's own spelling, although it was sent upper-cased.
  EXPECT_EQ(ElementText(ElementText(entries[0], "JournalCreditLine"), "FullName"), "Expense Account");
  EXPECT_EQ(ElementText(entries[1], "RefNumber"), "JE-2");
  EXPECT_EQ(Count(entries[1], "<JournalDebitLine>"), 1u);
  EXPECT_EQ(Count(entries[1], "<JournalCreditLine>"), 2u);
  EXPECT_EQ(All(entries[1], "Amount"), (std::vector<std::string>{"250.00", "100.00", "150.00"}));
  EXPECT_EQ(ElementText(entries[1], "Memo"), "moved");
  ExpectSchemaValid(SentWith("JournalEntryAddRq"));
}

// Debits and credits that differ: the host refuses the entry and stores
// nothing; the refusal is reported.
TEST_F(JournalEntries, EntryOutOfBalanceIsRefused) {
  // A debit of 250 against a single credit of 100 is built without complaint; only the host's
  // answer refuses it.
  Trns(kJeTrns, "TRNS |  | GENERAL JOURNAL | 7/1/1998 | Checking |  | 250 | JE-9 |  | ");
  ASSERT_TRUE(JournalEntryAddSubIIF());
  Spl(kJeSpl, "SPL |  | GENERAL JOURNAL | 7/1/1998 | Expense Account |  | -100 |  |  | ");
  ASSERT_TRUE(JournalEntryLineAddSubIIF());
  EXPECT_FALSE(SendBlock());
  EXPECT_TRUE(Stored("JournalEntry").empty());
  // The refusal leaves a non-zero status code from the host's response.
  EXPECT_NE(gRsStatusCode, 0);
}

// A receivable line without a name takes "Missing Customer" (an INFO), a
// payable one "Vendor"; with either default empty nothing is put in.
TEST_F(JournalEntries, ReceivableAndPayableLinesGetDefaultNames) {
  // The receivable and payable accounts are named in the account lists with their counts, so the
  // builders recognise them as such.
  gAccounts.ARNames = {"Accounts Receivable"};
  gAccounts.ARCount = 1;
  gAccounts.APNames = {"Accounts Payable"};
  gAccounts.APCount = 1;
  frmSettings().Text("txtCustomerIfNeeded").SetText("Customer");
  frmSettings().Text("txtVendorIfNeeded").SetText("Vendor");
  Trns(kJeTrns, "TRNS |  | GENERAL JOURNAL | 7/1/1998 | Accounts Receivable |  | 40 |  |  | ");
  ASSERT_TRUE(JournalEntryAddSubIIF());
  Spl(kJeSpl, "SPL |  | GENERAL JOURNAL | 7/1/1998 | Accounts Payable |  | -40 |  |  | ");
  ASSERT_TRUE(JournalEntryLineAddSubIIF());
  // One message per line: the header's receivable line first, then the payable credit line, each
  // naming its account upper-cased.
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_NE(Shown()[0].find("JE AR name missing using ACCOUNTS RECEIVABLE"), std::string::npos);
  EXPECT_NE(Shown()[1].find("JE AP name missing using ACCOUNTS PAYABLE"), std::string::npos);
  ASSERT_TRUE(SendBlock()) << lastRequest_;
  const std::string je = Only("JournalEntry");
  EXPECT_EQ(ElementText(ElementText(ElementText(je, "JournalDebitLine"), "EntityRef"), "FullName"), "Customer");
  EXPECT_EQ(ElementText(ElementText(ElementText(je, "JournalCreditLine"), "EntityRef"), "FullName"), "Vendor");

  dialogs_->ClearRecord();
  // Only the vendor default is emptied here. Yet the receivable header alone then gets no name and
  // shows no message.
  frmSettings().Text("txtVendorIfNeeded").SetText("");
  Trns(kJeTrns, "TRNS |  | GENERAL JOURNAL | 7/1/1998 | Accounts Receivable |  | 40 |  |  | ");
  ASSERT_TRUE(JournalEntryAddSubIIF());
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Count(gRqTxn->ToXMLString(), "EntityRef"), 0u);
}

// The class of a line: the default class when forced or when the row has
// none, otherwise the row's.
TEST_F(JournalEntries, LineClassRule) {
  Fill(Named("Class", "Main") + Named("Class", "Side"));
  struct Case {
    const char* defaultClass;
    bool forced;
    const char* fileClass;
    const char* sent;  // "" for none
  } cases[] = {
      {"", false, "Side", "Side"}, {"", true, "", ""},          {"Main", true, "Side", "Main"},
      {"Main", false, "", "Main"}, {"Main", false, "Side", "Side"},
  };
  // Each case sets the default class, the forced flag and the row's CLASS, then reads the ClassRef
  // from the header's request. For example, with default Main forced, the row's Side is overridden
  // and Main is sent.
  for (const Case& c : cases) {
    ComboBox& box = frmMain().Combo("cboClassTrns");
    // The combo is cleared every round so a previous default cannot remain. An empty default is
    // set only as text, never added as an item.
    box.Clear();
    if (*c.defaultClass) box.AddItem(c.defaultClass);
    box.SetText(c.defaultClass);
    frmMain().Check("chkClassForced").SetValue(c.forced ? 1 : 0);
    Trns(kJeTrns, std::string("TRNS |  | GENERAL JOURNAL | 7/1/1998 | Checking | ") + c.fileClass + " | 5 |  |  | ");
    ASSERT_TRUE(JournalEntryAddSubIIF());
    const std::string rq = gRqTxn->ToXMLString();
    EXPECT_EQ(ElementText(ElementText(rq, "ClassRef"), "FullName"), *c.sent ? c.sent : "<none>")
        << c.defaultClass << " " << c.forced << " " << c.fileClass;
  }
}

}  // namespace
}  // namespace bp::test
