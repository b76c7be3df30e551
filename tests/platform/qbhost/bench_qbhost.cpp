// Throughput of the host stand-in: one request document of 10,000 invoices
// of 5 lines each, processed as `qbhost do` processes it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/qbhost/company.h"
#include "platform/qbhost/processor.h"

namespace {

std::string InvoiceDocument(int invoices) {
  std::string rq = "<?xml version=\"1.0\"?>\n<?qbxml version=\"13.0\"?>\n<QBXML><QBXMLMsgsRq onError=\"continueOnError\">";
  for (int i = 0; i < invoices; ++i) {
    rq += "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Bench Customer</FullName></CustomerRef>"
          "<TxnDate>2024-01-15</TxnDate><RefNumber>" + std::to_string(i) + "</RefNumber>";
    for (int l = 0; l < 5; ++l) {
      rq += "<InvoiceLineAdd><ItemRef><FullName>Item" + std::to_string(l) +
            "</FullName></ItemRef><Desc>Line</Desc><Quantity>2</Quantity><Rate>12.5</Rate></InvoiceLineAdd>";
    }
    rq += "</InvoiceAdd></InvoiceAddRq>";
  }
  return rq + "</QBXMLMsgsRq></QBXML>\n";
}

// The customer and items every benchmark invoice names, added in one set.
void AddBenchLists(bp::qbhost::Store& store) {
  std::string setup = "<?xml version=\"1.0\"?>\n<?qbxml version=\"13.0\"?>\n<QBXML><QBXMLMsgsRq onError=\"stopOnError\">"
                      "<CustomerAddRq><CustomerAdd><Name>Bench Customer</Name></CustomerAdd></CustomerAddRq>";
  for (int l = 0; l < 5; ++l) {
    setup += "<ItemServiceAddRq><ItemServiceAdd><Name>Item" + std::to_string(l) +
             "</Name><SalesTaxCodeRef><FullName>Tax</FullName></SalesTaxCodeRef><SalesOrPurchase><Price>1</Price>"
             "<AccountRef><FullName>Sales</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd></ItemServiceAddRq>";
  }
  bp::qbhost::ProcessRequestText(store, setup + "</QBXMLMsgsRq></QBXML>\n");
}

// A new company in an emptied `dir`, holding the benchmark's lists.
bp::qbhost::Store NewBenchCompany(const std::filesystem::path& dir) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  bp::qbhost::Store store = bp::qbhost::CreateCompany((dir / "bench.qbw").string(), "US", "Bench");
  AddBenchLists(store);
  return store;
}

void BM_AddInvoices(benchmark::State& state) {
  const int invoices = static_cast<int>(state.range(0));
  const std::string doc = InvoiceDocument(invoices);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bp-bench-qbhost";
  for (auto _ : state) {
    state.PauseTiming();
    bp::qbhost::Store store = NewBenchCompany(dir);
    state.ResumeTiming();
    const std::string response = bp::qbhost::ProcessRequestText(store, doc);
    benchmark::DoNotOptimize(response.data());
  }
  state.counters["invoices/s"] =
      benchmark::Counter(static_cast<double>(invoices) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AddInvoices)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same invoices as an import sends them: one request set per invoice,
// each its own transaction, answered and committed before the next.
void BM_InvoiceSets(benchmark::State& state) {
  const int invoices = static_cast<int>(state.range(0));
  std::vector<std::string> docs;
  for (int i = 0; i < invoices; ++i) {
    std::string doc = InvoiceDocument(1);
    const std::size_t ref = doc.find("<RefNumber>0<");
    doc.replace(ref + 11, 1, std::to_string(i));
    docs.push_back(std::move(doc));
  }
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bp-bench-qbhost-sets";
  for (auto _ : state) {
    state.PauseTiming();
    NewBenchCompany(dir);  // made and closed: the run opens it as an import would
    bp::qbhost::Store store = bp::qbhost::Store::Open((dir / "bench.qbw").string());
    state.ResumeTiming();
    for (const std::string& doc : docs) benchmark::DoNotOptimize(bp::qbhost::ProcessRequestText(store, doc, "DoRequests"));
  }
  state.counters["invoices/s"] =
      benchmark::Counter(static_cast<double>(invoices) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_InvoiceSets)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
