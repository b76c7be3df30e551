// Reading the host's answers: the text of a query response with 2,000
// invoices of five lines each, parsed into the document model and read
// through the response objects, as the importer reads a large query answer.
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

}  // namespace
}  // namespace bp::qbfc
