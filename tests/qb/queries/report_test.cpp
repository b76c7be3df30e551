// The general detail report query: the request each argument writes, the
// answers it takes and refuses (the program goes on), and the titles and
// rows placed by column id, from the stand-in's open payables report and
// from answers written by hand.

#include <fstream>

#include "fixture.h"
#include "support/xmllint.h"
#include "qb/queries/report.h"
#include "qb/session/state.h"
#include "support/testenv.h"

namespace bp::test {
namespace {

// Wraps a response body in a full QBXML document, ready to be pushed onto host2_->canned as an
// answer written by hand.
std::string Answer(const std::string& body) {
  return "<?xml version=\"1.0\" ?>\n<QBXML><QBXMLMsgsRs>" + body + "</QBXMLMsgsRs></QBXML>\n";
}

class ReportQueryTest : public QueriesTest {
 protected:
  // The report query state is reset both before and after each test so that the gRs values of one
  // test never reach another.
  void SetUp() override {
    QueriesTest::SetUp();
    ResetReportQueryState();
  }
  void TearDown() override {
    ResetReportQueryState();
    QueriesTest::TearDown();
  }
  // The call with the tables of this test.
  bool Run(GenDetailRepArgs a) {
    // The arguments are taken by value and pointed at the fixture's tables, so every call writes
    // into rows_ and titles_.
    a.rows = &rows_;
    a.titles = &titles_;
    return GenDetailRepQSub(a);
  }
  // The boxes of a severity ("Brindlepost ERROR"), joined.
  std::string Boxes(const std::string& severity) const {
    // The severity is matched as a substring of each box title, so Boxes("") joins every box, as
    // the failure output below uses it.
    std::string all;
    for (const auto& m : dialogs_->Messages())
      if (Has(m.title, severity)) all += m.text + "\n";
    return all;
  }
  void CheckSchema(const std::string& text) {
    // The answer is written to a file in gDataFolder and checked with xmllint against
    // qbxmlops130.xsd. A missing schema folder fails in CI and skips elsewhere, and rc -1, meaning
    // no xmllint, skips only outside CI.
    const std::filesystem::path schema = SharedDir() / "qbxml" / "qbxmlops130.xsd";
    if (SharedDir().empty()) {
      if (InCI()) FAIL() << "shared/qbxml is missing";
      GTEST_SKIP() << "shared/qbxml is absent: schema check skipped";
    }
    const std::string file = gDataFolder + "report-answer.xml";
    std::ofstream(file) << text;
    const int rc = Xmllint(schema.string(), file);
    if (rc == -1 && !InCI()) GTEST_SKIP() << "xmllint is not installed";
    EXPECT_EQ(rc, 0) << text.substr(0, 4000);
  }

