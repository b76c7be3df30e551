// The general detail report query: the request with its filters, then the
// column titles and the data rows of the answer placed by column id.
#include "qb/queries/report.h"

#include "qb/queries/frame.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "vb/vb.h"

namespace bp {

qbfc::ObjectPtr gGenDetailRepQueryRq;
qbfc::ResponseSetPtr gRsReport;
int gRsReportType = 0;

// GenDetailRepQSub overwrites these on each call, but an error before the send leaves the previous
// call's values in place; this resets them all.
void ResetReportQueryState() {
  gGenDetailRepQueryRq = nullptr;
  gRsReport = nullptr;
  gRsReportType = 0;
}

namespace {

using txnq::CountOf;

// Only a first response of this type is read as a report; any other type is reported as a wrong
// response.
constexpr int kReportResponseType = 1148;  // the general detail report's answer
constexpr long kTxnTypeAll = 0;            // the transaction-type filter's "All"
constexpr long kOpenBalanceToday = 1;      // open balances as of today

// An IncludeColumn entry: the SDK's number of the column kind, or its name.
qbfc::Value ColumnValue(const std::string& entry) {
  // A numeric entry such as "12" is sent as the number 12; any other entry is sent as the column's
  // name.
  if (IsNumeric(entry)) return qbfc::Value(Val(entry));
  return qbfc::Value(entry);
}

// Blank entity names and ListIDs are skipped. The transaction-type filter is always "All", and
// IncludeColumnList is written only when a column list is given.
void WriteRequest(const qbfc::ObjectPtr& q, const GenDetailRepArgs& a) {
  q->Member("GeneralDetailReportType")->SetValue(qbfc::Value(static_cast<double>(a.reportType)));
  q->Member("DisplayReport")->SetValue(qbfc::Value(a.displayReport));
  q->Member("ReportDetailLevelFilter")->SetValue(qbfc::Value(static_cast<double>(a.detailLevel)));
  const qbfc::ObjectPtr entity = q->Member("ReportEntityFilter");
  for (const std::string& name : a.entityNames)
    if (!name.empty()) entity->Member("FullNameList")->Add(qbfc::Value(name));
  for (const std::string& id : a.entityListIDs)
    if (!id.empty()) entity->Member("ListIDList")->Add(qbfc::Value(id));
  q->Member("ReportOpenBalanceAsOf")->SetValue(qbfc::Value(static_cast<double>(kOpenBalanceToday)));
  const qbfc::ObjectPtr period = q->Member("ReportPeriod");
  QBSetVal(period->Member("FromReportDate"), a.fromDate);
  // A blank toDate leaves the report period open at its end.
  if (!a.toDate.empty()) period->Member("ToReportDate")->SetValue(txnq::DateArg(a.toDate));
  q->Member("ReportTxnTypeFilter")->Member("TxnTypeFilterList")->Add(qbfc::Value(static_cast<double>(kTxnTypeAll)));
  if (a.columns)
    for (const std::string& c : *a.columns) q->Member("IncludeColumnList")->Add(ColumnValue(c));
}

// A column id as an index of the tables; VbError 9 when the tables have no such element.
std::size_t ColumnIndex(const qbfc::ObjectPtr& rec, std::size_t size) {
  const qbfc::ObjectPtr id = rec->Member("colID");
  // A missing colID becomes -1, so it fails the range check just like an id past the end.
  const long n = id ? static_cast<long>(Val(id->GetAsString())) : -1;
  // With 4 column descriptions the tables hold 5 entries, so colID "5" gives 5 >= 5 and raises
  // VbError 9; GenDetailRepQSub reports this as CRITICAL and returns false.
  if (n < 0 || static_cast<std::size_t>(n) >= size)
    throw VbError(9, "Subscript out of range: column id " + (id ? id->GetAsString() : std::string("(none)")));
  return static_cast<std::size_t>(n);
}

// The value attribute of a title or a column value; false when it has none.
bool ValueOf(const qbfc::ObjectPtr& rec, std::string& out) {
  const qbfc::ObjectPtr v = rec ? rec->Member("value") : nullptr;
  if (!v) return false;
  out = v->GetAsString();
  return true;
}

void ReadTitles(const qbfc::ObjectPtr& report, std::vector<std::string>& titles) {
  const qbfc::ObjectPtr cols = report->Member("ColDescList");
  for (int i = 0; i < CountOf(cols); ++i) {
    const qbfc::ObjectPtr col = cols->GetAt(i);
    const std::size_t id = ColumnIndex(col, titles.size());
    const qbfc::ObjectPtr list = col->Member("ColTitleList");
    std::string value;
    for (int t = 0; t < CountOf(list); ++t)
      if (ValueOf(list->GetAt(t), value)) titles[id] = value;  // the last title row wins
  }
}

void ReadRows(const qbfc::ObjectPtr& entries, ReportRows& rows) {
  for (int r = 0; r < CountOf(entries); ++r) {
    // The entry's own index r is the row position, so rows[id][r] lines up with the host's entry
    // order.
    const qbfc::ObjectPtr row = entries->GetAt(r)->Member("DataRow");
    if (!row) continue;  // text, subtotal and total rows keep their position empty
    const qbfc::ObjectPtr values = row->Member("ColDataList");
    std::string value;
    for (int c = 0; c < CountOf(values); ++c) {
      const qbfc::ObjectPtr col = values->GetAt(c);
      // A column value with no value attribute leaves its cell empty.
      if (ValueOf(col, value)) rows[ColumnIndex(col, rows.size())][static_cast<std::size_t>(r)] = value;
    }
  }
}

// Always returns false, so each check can end the call with a single return statement.
bool ReportFault(const std::string& text) {
  gMsg = text;
  FnDebug(gMsg);
  DoCheckErrorsWithRec(gMsg, "ERROR", "", mb::OKOnly, ans::Nothing);
  return false;
}

}  // namespace

bool GenDetailRepQSub(GenDetailRepArgs& a) {
  ReportRows scratchRows;
  std::vector<std::string> scratchTitles;
  // When no output tables are given, the report is still requested and read into scratch tables;
  // only the Boolean result reaches the caller.
  ReportRows& rows = a.rows ? *a.rows : scratchRows;
  std::vector<std::string>& titles = a.titles ? *a.titles : scratchTitles;
  try {
    QBOpen();
    gGenDetailRepQueryRq = txnq::NewQuery(gRqReport, "GeneralDetailReportQueryRq", -1);
    WriteRequest(gGenDetailRepQueryRq, a);
    // The checks below read the shared gRs and status globals that the send leaves, not gRsReport.
    gRsReport = txnq::SendQuery(gRqReport, false);
    gRsReportType = gRs ? gRs->Type() : 0;
    if (!gRs) return ReportFault(" Gen Detail Rep Q Sub failed: no answer");
    if (gRsStatusCode != 0)
      return ReportFault(" Gen Detail Rep Q Sub failed " + std::to_string(gRsStatusCode) + " " + gRsStatusMsg);
    if (gRsReportType != kReportResponseType)
      return ReportFault(" Gen Detail Rep Q Sub wrong resp " + std::to_string(gRsReportType));
    const qbfc::ObjectPtr report = gRs->Detail();
    const qbfc::ObjectPtr data = report ? report->Member("ReportData") : nullptr;
    const qbfc::ObjectPtr entries = data ? data->Member("ORReportDataList") : nullptr;
    // There is one more slot than descriptions, so ids 0 through C fit. For example, 4
    // descriptions and 10 entries give 5 titles and 5 columns of 11 cells each.
    const std::size_t columns = static_cast<std::size_t>(report ? CountOf(report->Member("ColDescList")) : 0) + 1;
    // assign drops everything a previous call left in the caller's tables.
    titles.assign(columns, std::string());
    rows.assign(columns, std::vector<std::string>(static_cast<std::size_t>(CountOf(entries)) + 1));
    if (report) ReadTitles(report, titles);
    ReadRows(entries, rows);
    return true;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Gen Seb Query Sub Err=" + std::to_string(e.Number()) + " " + e.Description();
    FnDebug(gMsg);
    DoCheckErrorsWithRec(gMsg, "CRITICAL", txnq::kStopPrompt, mb::YesNoCancel, ans::No);
    return false;
  }
}

}  // namespace bp
