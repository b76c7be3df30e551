// Qt started offscreen once for every test of this folder.
#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/qtview/qtview.h"

namespace bp::qtview::test {

inline void StartOffscreen() {
  if (Started()) return;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::string why;
  ASSERT_TRUE(Start(why)) << why;
}

template <class W>
W* Widget(const Form& form, const std::string& name, int index = -1) {
  return static_cast<W*>(WidgetOf(form, name, index));
}

}  // namespace bp::qtview::test