  ReportRows rows_;
  std::vector<std::string> titles_;
};

constexpr long kUnpaidBillsDetail = 31;  // the SDK's number of the unpaid bills detail report

TEST_F(ReportQueryTest, EachArgumentWritesItsPartOfTheRequest) {
  const std::vector<std::string> columns = {"TxnID", "38"};  // a name, and the SDK's number of OpenBalance
  struct Case {
    const char* what;
    GenDetailRepArgs args;
    std::vector<std::string> sent, absent;
  };
  // This type filter is expected in every request whatever the arguments.
  const std::string fixed = "<ReportTxnTypeFilter><TxnTypeFilter>All</TxnTypeFilter></ReportTxnTypeFilter>";
  // In the args, the fourth to tenth fields are entity names, from date, to date, ListIDs, report
  // type, detail level and display. Report type 0 is sent as 1099Detail and 31 as
  // UnpaidBillsDetail; detail level 0, 1 and 2 are sent as All, AllExceptSummary and SummaryOnly;
  // dates in both 3/1/2024 and 2024-03-01 form are sent as 2024-03-01; column "38" is sent as
  // OpenBalance.
  const Case cases[] = {
      {"names, period and columns",
       {nullptr, &columns, nullptr, {"Vend A", "Vend B"}, "3/1/2024", "3/31/2024", {}, kUnpaidBillsDetail, 2, true},
       {"<GeneralDetailReportType>UnpaidBillsDetail</GeneralDetailReportType><DisplayReport>true</DisplayReport>",
        "<ReportPeriod><FromReportDate>2024-03-01</FromReportDate><ToReportDate>2024-03-31</ToReportDate>"
        "</ReportPeriod>",
        "<ReportEntityFilter><FullName>Vend A</FullName><FullName>Vend B</FullName></ReportEntityFilter>", fixed,
        "<ReportDetailLevelFilter>SummaryOnly</ReportDetailLevelFilter>",
        "<ReportOpenBalanceAsOf>Today</ReportOpenBalanceAsOf>",
        "<IncludeColumn>TxnID</IncludeColumn><IncludeColumn>OpenBalance</IncludeColumn>"},
       {}},
      {"ListIDs, from date only, no columns",
       {nullptr, nullptr, nullptr, {}, "2024-03-01", "", {"80000001-1"}, 0, 0, false},
       {"<GeneralDetailReportType>1099Detail</GeneralDetailReportType><DisplayReport>false</DisplayReport>",
        "<ReportPeriod><FromReportDate>2024-03-01</FromReportDate></ReportPeriod>",
        "<ReportEntityFilter><ListID>80000001-1</ListID></ReportEntityFilter>", fixed,
        "<ReportDetailLevelFilter>All</ReportDetailLevelFilter>"},
       {"ToReportDate", "IncludeColumn", "FullName"}},
      {"no dates, blank names skipped",
       {nullptr, nullptr, nullptr, {""}, "", "", {}, kUnpaidBillsDetail, 1, false},
       {"<ReportDetailLevelFilter>AllExceptSummary</ReportDetailLevelFilter>", fixed},
       {"FromReportDate", "ToReportDate", "<FullName>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(Run(c.args));
    const std::string sent = LastSent();
    for (const std::string& part : c.sent) EXPECT_TRUE(Has(sent, part)) << part << "\n" << sent;
    for (const std::string& part : c.absent) EXPECT_FALSE(Has(sent, part)) << part << "\n" << sent;
  }
}

TEST_F(ReportQueryTest, AnswersOtherThanTheReportAreErrorsAndTheProgramGoesOn) {
  struct Case {
    const char* what;
    long status;     // armed status of the stand-in (0: none)
    std::string canned;  // an answer written by hand instead (empty: none)
    const char* severity;
    const char* shown;
  };
  // Status 1 and 3120 each give an ERROR box naming the code, an answer of another type gives an
  // ERROR box of its own, and a ColDesc with colID 7 when NumColumns is 1 gives a CRITICAL box.
  const Case cases[] = {
      {"nothing found", 1, "", "ERROR", " Gen Detail Rep Q Sub failed 1 "},
      {"refused", 3120, "", "ERROR", " Gen Detail Rep Q Sub failed 3120 "},
      {"another kind of answer", 0,
       Answer("<InvoiceQueryRs statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\"/>"), "ERROR",
       " Gen Detail Rep Q Sub wrong resp "},
      {"a column id beyond the columns", 0,
       Answer("<GeneralDetailReportQueryRs statusCode=\"0\" statusSeverity=\"Info\"><ReportRet><ReportTitle>T"
              "</ReportTitle><ReportSubtitle>S</ReportSubtitle><NumRows>0</NumRows><NumColumns>1</NumColumns>"
              "<NumColTitleRows>1</NumColTitleRows><ColDesc colID=\"7\" dataType=\"STRTYPE\"><ColTitle titleRow=\"1\" "
              "value=\"X\"/><ColType>Memo</ColType></ColDesc></ReportRet></GeneralDetailReportQueryRs>"),
       "CRITICAL", "Gen Seb Query Sub Err=9 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs_->ClearRecord();
    if (c.status) ArmStatus("GeneralDetailReportQuery", c.status);
    if (!c.canned.empty()) host2_->canned.push_back(c.canned);
    GenDetailRepArgs a;
    a.reportType = kUnpaidBillsDetail;
    bool result = true;
    // None of these answers throws out of the call; each one only makes it return false.
    ASSERT_NO_THROW(result = Run(a));
    EXPECT_FALSE(result);
    EXPECT_TRUE(Has(Boxes(c.severity), c.shown)) << Boxes("");
  }
  // The answer expected again: the report is read.
  dialogs_->ClearRecord();
  GenDetailRepArgs a;
  a.reportType = kUnpaidBillsDetail;
  EXPECT_TRUE(Run(a));
  // After a normal answer, the globals hold the status and report type of the last answer read,
  // and no box is shown.
  EXPECT_EQ(gRsReportType, 1148);
  EXPECT_EQ(gRsStatusCode, 0);
  EXPECT_TRUE(dialogs_->Messages().empty());
}

TEST_F(ReportQueryTest, OpenPayablesOfTheCompanyPlacedByColumnId) {
  // ids[0] is B2 for Vend B at 15.00 on 3/2, ids[1] is B1 for Vend A, ids[2] is B3 at 7.50 on 3/4,
  // ids[3] is PAID and ids[4] an invoice. Paying ids[3] in full keeps it out of the unpaid report,
  // and the invoice is not a payable.
  const std::vector<std::string> ids =
      TxnIDs(Fill(Purchase("Bill", "Vend B", "B2", "15.00", "2024-03-02") + Purchase("Bill", "Vend A", "B1") +
                  Purchase("Bill", "Vend A", "B3", "7.50", "2024-03-04") + Purchase("Bill", "Vend A", "PAID") +
                  Sale("Invoice", "Acme", "I1", "2024-03-01")));
  Fill(PayBill("Vend A", ids[3], "40.00", "CHK1"));
  GenDetailRepArgs a;
  a.reportType = kUnpaidBillsDetail;
  a.fromDate = "3/1/2024";
  a.toDate = "3/31/2024";
  ASSERT_TRUE(Run(a));
  CheckSchema(gRsReport->ToXMLString());
  // Columns 1 to 5; no column has id 0.
  EXPECT_EQ(titles_, (std::vector<std::string>{"", "Type", "Date", "Num", "Name", "Open Balance"}));
  // Vend A: text row, B1, B3, subtotal; Vend B: text row, B2, subtotal; the total (8 entries, positions 0 to 8).
  ASSERT_EQ(rows_.size(), 6u);
  for (const auto& col : rows_) ASSERT_EQ(col.size(), 9u);
  struct Row {
    std::size_t at;
    const char *type, *ref, *name, *open;
  };
  for (const Row& r : {Row{1, "Bill", "B1", "Vend A", "40.00"}, Row{2, "Bill", "B3", "Vend A", "7.50"},
                       Row{5, "Bill", "B2", "Vend B", "15.00"}}) {
    SCOPED_TRACE(r.ref);
    EXPECT_EQ(rows_[1][r.at], r.type);
    EXPECT_EQ(rows_[3][r.at], r.ref);
    EXPECT_EQ(rows_[4][r.at], r.name);
    EXPECT_EQ(rows_[5][r.at], r.open);
  }
  EXPECT_EQ(rows_[2][1], "2024-03-01");
  // Positions 0, 3, 4, 6 and 7 are the text, subtotal and total rows, which store nothing, and
  // position 8 is never filled.
  for (std::size_t empty : {0u, 3u, 4u, 6u, 7u, 8u})
    for (std::size_t c = 0; c < rows_.size(); ++c) EXPECT_EQ(rows_[c][empty], "") << empty << "," << c;

  // One vendor, chosen columns: the open balance in the column the report gives it.
  const std::vector<std::string> columns = {"TxnID", "RefNumber", "OpenBalance"};
  a.entityNames = {"Vend B"};
  a.columns = &columns;
  a.detailLevel = 1;  // no subtotals
  ASSERT_TRUE(Run(a));
  // With chosen columns, the report numbers them 1 to 3 in the order asked, so OpenBalance lands
  // in column 3.
  EXPECT_EQ(titles_, (std::vector<std::string>{"", "Txn ID", "Num", "Open Balance"}));
  ASSERT_EQ(rows_[0].size(), 3u);  // text row, B2
  EXPECT_EQ(rows_[1][1], ids[0]);
  EXPECT_EQ(rows_[2][1], "B2");
  EXPECT_EQ(rows_[3][1], "15.00");
}

TEST_F(ReportQueryTest, TitlesAndRowsOfAnAnswerWrittenByHand) {
  // Column 1 is a label column without a title; two title rows, the last
  // one with a value winning; the report opens with a text row and ends
  // with a subtotal and a total; a blank value stores nothing.
  host2_->canned.push_back(Answer(
      "<GeneralDetailReportQueryRs statusCode=\"0\" statusSeverity=\"Info\"><ReportRet><ReportTitle>Unpaid Bills Detail"
      "</ReportTitle><ReportSubtitle>All Transactions</ReportSubtitle><NumRows>5</NumRows><NumColumns>3</NumColumns>"
      "<NumColTitleRows>2</NumColTitleRows>"
      "<ColDesc colID=\"1\" dataType=\"STRTYPE\"><ColTitle titleRow=\"1\"/><ColType>Blank</ColType></ColDesc>"
      "<ColDesc colID=\"3\" dataType=\"AMTTYPE\"><ColTitle titleRow=\"1\" value=\"Open\"/><ColTitle titleRow=\"2\" "
      "value=\"Balance\"/><ColType>OpenBalance</ColType></ColDesc>"
      "<ColDesc colID=\"2\" dataType=\"STRTYPE\"><ColTitle titleRow=\"1\" value=\"Num\"/><ColTitle titleRow=\"2\"/>"
      "<ColType>RefNumber</ColType></ColDesc><ReportData>"
      "<TextRow rowNumber=\"1\" value=\"Vend A\"/>"
      "<DataRow rowNumber=\"2\"><ColData colID=\"1\"/><ColData colID=\"2\" value=\"B1\"/><ColData colID=\"3\" "
      "value=\"40.00\"/></DataRow>"
      "<DataRow rowNumber=\"3\"><ColData colID=\"3\" value=\"7.50\"/><ColData colID=\"2\" value=\"B3\"/></DataRow>"
      "<SubtotalRow rowNumber=\"4\"><ColData colID=\"1\" value=\"Total Vend A\"/><ColData colID=\"3\" "
      "value=\"47.50\"/></SubtotalRow>"
      "<TotalRow rowNumber=\"5\"><ColData colID=\"1\" value=\"TOTAL\"/><ColData colID=\"3\" value=\"47.50\"/>"
      "</TotalRow></ReportData></ReportRet></GeneralDetailReportQueryRs>"));
  // Stale contents of a different size are replaced outright, not merged, as the expected sizes
  // below show.
  titles_ = {"stale", "stale", "stale", "stale", "stale"};
  rows_ = {{"stale"}};
  ASSERT_TRUE(Run({}));
  // Titles follow colID, not ColDesc order. Column 1 has no title values, so it stays empty;
  // column 3 takes "Balance" from its last title row with a value; column 2 keeps "Num" because
  // its second title row has none.
  EXPECT_EQ(titles_, (std::vector<std::string>{"", "", "Num", "Balance"}));
  // With NumRows 5 each column gets 6 positions. Only the data rows store values, at positions 1
  // and 2; column 1's empty value and both subtotal and total values leave "".
  const ReportRows want = {{"", "", "", "", "", ""},
                           {"", "", "", "", "", ""},
                           {"", "B1", "B3", "", "", ""},
                           {"", "40.00", "7.50", "", "", ""}};
  EXPECT_EQ(rows_, want);

  // A report without rows: the titles, and one empty position.
  host2_->canned.push_back(Answer(
      "<GeneralDetailReportQueryRs statusCode=\"0\" statusSeverity=\"Info\"><ReportRet><ReportTitle>T</ReportTitle>"
      "<ReportSubtitle>S</ReportSubtitle><NumRows>0</NumRows><NumColumns>1</NumColumns><NumColTitleRows>1"
      "</NumColTitleRows><ColDesc colID=\"1\" dataType=\"STRTYPE\"><ColTitle titleRow=\"1\" value=\"Type\"/>"
      "<ColType>TxnType</ColType></ColDesc></ReportRet></GeneralDetailReportQueryRs>"));
  ASSERT_TRUE(Run({}));
  EXPECT_EQ(titles_, (std::vector<std::string>{"", "Type"}));
  // NumRows 0 still gives one position, and NumColumns 1 gives columns 0 and 1.
  EXPECT_EQ(rows_, (ReportRows{{""}, {""}}));
}

}  // namespace
}  // namespace bp::test
