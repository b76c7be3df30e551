// The general detail report query (open payables and the other detail
// reports of the host): column titles and data rows, both addressed by the
// report's column ids.
#pragma once

#include <string>
#include <vector>

#include "qb/session/qbfc_types.h"

namespace bp {

// rows[colID][entry] and titles[colID]. Every table is resized by the call.
using ReportRows = std::vector<std::vector<std::string>>;

struct GenDetailRepArgs {
  ReportRows* rows = nullptr;                         // (out) (0 to C, 0 to R): value of a column in a data row
  const std::vector<std::string>* columns = nullptr;  // IncludeColumn entries: names or the SDK's numbers
  std::vector<std::string>* titles = nullptr;         // (out) (0 to C): the column's title
  std::vector<std::string> entityNames;               // ReportEntityFilter full names
  std::string fromDate, toDate;                       // ReportPeriod (blank ends skipped)
  std::vector<std::string> entityListIDs;             // ReportEntityFilter ListIDs
  long reportType = 0;                                // GeneralDetailReportType, numbered as the SDK numbers it
  long detailLevel = 0;                               // ReportDetailLevelFilter, numbered as the SDK numbers it
  bool displayReport = false;                         // the host also shows the report
};

// Asks the host for the report and fills the tables. C is the number of
// column descriptions, R the number of report entries (data, text, subtotal
// and total rows); only data rows store values, at their own position. True
// when the report was read to its end. A status other than 0 or an answer
// of another kind is an ERROR and gives False; so does an error on the way
// (CRITICAL, the stop prompt). The program goes on in every case.
bool GenDetailRepQSub(GenDetailRepArgs& args);

// The state the last call left.
extern qbfc::ObjectPtr gGenDetailRepQueryRq;  // the request last appended
extern qbfc::ResponseSetPtr gRsReport;        // the response set of the last call
extern int gRsReportType;                     // response-type code of its first response (1148 for the report)
void ResetReportQueryState();

}  // namespace bp
