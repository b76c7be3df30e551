// Reading qbXML: the text of a query response with 2,000 invoices of five
// lines each, parsed into the document model and read through the response
// objects, as the importer reads a large query answer; and the texts of one
// invoice add, as the import sends it and reads its answer.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/qbfc/qbfc.h"

namespace bp::qbfc {
namespace {

std::string InvoiceQueryResponse(int invoices) {
  std::string rs = "<?xml version=\"1.0\" ?>\n<QBXML>\n<QBXMLMsgsRs>\n<InvoiceQueryRs statusCode=\"0\" "
                   "statusSeverity=\"Info\" statusMessage=\"Status OK\">";
  for (int i = 0; i < invoices; ++i) {
    const std::string n = std::to_string(i);
    rs += "<InvoiceRet><TxnID>" + n + "-1700000000</TxnID><TimeCreated>2024-01-15T10:00:00+00:00</TimeCreated>"
          "<TimeModified>2024-01-15T10:00:00+00:00</TimeModified><EditSequence>1700000000</EditSequence>"
          "<TxnNumber>" + n + "</TxnNumber><CustomerRef><ListID>80000001-1700000000</ListID><FullName>Smith &amp; Sons"
          "</FullName></CustomerRef><TxnDate>2024-01-15</TxnDate><RefNumber>" + n + "</RefNumber>"
          "<Subtotal>125.00</Subtotal><SalesTaxTotal>9.06</SalesTaxTotal><BalanceRemaining>134.06</BalanceRemaining>";
    for (int l = 0; l < 5; ++l) {
      rs += "<InvoiceLineRet><TxnLineID>" + n + "-" + std::to_string(l) + "</TxnLineID><ItemRef><ListID>80000002-1"
            "</ListID><FullName>Labour</FullName></ItemRef><Desc>Work done on site</Desc><Quantity>2</Quantity>"
            "<Rate>12.5</Rate><Amount>25.00</Amount></InvoiceLineRet>";
    }
    rs += "</InvoiceRet>";
  }
  return rs + "</InvoiceQueryRs>\n</QBXMLMsgsRs>\n</QBXML>\n";
}

void ParseResponseText(benchmark::State& state) {
  const std::string text = InvoiceQueryResponse(2000);
  for (auto _ : state) {
    xml::Document doc = xml::Parse(text);
    benchmark::DoNotOptimize(doc.root.children.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
}
BENCHMARK(ParseResponseText)->Unit(benchmark::kMillisecond);

void ReadResponseSet(benchmark::State& state) {
  const std::string text = InvoiceQueryResponse(2000);
  std::size_t seen = 0;
  for (auto _ : state) {
    ResponseSetPtr set = MsgSetResponse::FromXMLString(text);
    ObjectPtr list = set->ResponseList()->GetAt(0)->Detail();
    for (int i = 0; i < list->Count(); ++i) seen += list->GetAt(i)->Member("TxnID")->GetAsString().size();
  }
  benchmark::DoNotOptimize(seen);
  state.counters["invoices/s"] = benchmark::Counter(2000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(ReadResponseSet)->Unit(benchmark::kMillisecond);

// One invoice add as the import sends it and reads its answer: the request
// text read by the stand-in, and the answer (one invoice of five lines) read
// back through the response objects the way the sender and the result
// checks read it.
std::string InvoiceAddResponse() {
  std::string rs = InvoiceQueryResponse(1);
  const std::size_t at = rs.find("<InvoiceQueryRs");
  rs.replace(at, 15, "<InvoiceAddRs requestID=\"1\"");
  rs.replace(rs.find("</InvoiceQueryRs>"), 17, "</InvoiceAddRs>");
  return rs;
}

void ReadInvoiceAddAnswer(benchmark::State& state) {
  const std::string text = InvoiceAddResponse();
  std::size_t seen = 0;
  for (auto _ : state) {
    ResponseSetPtr set = MsgSetResponse::FromXMLString(text);
    ResponsePtr rs = set->ResponseList()->GetAt(0);
    seen += static_cast<std::size_t>(rs->StatusCode() + rs->Type());
    ObjectPtr ret = rs->Detail();
    ObjectPtr lines = ret->Member("ORInvoiceLineRetList");
    for (int i = 0; i < lines->Count(); ++i) seen += lines->GetAt(i)->Member("InvoiceLineRet") != nullptr;
    for (const char* member : {"TxnID", "EditSequence", "Subtotal", "SalesTaxTotal"})
      seen += ret->Member(member)->GetAsString().size();
    seen += ret->Member("CustomerRef")->Member("ListID")->GetAsString().size();
    seen += rs->Detail()->Member("TxnID")->GetAsString().size();
  }
  benchmark::DoNotOptimize(seen);
}
BENCHMARK(ReadInvoiceAddAnswer)->Unit(benchmark::kMicrosecond);

void ParseInvoiceAddRequest(benchmark::State& state) {
  MsgSetRequest set("US", 13, 0, false);
  ObjectPtr inv = set.AppendInvoiceAddRq();
  inv->Member("CustomerRef")->FullName()->SetValue("Customer");
  inv->Member("TxnDate")->SetValue("2026-08-02");
  inv->Member("RefNumber")->SetValue("B1");
  for (int i = 0; i < 5; ++i) {
    ObjectPtr line = inv->Member("ORInvoiceLineAddList")->Append()->Member("InvoiceLineAdd");
    line->Member("ItemRef")->FullName()->SetValue("Sales Item");
    line->Member("Quantity")->SetValue(2.0);
    line->Member("Rate")->SetValue(5.0);
    line->Member("Amount")->SetValue(10.0);
  }
  const std::string text = set.ToXMLStringForSend();
  for (auto _ : state) {
    xml::Document doc = xml::Parse(text);
    benchmark::DoNotOptimize(doc.root.children.size());
  }
}
BENCHMARK(ParseInvoiceAddRequest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bp::qbfc
