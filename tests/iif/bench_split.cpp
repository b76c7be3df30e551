// Split + map throughput over a generated IIF file of 100,000 lines: every
// line is split into the current record; header lines build their section
// maps, data lines get their section's map and read two fields by id.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "iif/headers.h"
#include "iif/headings.h"
#include "iif/record.h"
#include "iif/split.h"
#include "iif/state.h"
#include "runtime/state.h"

namespace {

std::vector<std::string> GeneratedFile(int lines) {
  std::vector<std::string> out = {
      "!TRNS\tTRNSID\tTRNSTYPE\tDATE\tACCNT\tNAME\tCLASS\tAMOUNT\tDOCNUM\tMEMO\tCLEAR\tTOPRINT\tADDR1\tADDR2\tDUEDATE\tTERMS",
      "!SPL\tSPLID\tTRNSTYPE\tDATE\tACCNT\tNAME\tCLASS\tAMOUNT\tDOCNUM\tMEMO\tCLEAR\tQNTY\tPRICE\tINVITEM\tTAXABLE",
      "!ENDTRNS"};
  for (int block = 0; static_cast<int>(out.size()) < lines; ++block) {
    std::string n = std::to_string(block);
    out.push_back("TRNS\t\tINVOICE\t7/16/2024\tAccounts Receivable\tCustomer " + n +
                  "\tRetail\t\"1,250.00\"\t" + n + "\tInvoice memo for the customer\tN\tY\t12 High Street\tSpringfield\t"
                  "8/15/2024\tNet 30");
    for (int s = 0; s < 3; ++s)
      out.push_back("SPL\t\tINVOICE\t7/16/2024\tConsulting Income\t\tRetail\t-416.67\t" + n +
                    "\tHours of consulting work\tN\t-5\t83.334\tConsulting:Senior\tN");
    out.push_back("ENDTRNS");
  }
  out.resize(static_cast<size_t>(lines));
  return out;
}

void BM_SplitAndMap(benchmark::State& state) {
  using namespace bp;
  gDebugLevel = 0;
  ResetIifState();
  ResetIifRunState();
  const std::vector<std::string> file = GeneratedFile(100000);
  int64_t bytes = 0;
  for (const auto& l : file) bytes += static_cast<int64_t>(l.size()) + 2;
  std::string name, amount;
  for (auto _ : state) {
    ResetIifFileState();
    gDelim = "\t";
    for (const std::string& line : file) {
      ParseLine(line, gRecFields, "\t");
      if (gRecFields[0][0] == '!') {
        if (gRecFields[0] != "!ENDTRNS") DoCommonDefHdr(gHdrColMap, gRecFields, gRecFieldsUB);
      } else {
        GetDynaNdxAR();
        GetFld(name, gColIds::NAME);
        GetFld(amount, gColIds::AMOUNT);
      }
    }
    benchmark::DoNotOptimize(name);
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["lines"] = static_cast<double>(file.size());
}
BENCHMARK(BM_SplitAndMap)->Unit(benchmark::kMillisecond);

}  // namespace
