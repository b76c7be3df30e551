// Reading speed and memory of an input file: read + split + map of a
// generated IIF file of about 66 MB through the reader's own steps (the file
// read and decoded once, the skip rules, the quote rule, the dispatcher's
// split step with its look-ahead, the header maps and two fields read per
// row; a line let go once passed), beside a count of its lines in 64 KB
// blocks in this process and the system's `wc -l` run on the same
// page-cached file. The figures to compare are bytes_per_second (wall
// time); peak_MB is the process's peak resident size after the reading,
// file_MB the file's size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "iif/headers.h"
#include "iif/headings.h"
#include "iif/record.h"
#include "iif/split.h"
#include "iif/state.h"
#include "importrun/dispatch.h"
#include "importrun/reader.h"
#include "importrun/state.h"
#include "runtime/state.h"

namespace {

namespace fs = std::filesystem;

// Writes the file once (in pieces, never whole in memory). A file left by an
// earlier run is read again as it is: it is only renamed into place once
// written whole, so a profile of a later run holds no writing.
const std::string& GeneratedFile() {
  static const std::string path = [] {
    const fs::path p = fs::temp_directory_path() / "bp-bench-reader-1.iif";
    if (fs::exists(p)) return p.string();
    const fs::path part = p.string() + ".part";
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << "!TRNS\tTRNSID\tTRNSTYPE\tDATE\tACCNT\tNAME\tCLASS\tAMOUNT\tDOCNUM\tMEMO\tCLEAR\tTOPRINT\tADDR1\tADDR2\r\n"
           "!SPL\tSPLID\tTRNSTYPE\tDATE\tACCNT\tNAME\tCLASS\tAMOUNT\tDOCNUM\tMEMO\tCLEAR\tQNTY\tPRICE\tINVITEM\r\n"
           "!ENDTRNS\r\n";
    // One block of lines at a time, its size counted here (asking the
    // stream its position costs a system call per block).
    std::string block;
    for (size_t size = 0, n = 0; size < 66'000'000; ++n, size += block.size()) {
      const std::string num = std::to_string(n);
      block = "TRNS\t\tINVOICE\t7/16/2024\tAccounts Receivable\tCustomer " + num + "\tRetail\t1250.00\t" + num +
              "\tInvoice memo for the customer\tN\tY\t12 High Street\tSpringfield\r\n";
      for (int s = 0; s < 3; ++s)
        block += "SPL\t\tINVOICE\t7/16/2024\tConsulting Income\t\tRetail\t-416.67\t" + num +
                 "\tHours of consulting work\tN\t-5\t83.334\tConsulting:Senior\r\n";
      block += "ENDTRNS\r\n";
      out << block;
    }
    out.close();
    fs::rename(part, p);
    return p.string();
  }();
  return path;
}

double PeakMB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void BM_WcL(benchmark::State& state) {
  const std::string& path = GeneratedFile();
  const auto size = static_cast<int64_t>(fs::file_size(path));
  std::vector<char> buf(1 << 16);
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    long lines = 0;
    for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), f)) > 0;)
      for (size_t i = 0; i < n; ++i) lines += buf[i] == '\n';
    std::fclose(f);
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_WcL)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The system's own `wc -l` on the same file, as a whole process (its start
// included, a few milliseconds): the figure the reading is measured against.
void BM_WcLCommand(benchmark::State& state) {
  const std::string& path = GeneratedFile();
  const auto size = static_cast<int64_t>(fs::file_size(path));
  // Started directly (no shell in between), its output to /dev/null.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  std::string name = "wc", flag = "-l", file = path;
  char* argv[] = {name.data(), flag.data(), file.data(), nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    int status = 0;
    if (posix_spawnp(&pid, "wc", &quiet, nullptr, argv, environ) != 0 || waitpid(pid, &status, 0) != pid ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      state.SkipWithError("wc -l did not run");
  }
  posix_spawn_file_actions_destroy(&quiet);
  state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_WcLCommand)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The reading alone: the file read, decoded and cut into lines, each line
// let go once passed as the reader does.
void BM_ReadLines(benchmark::State& state) {
  const std::string& file = GeneratedFile();
  const auto size = static_cast<int64_t>(fs::file_size(file));
  for (auto _ : state) {
    std::string path = file;
    bp::FileLines lines = bp::ReadInputLines(path, path + ".copy");
    size_t n = 0;
    for (; lines.Load(n); ++n) lines.Release(n);
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ReadSplitMap(benchmark::State& state) {
  using namespace bp;
  gDebugLevel = -1;
  ResetIifState();
  ResetIifRunState();
  const std::string& file = GeneratedFile();
  const auto size = static_cast<int64_t>(fs::file_size(file));
  std::string name, amount;
  for (auto _ : state) {
    std::string path = file;
    gFileLines.clear();
    gFileLines = ReadInputLines(path, path + ".copy");
    ForgetLookAhead();
    ResetIifFileState();
    gRecFields.assign(kHeadingSlots, std::string());
    gDelim = "\t";
    for (size_t i = 0; gFileLines.Load(i); ++i) {
      gFileLines.Release(i);
      InputAtEnd = !gFileLines.Load(i + 1);
      if (gFileLines[i].empty() || !LineIsDispatched(i)) continue;
      gCurLine.assign(StripWholeLineQuotes(gFileLines[i]));
      gCurFileLine = static_cast<long>(i);
      SplitRecord(gCurLine, false);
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
  state.SetBytesProcessed(state.iterations() * size);
  state.counters["file_MB"] = static_cast<double>(size) / 1048576.0;
  state.counters["peak_MB"] = PeakMB();
  gFileLines.clear();
}
BENCHMARK(BM_ReadSplitMap)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
