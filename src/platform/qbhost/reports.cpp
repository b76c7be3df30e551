// The general detail reports, made from the stored transactions. Asked
// with a detail level, the open payables and open receivables reports (and
// the other balance and list reports by name) are grouped by vendor or
// customer, each group a text row, its data rows and a subtotal row, then
// the total row (the level drops the data rows or the sums); any other
// report type is one list with the total row. Asked without a detail level,
// a report is the plain list of its data rows. Open balances are the
// company's balances of today, whatever the report asks.
#include <algorithm>
#include <cctype>
#include <functional>

#include "platform/qbhost/kinds.h"
#include "platform/qbhost/ops.h"

namespace bp::qbhost {
namespace {

// One transaction of the report with its name.
struct Line {
  Record rec;
  std::string name;
  const xml::Element* ret;
};

// A column the stand-in knows: its kind (ColType and IncludeColumn name),
// its title, its data type and its value in a data row.
struct Column {
  std::string type, title, data_type;
  std::function<std::string(const Line&)> value;
};

const std::vector<Column>& KnownColumns() {
  static const std::vector<Column> table = {
      {"TxnType", "Type", "STRTYPE", [](const Line& l) { return l.rec.type; }},
      {"Date", "Date", "DATETYPE", [](const Line& l) { return l.rec.txn_date; }},
      {"RefNumber", "Num", "STRTYPE", [](const Line& l) { return l.rec.ref_number; }},
      {"Name", "Name", "STRTYPE", [](const Line& l) { return l.name; }},
      {"DueDate", "Due Date", "DATETYPE", [](const Line& l) { return std::string(l.ret->ChildText("DueDate")); }},
      {"Memo", "Memo", "STRTYPE", [](const Line& l) { return std::string(l.ret->ChildText("Memo")); }},
      {"OpenBalance", "Open Balance", "AMTTYPE", [](const Line& l) { return FormatCents(l.rec.open_cents); }},
      {"TxnID", "Txn ID", "IDTYPE", [](const Line& l) { return l.rec.ident; }},
  };
  return table;
}
constexpr std::string_view kDefaultColumns[] = {"TxnType", "Date", "RefNumber", "Name", "OpenBalance"};

// Reports of open documents grouped by name: the kinds they list and whether only open ones.
struct ReportKind {
  std::string_view type;
  std::vector<std::string> txn_types;
  int paid;  // RecordFilter::paid
};
const ReportKind* GroupedReport(std::string_view type) {
  static const std::vector<ReportKind> table = {
      {"UnpaidBillsDetail", {"Bill", "VendorCredit", "JournalEntry"}, 2},
      {"VendorBalanceDetail", {"Bill", "VendorCredit", "JournalEntry"}, 2},
      {"OpenInvoices", {"Invoice", "CreditMemo"}, 2},
      {"CustomerBalanceDetail", {"Invoice", "CreditMemo"}, 2},
      {"TxnListByVendor", {}, 0},
      {"TxnListByCustomer", {}, 0},
  };
  for (const ReportKind& k : table)
    if (k.type == type) return &k;
  return nullptr;
}

// "UnpaidBillsDetail" -> "Unpaid Bills Detail".
std::string Title(std::string_view type) {
  std::string out;
  for (std::size_t i = 0; i < type.size(); ++i) {
    const bool upper = std::isupper(static_cast<unsigned char>(type[i])) != 0;
    if (i > 0 && upper && !std::isupper(static_cast<unsigned char>(type[i - 1]))) out += ' ';
    out += type[i];
  }
  return out;
}

std::string Subtitle(const std::string& from, const std::string& to) {
  if (!from.empty() && !to.empty()) return from + " through " + to;
  if (!to.empty()) return "As of " + to;
  if (!from.empty()) return "From " + from;
  return "All Transactions";
}

// The columns asked for: the IncludeColumn list, or the defaults. A kind the stand-in has no values for is a titled, empty column.
std::vector<Column> Columns(const xml::Element& rq) {
  std::vector<std::string> names;
  for (const xml::Element* c : rq.FindAll("IncludeColumn")) names.push_back(c->text);
  if (names.empty()) names.assign(std::begin(kDefaultColumns), std::end(kDefaultColumns));
  std::vector<Column> out;
  for (const std::string& n : names) {
    if (std::any_of(out.begin(), out.end(), [&](const Column& c) { return c.type == n; })) continue;
    auto it = std::find_if(KnownColumns().begin(), KnownColumns().end(), [&](const Column& c) { return c.type == n; });
    out.push_back(it != KnownColumns().end() ? *it : Column{n, n, "STRTYPE", nullptr});
  }
  return out;
}

// The stored transactions the report lists, after the period, entity and type filters.
std::vector<Line> Lines(const xml::Element& rq, const ReportKind* kind, Context& ctx) {
  RecordFilter f;
  if (kind) {
    f.types = kind->txn_types;
    f.paid = kind->paid;
  }
  if (const xml::Element* period = rq.Find("ReportPeriod")) {
    f.date_from = period->ChildText("FromReportDate");
    f.date_to = period->ChildText("ToReportDate");
  }
  if (const xml::Element* ef = rq.Find("ReportEntityFilter")) {
    for (const xml::Element& c : ef->children) {
      if (c.name == "ListID") f.entity_ids.push_back(c.text);
      if (c.name == "FullName") {
        const std::optional<Record> e = ctx.store.ByName("entity", c.text);
        f.entity_ids.push_back(e ? e->ident : "(none)");
      }
    }
  }
  std::vector<std::string> types;
  if (const xml::Element* tf = rq.Find("ReportTxnTypeFilter"))
    for (const xml::Element* t : tf->FindAll("TxnTypeFilter")) types.push_back(t->text);
  const bool all_types = types.empty() || std::find(types.begin(), types.end(), "All") != types.end();
  std::vector<Line> out;
  for (Record& r : ctx.store.Select(f)) {
    if (r.family != 'T' || (!all_types && std::find(types.begin(), types.end(), r.type) == types.end())) continue;
    std::string name;
    if (const std::optional<Record> e = ctx.store.ById(r.entity_id)) name = e->full_name;
    const xml::Element* ret = &CachedRet(r, ctx);
    out.push_back({std::move(r), std::move(name), ret});
  }
  std::stable_sort(out.begin(), out.end(), [&](const Line& a, const Line& b) {
    if (kind && a.name != b.name) return a.name < b.name;
    return a.rec.txn_date < b.rec.txn_date;
  });
  return out;
}

// Builds ReportData row by row.
class Rows {
 public:
  // `level` empty: only data rows.
  Rows(const std::vector<Column>& columns, const std::string& level) : columns_(columns), level_(level) {}

