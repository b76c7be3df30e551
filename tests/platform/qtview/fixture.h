// Qt started offscreen once for every test of this folder, on one screen of
// 1280x800 (the smallest screen the windows are made for).
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/qtview/qtview.h"

namespace bp::qtview::test {

inline void StartOffscreen() {
  if (Started()) return;
  // One file per test process: tests run side by side, and a file another
  // process is rewriting reads as a broken configuration.
  const std::string config =
      ::testing::TempDir() + "bp-offscreen-screen-" + std::to_string(::getpid()) + ".json";
  std::ofstream(config) << R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1280, "height": 800}]})";
  ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
  std::string why;
  ASSERT_TRUE(Start(why)) << why;
}

template <class W>
W* Widget(const Form& form, const std::string& name, int index = -1) {
  return static_cast<W*>(WidgetOf(form, name, index));
}

}  // namespace bp::qtview::test
