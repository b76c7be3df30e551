// Cost of the debug log on the hot path: a written line (kept-open file,
// one flush per line) and a line filtered out by its level.
#include <benchmark/benchmark.h>

#include "platform/os/os.h"
#include "runtime/debuglog.h"
#include "runtime/state.h"
#include <filesystem>

namespace {

// A fresh folder for the log of one benchmark.
std::string LogFolder() {
  auto dir = std::filesystem::temp_directory_path() / "bp-bench-debuglog";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string() + "/";
}

void SetUpLog() {
  bp::ResetRuntimeState();
  bp::gDebugFolder = LogFolder();
  bp::gDebugLevel = 5;
}

void BM_WrittenLine(benchmark::State& state) {
  SetUpLog();
  for (auto _ : state) bp::FnDebug("Trns Add Sub Entered, rec#=1234");
  bp::ResetRuntimeState();
}
BENCHMARK(BM_WrittenLine);

void BM_FilteredLine(benchmark::State& state) {
  SetUpLog();
  for (auto _ : state) bp::FnDebug("Trns Add Sub Entered, rec#=1234", 8);
  bp::ResetRuntimeState();
}
BENCHMARK(BM_FilteredLine);

}  // namespace