  void Text(const std::string& value) {
    if (level_.empty() || level_ == "SummaryOnly") return;
    xml::Element& row = Add("TextRow");
    row.SetAttr("value", value);
  }
  void Data(const Line& l) {
    if (level_ == "SummaryOnly") return;
    xml::Element& row = Add("DataRow");
    for (std::size_t i = 0; i < columns_.size(); ++i) Value(row, i, columns_[i].value ? columns_[i].value(l) : "");
  }
  // A subtotal or total row: the label in the first column, the open balance summed.
  void Sum(const char* kind, const std::string& label, std::int64_t cents) {
    if (level_.empty() || level_ == "AllExceptSummary") return;
    xml::Element& row = Add(kind);
    Value(row, 0, label);
    for (std::size_t i = 1; i < columns_.size(); ++i)
      if (columns_[i].type == "OpenBalance") Value(row, i, FormatCents(cents));
  }
  xml::Element data;
  int count = 0;

 private:
  xml::Element& Add(const char* kind) {
    xml::Element& row = data.Add(kind);
    row.SetAttr("rowNumber", std::to_string(++count));
    return row;
  }
  // A column value; a blank one is sent without its value, as the host does.
  static void Value(xml::Element& row, std::size_t i, const std::string& value) {
    xml::Element& col = row.Add("ColData");
    col.SetAttr("colID", std::to_string(i + 1));
    if (!value.empty()) col.SetAttr("value", value);
  }
  const std::vector<Column>& columns_;
  std::string level_;
};

}  // namespace

Answer GeneralDetailReport(const xml::Element& rq, Context& ctx) {
  const std::string type(rq.ChildText("GeneralDetailReportType"));
  const ReportKind* kind = GroupedReport(type);
  const std::vector<Column> columns = Columns(rq);
  const std::vector<Line> lines = Lines(rq, kind, ctx);

  Rows rows(columns, std::string(rq.ChildText("ReportDetailLevelFilter")));
  std::int64_t total = 0;
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t end = i + 1;
    if (kind)
      while (end < lines.size() && lines[end].name == lines[i].name) ++end;
    std::int64_t sum = 0;
    if (kind) rows.Text(lines[i].name);
    for (std::size_t j = i; j < end; ++j) {
      rows.Data(lines[j]);
      sum += lines[j].rec.open_cents;
    }
    if (kind) rows.Sum("SubtotalRow", "Total " + lines[i].name, sum);
    total += sum;
    i = end;
  }
  if (!lines.empty()) rows.Sum("TotalRow", "TOTAL", total);

  xml::Element ret;
  ret.name = "ReportRet";
  const xml::Element* period = rq.Find("ReportPeriod");
  ret.Add("ReportTitle", Title(type));
  ret.Add("ReportSubtitle", Subtitle(period ? std::string(period->ChildText("FromReportDate")) : "",
                                     period ? std::string(period->ChildText("ToReportDate")) : ""));
  ret.Add("ReportBasis", "Accrual");
  ret.Add("NumRows", std::to_string(rows.count));
  ret.Add("NumColumns", std::to_string(columns.size()));
  ret.Add("NumColTitleRows", "1");
  for (std::size_t i = 0; i < columns.size(); ++i) {
    xml::Element& col = ret.Add("ColDesc");
    col.SetAttr("colID", std::to_string(i + 1));
    col.SetAttr("dataType", columns[i].data_type);
    xml::Element& title = col.Add("ColTitle");
    title.SetAttr("titleRow", "1");
    if (!columns[i].title.empty()) title.SetAttr("value", columns[i].title);
    col.Add("ColType", columns[i].type);
  }
  if (rows.count > 0) {
    rows.data.name = "ReportData";
    ret.children.push_back(std::move(rows.data));
  }
  return Answer::Of(std::move(ret));
}

}  // namespace bp::qbhost
