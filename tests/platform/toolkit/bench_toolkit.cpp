// Costs on the hot path: the event pump (called per debug-log line) and a
// control look-up by name (options are read per record).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/toolkit/toolkit.h"

namespace {

using namespace bp;

const FormSpec& BigSpec() {
  static std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (int i = 0; i < 300; ++i) n.push_back("chkOption" + std::to_string(i));
    return n;
  }();
  static const FormSpec spec = [] {
    FormSpec s{.name = "frmMain"};
    for (const std::string& n : names) s.controls.push_back({.name = n, .kind = ControlKind::CheckBox});
    s.controls.push_back({.name = "Timer1", .kind = ControlKind::Timer, .interval = 60000});
    return s;
  }();
  return spec;
}

void BM_DoEventsIdle(benchmark::State& state) {
  ResetToolkitState();
  for (auto _ : state) benchmark::DoNotOptimize(DoEvents());
}
BENCHMARK(BM_DoEventsIdle);

void BM_DoEventsWithTimer(benchmark::State& state) {
  ResetToolkitState();
  Form frm(BigSpec());  // an enabled timer that is not due: the pump reads the clock
  for (auto _ : state) benchmark::DoNotOptimize(DoEvents());
}
BENCHMARK(BM_DoEventsWithTimer);

void BM_CheckByName(benchmark::State& state) {
  Form frm(BigSpec());
  for (auto _ : state) benchmark::DoNotOptimize(frm.Check("CHKOPTION250").Value());
}
BENCHMARK(BM_CheckByName);

}  // namespace
