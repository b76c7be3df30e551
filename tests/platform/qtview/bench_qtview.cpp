// Figures of the window view (offscreen): building the main window's view
// with every tab page, and one sync of the model into the widgets, with and
// without a change to show.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <string>

#include "platform/qtview/qtview.h"
#include "platform/toolkit/toolkit.h"
#include "forms/forms.h"

namespace {

void StartOnce() {
  static bool started = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string why;
    return bp::qtview::Start(why);
  }();
  if (!started) std::abort();
}

void BM_MainWindowShownWithEveryTab(benchmark::State& state) {
  StartOnce();
  for (auto _ : state) {
    bp::Form& main = bp::frmMain();
    main.Load();
    main.Show();
    bp::qtview::SyncAll();
    bp::qtview::ProcessEvents();
    state.PauseTiming();
    main.Unload();
    bp::qtview::SyncAll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MainWindowShownWithEveryTab)->Unit(benchmark::kMillisecond);

void BM_SyncNoChange(benchmark::State& state) {
  StartOnce();
  bp::Form& main = bp::frmMain();
  main.Load();
  main.Show();
  bp::qtview::SyncAll();
  for (auto _ : state) bp::qtview::SyncAll();
  main.Unload();
  bp::qtview::SyncAll();
}
BENCHMARK(BM_SyncNoChange)->Unit(benchmark::kMicrosecond);

void BM_SyncOneCaptionChange(benchmark::State& state) {
  StartOnce();
  bp::Form& main = bp::frmMain();
  main.Load();
  main.Show();
  bp::qtview::SyncAll();
  int n = 0;
  for (auto _ : state) {
    main.Lbl("lblMsg").SetCaption("Importing record " + std::to_string(++n));
    bp::qtview::SyncAll();
  }
  main.Unload();
  bp::qtview::SyncAll();
}
BENCHMARK(BM_SyncOneCaptionChange)->Unit(benchmark::kMicrosecond);

}  // namespace
