// Whole transaction blocks through the real programs: which blocks are
// booked as the file means, and which are refused with their rows in the
// bad-transaction log. Each case imports one file into a purchase company
// of its own and reads back what the company holds, the error log (the
// bad-transaction log is part of it) and the exit status.
#include <tuple>

#include "e2e/capture_fixture.h"

namespace bp::e2e {
namespace {

// Every row built by Row carries this date, and the expected log lines spell it out as
// "7/16/2026", so changing it means changing those texts too.
constexpr const char* kDate = "7/16/2026";

// Each case gets a purchase company of its own and a table-driven runner that imports one file and
// checks the company, the error log and the exit status.
class BlocksMends : public CaptureRun {
 protected:
  // A vendor, an expense account beside the new company's own (Checking,
  // Accounts Payable) and an item bought on the expense account.
  fs::path PurchaseCompany(const std::string& name) {
    fs::path co = Company(name);
    // The names added here (Expenses, Acme, Part) are the ones the cases' ACCNT, NAME and INVITEM
    // columns use. The account is added before the item because the item's AccountRef points at
    // it.
    HostDo(co, AccountAddRq("Expenses", "Expense") +
                   "<VendorAddRq><VendorAdd><Name>Acme</Name></VendorAdd></VendorAddRq>"
                   "<ItemNonInventoryAddRq><ItemNonInventoryAdd><Name>Part</Name><SalesOrPurchase><AccountRef>"
                   "<FullName>Expenses</FullName></AccountRef></SalesOrPurchase></ItemNonInventoryAdd>"
                   "</ItemNonInventoryAddRq>");
    return co;
  }

  // One table row: the file to import and what must follow from it.
  struct Case {
    const char* what;
    std::string file;  // IIF rows, "|" for a TAB
    // This is the expected exit status: 0 where the block is booked and 1 where it is refused.
    int status;
    // (kind, RefNumber, parts its record holds)
    std::vector<std::tuple<std::string, std::string, std::vector<std::string>>> records;
    // These are plain substring searches over the whole dump or log. That is why the refused cases
    // look for " OK " with its spaces.
    std::vector<std::string> dumpLacks, logHas, logLacks;
  };

