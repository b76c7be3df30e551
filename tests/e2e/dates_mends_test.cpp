// Dates written day first, imported with "Reverse Dates" and "Correct Dates"
// in each combination through the real programs: every date of an invoice
// (transaction, due and line service date), a bill (transaction and due
// date), a check and a journal entry is read once in the file's order, whichever step
// repairs it, and the books, the result lines and the status say so.
#include "e2e/capture_fixture.h"

namespace bp::e2e {
namespace {

constexpr const char* kHeaders =
    "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM|DUEDATE\r\n"
    "!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|QNTY|PRICE|INVITEM|SERVICEDATE\r\n!ENDTRNS\r\n";

// One block of the kind, every date column holding `date`.
std::string Block(const std::string& kind, const std::string& ref, const std::string& date) {
  if (kind == "Invoice")
    return "TRNS|INVOICE|" + date + "|Accounts Receivable|Customer|10.00|" + ref + "|" + date + "\r\nSPL|INVOICE|" +
           date + "|Income Account|-10.00|-2|5|Item|" + date + "\r\nENDTRNS\r\n";
  const std::string type = kind == "Bill" ? "BILL" : kind == "Check" ? "CHECK" : "GENERAL JOURNAL";
  const std::string account = kind == "Bill" ? "Accounts Payable" : "Checking";
  return "TRNS|" + type + "|" + date + "|" + account + "|Vendor|-30.00|" + ref + "|" + (kind == "Bill" ? date : "") +
         "\r\nSPL|" + type + "|" + date + "|Expense Account|30.00||||\r\nENDTRNS\r\n";
}

// The value of the first <field> element of a record ("" when it has none).
std::string FieldOf(const std::string& rec, const std::string& field) {
  const std::string open = "<" + field + ">";
  const size_t at = rec.find(open);
  if (at == std::string::npos) return "";
  return rec.substr(at + open.size(), rec.find("</" + field + ">", at) - at - open.size());
}

class DatesMends : public CaptureRun {
 protected:
  // The regional short date read day first (the country stays the US).
  void DayFirstRegion() {
    WriteAll(home_.ConfigHome() / "Morvil/registry-user.txt",
             "[Control Panel\\International]\n\"sCountry\"=\"United States\"\n\"sShortDate\"=\"dd/MM/yyyy\"\n");
  }
};

// Day 3 of April and day 26 of March, written day first. A repaired date is
// read once: "Reverse Dates" (or a regional order that is day first) puts
// the day first before it is read, and a day above 12 is a day whatever the
// order. Where no step repairs a date (a purchase transaction date with
// "Correct Dates" off) the host gets the text as the file has it.
TEST_F(DatesMends, ReverseDatesSwapsEachDateOnce) {
  fs::path co = SampleCompany({{"chkLogTransactions", "1"}});
  // One import per setting: the two boxes, and the regional order.
  struct Setting {
    const char* name;  // also the prefix of the blocks' references
    bool reverse, correct, dayFirst;
  };
  const Setting settings[] = {{"RC", true, true, false},
                              {"RN", true, false, false},
                              {"NC", false, true, false},
                              {"NN", false, false, false},
                              {"DC", false, true, true}};
  struct Case {
    const char* setting;
    const char* kind;
    const char* date;     // as written in every date column of the block
    const char* booked;   // TxnDate stored
    const char* due;      // DueDate stored (invoice, bill); nullptr: none
    const char* service;  // the invoice line's ServiceDate; nullptr: none
  };
  const Case cases[] = {
      // Both boxes checked: the capture repairs, the builders must not swap back.
      {"RC", "Invoice", "3/4/2012", "2012-04-03", "2012-04-03", "2012-04-03"},
      {"RC", "Invoice", "26/3/2012", "2012-03-26", "2012-03-26", "2012-03-26"},
      {"RC", "Bill", "3/4/2012", "2012-04-03", "2012-04-03", nullptr},
      {"RC", "Bill", "26/3/2012", "2012-03-26", "2012-03-26", nullptr},
      {"RC", "Check", "3/4/2012", "2012-04-03", nullptr, nullptr},
      {"RC", "Check", "26/3/2012", "2012-03-26", nullptr, nullptr},
      {"RC", "JournalEntry", "3/4/2012", "2012-04-03", nullptr, nullptr},
      // Reverse Dates alone: only the builders repair.
      {"RN", "Invoice", "3/4/2012", "2012-04-03", "2012-04-03", "2012-04-03"},
      {"RN", "Invoice", "26/3/2012", "2012-03-26", "2012-03-26", "2012-03-26"},
      {"RN", "Bill", "3/4/2012", "2012-03-04", "2012-04-03", nullptr},
      {"RN", "Check", "3/4/2012", "2012-03-04", nullptr, nullptr},
      {"RN", "JournalEntry", "3/4/2012", "2012-04-03", nullptr, nullptr},
      // Correct Dates alone (the design setting): month first.
      {"NC", "Invoice", "3/4/2012", "2012-03-04", "2012-03-04", "2012-03-04"},
      {"NC", "Invoice", "26/3/2012", "2012-03-26", "2012-03-26", "2012-03-26"},
      {"NC", "Bill", "3/4/2012", "2012-03-04", "2012-03-04", nullptr},
      {"NC", "Bill", "26/3/2012", "2012-03-26", "2012-03-26", nullptr},
      {"NC", "Check", "3/4/2012", "2012-03-04", nullptr, nullptr},
      {"NC", "Check", "26/3/2012", "2012-03-26", nullptr, nullptr},
      {"NC", "JournalEntry", "3/4/2012", "2012-03-04", nullptr, nullptr},
      // Neither box.
      {"NN", "Invoice", "3/4/2012", "2012-03-04", "2012-03-04", "2012-03-04"},
      {"NN", "Invoice", "26/3/2012", "2012-03-26", "2012-03-26", "2012-03-26"},
      {"NN", "Bill", "3/4/2012", "2012-03-04", "2012-03-04", nullptr},
      {"NN", "Check", "3/4/2012", "2012-03-04", nullptr, nullptr},
      // Correct Dates with a day-first regional order: read day first once.
      {"DC", "Invoice", "3/4/2012", "2012-04-03", "2012-04-03", "2012-04-03"},
      {"DC", "Invoice", "26/3/2012", "2012-03-26", "2012-03-26", "2012-03-26"},
      {"DC", "Bill", "3/4/2012", "2012-04-03", "2012-04-03", nullptr},
      {"DC", "Check", "3/4/2012", "2012-04-03", nullptr, nullptr},
      {"DC", "JournalEntry", "3/4/2012", "2012-04-03", nullptr, nullptr},
  };
  for (const Setting& s : settings) {
    SCOPED_TRACE(std::string("setting ") + s.name);
    if (s.dayFirst) DayFirstRegion();
    Settings({{"chkLogTransactions", "1"}, {"chkReverseDates", s.reverse ? "1" : "0"},
              {"chkCorrectDates", s.correct ? "1" : "0"}});
    std::string text = kHeaders;
    int n = 0;
    for (const Case& c : cases)
      if (c.setting == std::string(s.name)) text += Block(c.kind, s.name + std::to_string(++n), c.date);
    const RunResult r = ImportText(Tabs(text), "dates.iif");
    const std::string log = ErrLogs(), dump = Dump(co);
    n = 0;
    for (const Case& c : cases) {
      if (c.setting != std::string(s.name)) continue;
      const std::string ref = s.name + std::to_string(++n);
      SCOPED_TRACE(std::string(c.kind) + " " + ref + " " + c.date);
      const std::string rec = RecordOf(dump, c.kind, ref);
      ASSERT_FALSE(rec.empty()) << log;
      EXPECT_EQ(FieldOf(rec, "TxnDate"), c.booked) << rec;
      EXPECT_EQ(FieldOf(rec, "DueDate"), c.due ? c.due : "") << rec;
      EXPECT_EQ(FieldOf(rec, "ServiceDate"), c.service ? c.service : "") << rec;
      // The result line quotes the date as the file wrote it.
      EXPECT_TRUE(Has(log, std::string(c.kind) + "Add for RefNo=" + ref + ", Name=" +
                               (c.kind == std::string("Invoice") ? "Customer" : "Vendor") + ", Date=" + c.date +
                               ", Amt=")) << log;
    }
    EXPECT_EQ(CountOf(log, "ERROR"), 0) << log;
    EXPECT_FALSE(Has(log, "TRNS\t")) << log;  // nothing in the bad-transaction log
    EXPECT_EQ(CountOf(log, "WARN"), 0) << log;
    EXPECT_EQ(r.status, 0) << r.err;
  }
}

}  // namespace
}  // namespace bp::e2e
