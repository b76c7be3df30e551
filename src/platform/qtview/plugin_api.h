// What the program finds in the window module (brindlepost_qt.so) it loads
// at run time: plain functions, so the program never includes Qt.
#pragma once

#include <functional>
#include <string>

namespace bp {

class Form;

struct WindowModuleApi {
  int version;  // kWindowModuleVersion of the module
  bool (*start)(std::string& why);
  void (*install)();
  void (*set_guard)(std::function<void(const std::function<void()>&)> guard);
  int (*run)(Form& main);
  void (*quit)(int status);
};

inline constexpr int kWindowModuleVersion = 1;
// The module's one exported entry point.
inline constexpr const char* kWindowModuleEntry = "brindlepost_window_module";

}  // namespace bp
