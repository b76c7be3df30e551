// The duplicate-number check of bill payments through the real programs: a
// bill payment block imported, then the same block (or a neighbour) again,
// under the checks group's options. A bill payment check is stored under its
// first row's DOCNUM (the bill's number), not the TRNS row's (the check
// number): the check must look for the number the payment is stored under.
#include "e2e/billpay_fixture.h"

namespace bp::e2e {
namespace {

constexpr const char* kHeader =
    "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM\n!SPL|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM\n!ENDTRNS\n";

// Check number on the TRNS row, bill number on the SPL row: the usual layout.
constexpr const char* kCheckPay =
    "TRNS|BILLPMT|8/2/2026|Checking|Acme|-40.00|7001\n"
    "SPL|BILLPMT|8/2/2026|Accounts Payable|Acme|40.00|B-1\nENDTRNS\n";
constexpr const char* kSameNumbers =
    "TRNS|BILLPMT|8/2/2026|Checking|Acme|-40.00|B-1\n"
    "SPL|BILLPMT|8/2/2026|Accounts Payable|Acme|40.00|B-1\nENDTRNS\n";
// One check paying two bills: it is stored under the first row's number.
constexpr const char* kTwoBills =
    "TRNS|BILLPMT|8/2/2026|Checking|Acme|-55.00|7002\n"
    "SPL|BILLPMT|8/2/2026|Accounts Payable|Acme|30.00|B-1\n"
    "SPL|BILLPMT|8/2/2026|Accounts Payable|Acme|25.00|B-3\nENDTRNS\n";
// Paid by card: stored as a card payment under the TRNS row's number.
constexpr const char* kCardPay =
    "TRNS|BILLPMT|8/2/2026|Accounts Payable|Acme|-40.00|9001\n"
    "SPL|BILLPMT|8/2/2026|Visa|Acme|40.00|B-1\nENDTRNS\n";
// A plain check keeps its TRNS row's number, whatever its SPL row says.
constexpr const char* kPlainCheck =
    "TRNS|CHECK|8/2/2026|Checking|Acme|-30.00|501\n"
    "SPL|CHECK|8/2/2026|Expenses||30.00|B-1\nENDTRNS\n";

// Records of a kind stored under a number, each for the amount given.
struct StoredUnder {
  const char* kind;
  const char* ref;
  int count;
  const char* amount;
};
// A bill and what is left open of it.
struct Open {
  const char* ref;
  const char* amount;
};

struct Row {
  const char* label;
  const char* option;  // the checks group's choice: None, Warn or Err
  bool sameName;       // "Only for same Bank"
  const char* first;
  const char* second;  // nullptr: the first again
  // After the second import:
  std::vector<StoredUnder> stored;  // every record of these kinds
  std::vector<Open> bills;
  const char* report;  // the duplicate line's start ("" for none)
  bool refused;        // the block is kept out and written to the bad-transaction log
  int status;
};

const Row kRows[] = {
    {"numbers differ, option off", "None", false, kCheckPay, nullptr,
     {{"BillPaymentCheck", "B-1", 2, "40.00"}}, {{"B-1", "20.00"}}, "", false, 0},
    {"numbers differ, warning", "Warn", false, kCheckPay, nullptr,
     {{"BillPaymentCheck", "B-1", 2, "40.00"}}, {{"B-1", "20.00"}},
     "WARNING\tB-1\t\tDuplicate BILLPMT Number B-1, Name=ACME, rec#=5", false, 0},
    {"numbers differ, error", "Err", false, kCheckPay, nullptr,
     {{"BillPaymentCheck", "B-1", 1, "40.00"}}, {{"B-1", "60.00"}},
     "ERROR\tB-1\t\tDuplicate BILLPMT Number B-1, Name=ACME, rec#=5", true, 1},
    {"numbers differ, error, only for the same payee", "Err", true, kCheckPay, nullptr,
     {{"BillPaymentCheck", "B-1", 1, "40.00"}}, {{"B-1", "60.00"}},
     "ERROR\tB-1\t\tDuplicate BILLPMT Number(s) B-1, Name=ACME, rec#=5", true, 1},
    {"numbers agree, error", "Err", false, kSameNumbers, nullptr,
     {{"BillPaymentCheck", "B-1", 1, "40.00"}}, {{"B-1", "60.00"}},
     "ERROR\tB-1\t\tDuplicate BILLPMT Number B-1, Name=ACME, rec#=5", true, 1},
    {"two bills, stored under the first one's number", "Err", false, kTwoBills, nullptr,
     {{"BillPaymentCheck", "B-1", 1, "55.00"}}, {{"B-1", "70.00"}, {"B-3", "50.00"}},
     "ERROR\tB-1\t\tDuplicate BILLPMT Number B-1, Name=ACME, rec#=6", true, 1},
    {"a card payment of a bill already paid by check", "Err", false, kCheckPay, kCardPay,
     {{"BillPaymentCheck", "B-1", 1, "40.00"}, {"BillPaymentCreditCard", "9001", 1, "40.00"}},
     {{"B-1", "20.00"}}, "", false, 0},
    {"a plain check keeps its own number", "Err", false, kPlainCheck, nullptr,
     {{"Check", "501", 1, "30.00"}}, {{"B-1", "100.00"}},
     "ERROR\t501\t\tDuplicate CHECK Number 501, Name=ACME, rec#=5", true, 1},
};

class BillPmtDupCheck : public BillPayRun {
 protected:
  // The bill company with a card account, and the checks group set as the row says.
  fs::path RowCompany(const Row& row, int n) {
    fs::path co = BillCompany("Dup Pay " + std::to_string(n));
    HostDo(co, "<AccountAddRq><AccountAdd><Name>Visa</Name><AccountType>CreditCard</AccountType></AccountAdd>"
               "</AccountAddRq>",
           "visa.xml");
    std::map<std::string, std::string> options = {{"chkDupChecksSameName", row.sameName ? "1" : "0"}};
    for (const char* choice : {"None", "Err", "Warn", "Info"})
      options[std::string("optDupChecks") + choice] = std::string(row.option) == choice ? "True" : "False";
    Settings(options);
    return co;
  }

