// Speed of the transaction queries against a stand-in company of 10,000
// invoices: the duplicate-number look-up of one reference, the whole list
// fetched in pages of 500, and the invoice cache's build, load and look-ups.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/os/os.h"
#include "platform/qbhost/company.h"
#include "platform/qbhost/host.h"
#include "platform/qbhost/processor.h"
#include "platform/qbhost/session.h"
#include "platform/toolkit/form.h"
#include "qb/queries/invcache.h"
#include "qb/queries/queries.h"
#include "qb/session/session.h"
#include "runtime/state.h"
#include "forms/forms.h"

namespace {

// Reference numbers run from 0 to this count minus one, and each benchmark's sanity check compares
// against it.
constexpr int kInvoices = 10000;

// One company for every benchmark, open through the session.
struct Company {
  // Under the system temporary folder; the constructor deletes it first, so files left by an
  // earlier run never reach the timings.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "bp-bench-queries";
  // Builds the company file with one request, then points the environment and the data folder at
  // the temporary directory and opens a session on that file; the host and the open file must be
  // set before QBOpen.
  Company() {
    std::filesystem::remove_all(dir);
    // The Cache subfolder is the cache window's default folder (the data folder plus Cache/), so
    // it exists before any cache build writes there.
    std::filesystem::create_directories(dir / "data" / "Morvil" / "Brindlepost" / "Cache");
    bp::os::SetEnv("HOME", dir.string());
    bp::os::SetEnv("XDG_DATA_HOME", (dir / "data").string());
    bp::os::SetEnv("XDG_CONFIG_HOME", (dir / "config").string());
    // Ends in a slash because callers append file names directly, as in gDataFolder +
    // "BillsTxn.Dat".
    bp::gDataFolder = (dir / "data" / "Morvil" / "Brindlepost").string() + "/";
    const std::string file = (dir / "bench.qbw").string();
    bp::qbhost::Store store = bp::qbhost::CreateCompany(file, "US", "Bench");
    // With onError set to stopOnError, the first add that fails stops the rest of the request, so
    // a missing customer or item would leave no invoices.
    std::string rq = "<?xml version=\"1.0\"?>\n<?qbxml version=\"13.0\"?>\n<QBXML><QBXMLMsgsRq onError=\"stopOnError\">"
                     "<CustomerAddRq><CustomerAdd><Name>Bench Customer</Name></CustomerAdd></CustomerAddRq>"
                     "<ItemServiceAddRq><ItemServiceAdd><Name>Labor</Name><SalesOrPurchase><Price>1</Price>"
                     "<AccountRef><FullName>Sales</FullName></AccountRef></SalesOrPurchase></ItemServiceAdd>"
                     "</ItemServiceAddRq>";
    // Each invoice gets the loop index as its reference, "0" to "9999", the same date and one
    // 12.50 line of the service item; the look-up benchmark asks for exactly these references.
    for (int i = 0; i < kInvoices; ++i)
      rq += "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Bench Customer</FullName></CustomerRef><TxnDate>"
            "2024-01-15</TxnDate><RefNumber>" + std::to_string(i) + "</RefNumber><InvoiceLineAdd><ItemRef>"
            "<FullName>Labor</FullName></ItemRef><Amount>12.50</Amount></InvoiceLineAdd></InvoiceAdd></InvoiceAddRq>";
    // The closing tags are added only here, after the loop has appended every invoice.
    bp::qbhost::ProcessRequestText(store, rq + "</QBXMLMsgsRq></QBXML>\n");
    bp::qbhost::InstallStandInHost();
    bp::qbhost::SetOpenCompanyFile(file);
    bp::gDebugLevel = 0;
    bp::QBOpen();
  }
  // Runs at program exit, because the only instance is the function-local static below; it closes
  // the session before deleting the folder.
  ~Company() {
    bp::QBClose();
    std::filesystem::remove_all(dir);
  }
};

// Built once, on the first call, and shared by every benchmark; each benchmark calls it before its
// timed loop, so the build is never measured.
Company& TheCompany() {
  static Company c;
  return c;
}

void BM_DuplicateLookUpOneReference(benchmark::State& state) {
  TheCompany();
  int i = 0;
  for (auto _ : state) {
    // The index modulo kInvoices cycles through 0..9999, so every look-up should find an invoice;
    // a miss marks the run as an error instead of timing a failure.
    const bp::TxnQueryResult r = bp::TransQueryByType("INVOICE", std::to_string(i++ % kInvoices));
    if (!r.Found()) state.SkipWithError("invoice not found");
  }
}
BENCHMARK(BM_DuplicateLookUpOneReference)->Unit(benchmark::kMillisecond);

void BM_AllInvoicesInPages(benchmark::State& state) {
  TheCompany();
  for (auto _ : state) {
    bp::InvoiceQueryArgs a;
    a.paging = true;
    // With 10,000 invoices and pages of 500, each pass takes 20 pages.
    a.pageSize = 500;
    a.clear = true;
    a.includeLines = true;
    bp::InvoiceQuerySub(a);
    // Because clear is set, each pass must end with exactly kInvoices in the collection; a
    // shortfall means a page was lost.
    if (bp::gInvoiceColl.Count() != kInvoices) state.SkipWithError("not every invoice came back");
  }
}
// Iterations is fixed because each pass fetches the whole list.
BENCHMARK(BM_AllInvoicesInPages)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_InvoiceCacheBuildAndLoad(benchmark::State& state) {
  TheCompany();
  // The window is loaded so its text boxes exist; an empty days-back box sends no date filter, so
  // all invoices qualify.
  bp::frmQBCacheTrans().Load();
  bp::CacheTransText("txtCacheTransDaysBack").SetText("");
  bp::CacheTransText("txtCacheTransIterationMax").SetText("500");
  for (auto _ : state) {
    bp::BuildInvoiceCache();
    if (bp::gInvCache.Count != kInvoices) state.SkipWithError("cache incomplete");
  }
}
BENCHMARK(BM_InvoiceCacheBuildAndLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// Loads the file written by the build benchmark, which runs first in registration order.
void BM_InvoiceCacheLoad(benchmark::State& state) {
  TheCompany();
  for (auto _ : state) bp::LoadInvoiceCache(false);
}
BENCHMARK(BM_InvoiceCacheLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_InvoiceCache10000LookUps(benchmark::State& state) {
  TheCompany();
  // Fills the table from the file only when it does not already hold every invoice.
  if (bp::gInvCache.Count != kInvoices) bp::LoadInvoiceCache(false);
  std::vector<std::string> ids;
  std::vector<long> idx;
  long count = 0;
  for (auto _ : state) {
    // The results are not checked; ids, count and idx are reused across all 10,000 calls.
    for (int i = 0; i < kInvoices; ++i) bp::GetInvoiceTxnID("bench customer", std::to_string(i), ids, count, idx);
  }
}
BENCHMARK(BM_InvoiceCache10000LookUps)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
