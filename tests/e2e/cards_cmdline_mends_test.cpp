// Runs of the real programs on what reaches the logs and on the command
// line: a card number followed by an amount, or grouped by a no-break
// space, "|" or "+", is masked in the error log, the debug log and the
// bad-transaction rows, while the amounts and dates beside it stay as they
// are; an unknown word among the words after a file name, or before a
// trailing "/", ends the run as an unknown word.
#include <functional>

#include "e2e/capture_fixture.h"

namespace bp::e2e {
namespace {

class CardsCmdLineMends;

struct Row {
  const char* what;
  std::map<std::string, std::string> main = {};
  // Writes the input; returns the run's arguments.
  std::function<std::vector<std::string>(CardsCmdLineMends&)> arrange = {};
  int status = 0;
  std::vector<std::string> said = {};    // in the error log or on standard error ("@": the input folder)
  std::vector<std::string> logged = {};  // in the debug log
  std::vector<std::string> unsaid = {};  // in neither log and not on standard error
  std::vector<Stored> stored = {};       // in the dump of the company
};

class CardsCmdLineMends : public CaptureRun {
 public:
  using E2E::In;
  using E2E::Settle;
  using E2E::At;
  using E2E::FileRun;
  using E2E::WriteSettled;
};

// An invoice block; fields are joined with TABs here, as the values may
// hold "|".
std::string InvoiceFile(const std::string& name, const std::string& memo, const std::string& ref) {
  return "!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\tMEMO\r\n"
         "!SPL\tTRNSTYPE\tDATE\tACCNT\tAMOUNT\tQNTY\tPRICE\tINVITEM\r\n!ENDTRNS\r\n"
         "TRNS\tINVOICE\t7/16/2026\tAccounts Receivable\t" + name + "\t10.00\t" + ref + "\t" + memo +
         "\r\nSPL\tINVOICE\t7/16/2026\tIncome Account\t-10.00\t-2\t5\tItem\r\nENDTRNS\r\n";
}

// Customers the company lacks are not added: the block fails, its customer
// is named in the error log, and its rows go to the bad-transaction log.
const std::map<std::string, std::string> kNoCustomerAdds = {{"optAddCustomersDont", "True"},
                                                            {"OptAddCustomersIfError", "False"}};

// An invoice whose customer name and memo hold a card number: the block's
// row in the bad-transaction log, the customer question in the error log and
// the debug log show them masked; `clear` are parts of the card as written.
Row CardRow(const char* what, const std::string& ref, const std::string& name, const std::string& maskedName,
            const std::string& memo, const std::string& maskedMemo, std::vector<std::string> clear) {
  Row row{.what = what,
          .main = kNoCustomerAdds,
          .arrange = [=](CardsCmdLineMends& t) { return t.FileRun(ref + ".iif", InvoiceFile(name, memo, ref)); },
          .status = 1,
          .said = {"Customer (" + maskedName + ") in  transaction (" + ref + ")",
                   "TRNS\tINVOICE\t7/16/2026\tAccounts Receivable\t" + maskedName + "\t10.00\t" + ref + "\t" +
                       maskedMemo + "\r\n"},
          .logged = {maskedName, maskedMemo},
          .unsaid = std::move(clear),
          .stored = {{"", "<RefNumber>" + ref + "</RefNumber>", false}}};
  if (!memo.empty()) row.unsaid.push_back(memo);
  if (name != "Nobody Known") row.unsaid.push_back(name);
  return row;
}

constexpr const char* kNbsp = "\xC2\xA0";  // U+00A0, the no-break space

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      // A card number followed by an amount: the amount's cents stay.
      CardRow("a card and its cents in a customer name", "C1", "4111 1111 1111 1111.00", "**** **** **** ****.00",
              "", "", {"1111 1111", "1111.00"}),
      CardRow("a card in dashed groups and its cents in a memo", "C2", "Nobody Known", "Nobody Known",
              "paid 4012-8888-8888-1881.99", "paid ****-****-****-****.99", {"4012-8888", "8888-1881", "1881.99"}),
      CardRow("a card written together and its cents in a memo", "C3", "Nobody Known", "Nobody Known",
              "5555555555554444.00 paid", "****************.00 paid", {"5555555555", "554444"}),
      // Groups parted by a no-break space, "|" or "+".
      CardRow("a card grouped by no-break spaces in a customer name", "C4",
              std::string("4111") + kNbsp + "1111" + kNbsp + "1111" + kNbsp + "1111",
              std::string("****") + kNbsp + "****" + kNbsp + "****" + kNbsp + "****", "", "",
              {std::string("1111") + kNbsp + "1111"}),
      CardRow("a card grouped by bars in a memo", "C5", "Nobody Known", "Nobody Known", "card 4111|1111|1111|1111",
              "card ****|****|****|****", {"4111|1111", "1111|1111"}),
      CardRow("a card grouped by plus signs in a memo", "C6", "Nobody Known", "Nobody Known",
              "card 4111+1111+1111+1111", "card ****+****+****+****", {"4111+1111", "1111+1111"}),
      // The amounts and dates beside a card are neither masked with it nor
      // joined to it.
      CardRow("a date, a card with its cents and an amount in a memo", "C7", "Nobody Known", "Nobody Known",
              "on 15.12.2026 4111 1111 1111 1111.00 12.50", "on 15.12.2026 **** **** **** ****.00 12.50",
              {"1111 1111", "1111.00"}),