  // The file's text: "|" a TAB, each line ended by CR LF.
  static std::string Tabs(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '|' ? std::string("\t") : c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
  }

  RunResult ImportBlocks(const std::string& blocks, const std::string& as) {
    ClearLogs();
    WriteAll(In() / as, Tabs(std::string(kHeader) + blocks));
    return Brindlepost({"/FILE=" + (In() / as).string(), "/CLOSE"});
  }

  // The records of a kind stored under `ref`.
  static std::vector<std::string> Records(const std::string& dump, const std::string& kind, const std::string& ref) {
    std::vector<std::string> found;
    const std::string open = "<" + kind + "Ret>", close = "</" + kind + "Ret>";
    for (size_t at = dump.find(open); at != std::string::npos; at = dump.find(open, at + 1)) {
      const std::string rec = dump.substr(at, dump.find(close, at) + close.size() - at);
      if (Has(rec, "<RefNumber>" + ref + "</RefNumber>")) found.push_back(rec);
    }
    return found;
  }
};

TEST_F(BillPmtDupCheck, ReImportedBlockIsFoundByTheNumberItIsStoredUnder) {
  int n = 0;
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.label);
    const fs::path co = RowCompany(row, ++n);
    const RunResult first = ImportBlocks(row.first, "first.iif");
    ASSERT_EQ(first.status, 0) << ErrLogs() << first.err;
    const std::string again = row.second ? row.second : row.first;
    const RunResult second = ImportBlocks(again, "second.iif");
    const std::string dump = Dump(co);
    const std::string log = ErrLogs();

    std::map<std::string, int> perKind;
    for (const StoredUnder& s : row.stored) {
      const std::vector<std::string> recs = Records(dump, s.kind, s.ref);
      EXPECT_EQ(static_cast<int>(recs.size()), s.count) << s.kind << " " << s.ref << "\n" << dump;
      for (const std::string& rec : recs)
        EXPECT_TRUE(Has(rec, std::string("<Amount>") + s.amount + "</Amount>")) << rec;
      perKind[s.kind] += s.count;
    }
    for (const auto& [kind, count] : perKind)  // nothing stored under another number
      EXPECT_EQ(CountOf(dump, "<" + kind + "Ret>"), count) << kind << "\n" << dump;
    for (const Open& b : row.bills)
      EXPECT_TRUE(Has(RecordOf(dump, "Bill", b.ref), std::string("<OpenAmount>") + b.amount + "</OpenAmount>"))
          << b.ref << "\n" << RecordOf(dump, "Bill", b.ref);

    // One duplicate line (its "Bypassed " copy aside), one ERROR line when refused.
    const std::string report = row.report;
    EXPECT_EQ(CountOf(log, "Duplicate "), report.empty() ? 0 : row.refused ? 2 : 1) << log << second.err;
    if (!report.empty()) {
      EXPECT_EQ(CountOf("\n" + log, "\n" + report), 1) << log;
    }
    EXPECT_EQ(CountOf(log, "Bypassed "), row.refused ? 1 : 0) << log;
    EXPECT_EQ(CountOf(log, "ERROR\t"), row.refused ? 1 : 0) << log;
    // A refused block's own lines go to the bad-transaction log.
    const std::size_t spl = again.find("SPL|");
    EXPECT_EQ(Has(log, Tabs(again.substr(spl, again.find('\n', spl) - spl))), row.refused) << log;
    EXPECT_EQ(second.status, row.status) << log << second.err;
  }
}

}  // namespace
}  // namespace bp::e2e