  void Run(const std::vector<Case>& cases) {
    // The counter gives each case a distinct company ("Blocks Co 1", "Blocks Co 2", ...), so a
    // record booked by one case cannot satisfy a later case's checks.
    int n = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const fs::path co = PurchaseCompany("Blocks Co " + std::to_string(++n));
      Settings({{"chkLogTransactions", "1"}});
      // Tabs turns the "|" separators into TABs before the text is imported under the name
      // block.iif.
      const RunResult r = ImportText(Tabs(c.file), "block.iif");
      const std::string dump = Dump(co);
      const std::string logs = ErrLogs();
      for (const auto& [kind, ref, parts] : c.records) {
        // RecordOf gives an empty string when the dump holds no record of that kind with that
        // RefNumber. Every entry in `records` must therefore exist here; absence is tested through
        // dumpLacks instead.
        const std::string rec = RecordOf(dump, kind, ref);
        EXPECT_FALSE(rec.empty()) << kind << " " << ref << "\n" << logs;
        // Each part is searched for only inside that one record. So "<Quantity>2</Quantity>" has
        // to sit in IR1's own record, not anywhere in the dump.
        for (const std::string& part : parts) EXPECT_NE(rec.find(part), std::string::npos) << part << "\n" << rec;
      }
      for (const std::string& lack : c.dumpLacks) EXPECT_EQ(dump.find(lack), std::string::npos) << lack << "\n" << dump;
      for (const std::string& has : c.logHas) EXPECT_NE(logs.find(has), std::string::npos) << has << "\n" << logs;
      for (const std::string& lack : c.logLacks) EXPECT_EQ(logs.find(lack), std::string::npos) << lack << "\n" << logs;
      // The status is checked after the content, and r.err and the log are streamed with it, so a
      // wrong exit status shows why.
      EXPECT_EQ(r.status, c.status) << r.err << logs;
    }
  }
};

// Row("BILL", "Expenses|40.00") yields "BILL|7/16/2026|Expenses|40.00". The caller supplies the
// leading TRNS or SPL itself, as the raw-text case does with "TRNS|" + Row(...).
std::string Row(const std::string& type, const std::string& rest) { return type + "|" + kDate + "|" + rest; }

TEST_F(BlocksMends, BlocksAreBookedAsMeantOrRefusedWithTheirRows) {
  // After TRNSTYPE and DATE, the fields match the rest of a Row, e.g. "Accounts
  // Payable|Acme|-25.00|IR1" fills ACCNT, NAME, AMOUNT and DOCNUM.
  const std::string purchase = "TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM";
  // "Expenses|-25.00|Part|-2|" fills ACCNT, AMOUNT, INVITEM and QNTY, and leaves PRICE empty.
  const std::string itemSpl = "TRNSTYPE|DATE|ACCNT|AMOUNT|INVITEM|QNTY|PRICE";
  // This heading has no ACCNT column, so the journal rows built under it name no account at all.
  const std::string journalNoAccnt = "TRNSTYPE|DATE|NAME|AMOUNT|DOCNUM";
  // Rows are counted from the first heading line. In the second case, rows 1 to 3 are headings,
  // IR2's TRNS is row 4 and its SPL row 5, and row 6 is IR3's TRNS, which arrives without an
  // ENDTRNS between them; hence "WARNING\t6\t". In the refused bill case, row 4 is the TRNS row,
  // so the log says "rec#=4".
  Run({
      {"an item receipt whose lines share its sign is booked by their magnitudes",
       test::HeadedBlock(purchase, itemSpl, Row("ITEMRECEIPT", "Accounts Payable|Acme|-25.00|IR1"),
             {Row("ITEMRECEIPT", "Expenses|-25.00|Part|-2|")}),
       0,
       {{"ItemReceipt", "IR1", {"<TotalAmount>25.00</TotalAmount>", "<Quantity>2</Quantity>", "<Amount>25.00</Amount>"}}},
       {},
       {"ItemReceiptAdd for RefNo=IR1, Name=Acme, Date=7/16/2026, Amt=-25.00 OK "},
       {"ERROR", "same sign", "TRNS\tITEMRECEIPT"}},
      {"an item receipt left without ENDTRNS is whole when the sizes of its rows add up to its amount",
       "!TRNS|" + purchase + "\r\n!SPL|" + itemSpl + "\r\n!ENDTRNS\r\nTRNS|" +
           Row("ITEMRECEIPT", "Accounts Payable|Acme|-25.00|IR2") + "\r\nSPL|" + Row("ITEMRECEIPT", "Expenses|-25.00|Part|-2|") +
           "\r\nTRNS|" + Row("ITEMRECEIPT", "Accounts Payable|Acme|-10.00|IR3") + "\r\nSPL|" +
           Row("ITEMRECEIPT", "Expenses|10.00|Part|1|") + "\r\nENDTRNS\r\n",
       0,
       {{"ItemReceipt", "IR2", {"<TotalAmount>25.00</TotalAmount>", "<Quantity>2</Quantity>"}},
        {"ItemReceipt", "IR3", {"<TotalAmount>10.00</TotalAmount>"}}},
       {},
       {"WARNING\t6\t", "ItemReceiptAdd for RefNo=IR2, Name=Acme, Date=7/16/2026, Amt=-25.00 OK "},
       {"ERROR", "not whole", "TRNS\tITEMRECEIPT"}},
      {"a bill whose lines share its sign is still refused: its lines would be stored with the sign turned",
       test::HeadedBlock(purchase, itemSpl, Row("BILL", "Accounts Payable|Acme|-25.00|B1"),
             {Row("BILL", "Expenses|-25.00|Part|-2|")}),
       1,
       {},
       {"<RefNumber>B1</RefNumber>"},
       {"Transaction of TRNS rec#=4 has SPL rows of the same sign as its TRNS row and is not whole (TRNS amount "
        "-25.00, SPL rows total -25.00), not imported",
        "TRNS\tBILL\t7/16/2026\tAccounts Payable\tAcme\t-25.00\tB1\r\nSPL\tBILL\t7/16/2026\tExpenses\t-25.00\tPart\t-2\t"
        "\r\nENDTRNS\r\n"},
       {" OK "}},
      {"a journal the host finds out of balance has its rows in the bad-transaction log",
       test::HeadedBlock("TRNSTYPE|DATE|ACCNT|DOCNUM", "TRNSTYPE|DATE|ACCNT|AMOUNT",
             Row("GENERAL JOURNAL", "Checking|J9"), {Row("GENERAL JOURNAL", "Expenses|-100.00")}),
       1,
       {},
       {"<JournalEntryRet>"},
       {"Error from QB", "3180", "not in balance",
        "!TRNS\tTRNSTYPE\tDATE\tACCNT\tDOCNUM\r\n!SPL\tTRNSTYPE\tDATE\tACCNT\tAMOUNT\r\n"
        "TRNS\tGENERAL JOURNAL\t7/16/2026\tChecking\tJ9\r\nSPL\tGENERAL JOURNAL\t7/16/2026\tExpenses\t-100.00\r\n"
        "ENDTRNS\r\n"},
       {" OK "}},
      {"a journal line with an amount and no account is refused by the host",
       test::HeadedBlock(journalNoAccnt, "TRNSTYPE|DATE|NAME|AMOUNT", Row("GENERAL JOURNAL", "|100.00|J10"),
             {Row("GENERAL JOURNAL", "|-100.00")}),
       1,
       {},
       {"<JournalEntryRet>"},
       {"Error from QB", "3180", "A journal line with an amount (100.00) must name the account it posts to.",
        "TRNS\tGENERAL JOURNAL\t7/16/2026\t\t100.00\tJ10\r\nSPL\tGENERAL JOURNAL\t7/16/2026\t\t-100.00\r\nENDTRNS\r\n"},
       {" OK "}},
      {"a bill under an SPL heading without AMOUNT is refused as not whole",
       test::HeadedBlock(purchase, "SPLID|TRNSTYPE|DATE|ACCNT|NAME", Row("BILL", "Accounts Payable|Acme|-50.00|B11"),
             {"1|" + Row("BILL", "Expenses|")}),
       1,
       {},
       {"<BillRet>"},
       {"ERROR\t4\tAcme\tB11\tSPL heading line (!SPL) has no AMOUNT column and no SPL row gives an amount, the TRNS "
        "amount (-50.00) cannot be booked, the transaction is not imported, rec#=4",
        "TRNS\tBILL\t7/16/2026\tAccounts Payable\tAcme\t-50.00\tB11\r\nSPL\t1\tBILL\t7/16/2026\tExpenses\t\r\n"
        "ENDTRNS\r\n"},
       {" OK ", "Amt=0.00"}},
      {"a bill whose lines price by quantity and price without AMOUNT is booked",
       test::HeadedBlock(purchase, "TRNSTYPE|DATE|ACCNT|INVITEM|QNTY|PRICE", Row("BILL", "Accounts Payable|Acme|-50.00|B12"),
             {Row("BILL", "Expenses|Part|2|25")}),
       0,
       {{"Bill", "B12", {"<AmountDue>50.00</AmountDue>", "<Quantity>2</Quantity>"}}},
       {},
       {"BillAdd for RefNo=B12, Name=Acme, Date=7/16/2026, Amt=-50.00 OK "},
       {"ERROR", "TRNS\tBILL"}},
      {"a bill whose rows do not sum to its TRNS amount is booked at their sum, the OK line stating it",
       test::HeadedBlock(purchase, "TRNSTYPE|DATE|ACCNT|AMOUNT", Row("BILL", "Accounts Payable|Acme|-50.00|B13"),
             {Row("BILL", "Expenses|40.00")}),
       0,
       {{"Bill", "B13", {"<AmountDue>40.00</AmountDue>"}}},
       {},
       {"BillAdd for RefNo=B13, Name=Acme, Date=7/16/2026, Amt=-40.00 OK "},
       {"ERROR", "TRNS\tBILL"}},
  });
}

}  // namespace
}  // namespace bp::e2e