      // Another record and another run mode: a record whose type is a card
      // and its cents, imported by a monitoring pass.
      {.what = "a card and its cents as a record's type in a monitoring pass",
       .main = {{"optDispDeleteFile", "True"}},
       .arrange =
           [](CardsCmdLineMends& t) {
             WriteAll(t.In() / "pass.iif", ShipMethods({"Pass Barge"}) + "4111 1111 1111 1111.00\tpaid\r\n");
             t.Settle(t.In());
             return std::vector<std::string>{"/IMPORT_ALL/CLOSE"};
           },
       .said = {"Unknown Type **** **** **** ****.00, Rec#=3"},
       .logged = {"**** **** **** ****.00"},
       .unsaid = {"4111 1111 1111 1111.00", "1111 1111", "1111.00"},
       .stored = {{"Pass Barge", "<ShipMethodRet>"}}},

      // Command-line words after a file name or before a trailing "/".
      {.what = "an unknown word and CLOSE before a trailing slash",
       .arrange = [](CardsCmdLineMends&) { return std::vector<std::string>{"/XYZ/CLOSE/"}; },
       .status = 2,
       .said = {"Unknown line command XYZ"},
       .unsaid = {"File Not Found", "Opening file"}},
      {.what = "an unknown word and IMPORT_ALL before a trailing slash",
       .main = {{"optDispDeleteFile", "True"}},
       .arrange = [](CardsCmdLineMends&) { return std::vector<std::string>{"/XYZ/IMPORT_ALL/"}; },
       .status = 2,
       .said = {"Unknown line command XYZ"},
       .unsaid = {"File Not Found", "Opening file"}},
      {.what = "an existing file, an unknown word and CLOSE in one argument",
       .arrange =
           [](CardsCmdLineMends& t) {
             WriteAll(t.In() / "x1.iif", ShipMethods({"Word Barge"}));
             return std::vector<std::string>{"/FILE=" + (t.In() / "x1.iif").string() + "/XYZ/CLOSE"};
           },
       .status = 2,
       .said = {"Unknown line command XYZ"},
       .unsaid = {"File Not Found", "Opening file"},
       .stored = {{"Word Barge", "<ShipMethodRet>", false}}},
      {.what = "an existing file and an unknown word in one argument, CLOSE in another",
       .arrange =
           [](CardsCmdLineMends& t) {
             WriteAll(t.In() / "x2.iif", ShipMethods({"Split Barge"}));
             return std::vector<std::string>{"/FILE=" + (t.In() / "x2.iif").string() + "/Xyz", "/CLOSE"};
           },
       .status = 2,
       .said = {"Unknown line command Xyz"},
       .unsaid = {"File Not Found", "Opening file"},
       .stored = {{"Split Barge", "<ShipMethodRet>", false}}},
      {.what = "an existing file and CLOSE before a trailing slash in one argument",
       .arrange =
           [](CardsCmdLineMends& t) {
             WriteAll(t.In() / "x3.iif", ShipMethods({"Slash Barge"}));
             return std::vector<std::string>{"/FILE=" + (t.In() / "x3.iif").string() + "/CLOSE/"};
           },
       .said = {"Complete File =x3.iif"},
       .unsaid = {"File Not Found", "Unknown line command"},
       .stored = {{"Slash Barge", "<ShipMethodRet>"}}},
  };
  return rows;
}

TEST_F(CardsCmdLineMends, CardsStayMaskedAndUnknownWordsEndTheRun) {
  const fs::path co = SampleCompany();
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.what);
    Settings(row.main);
    ClearLogs();
    for (const auto& e : fs::directory_iterator(In())) fs::remove_all(e.path());
    const RunResult r = Brindlepost(row.arrange(*this));
    const std::string said = ErrLogs() + r.err, logged = DebugLogs();
    EXPECT_EQ(r.status, row.status) << said << lastOut_;
    for (const std::string& s : row.said) EXPECT_TRUE(Has(said, At(s))) << At(s) << "\n" << said;
    for (const std::string& s : row.logged) EXPECT_TRUE(Has(logged, s)) << s;
    for (const std::string& s : row.unsaid) EXPECT_FALSE(Has(said + logged, At(s))) << At(s) << "\n" << said;
    ExpectStored(Dump(co), row.stored, said);
  }
}

}  // namespace
}  // namespace bp::e2e
