// The entry point of the window module: the view's functions as a table.
#include "platform/qtview/plugin_api.h"
#include "platform/qtview/qtview.h"

extern "C" const bp::WindowModuleApi* brindlepost_window_module() {
  static const bp::WindowModuleApi api = {
      bp::kWindowModuleVersion,
      [](std::string& why) { return bp::qtview::Start(why); },
      [] { bp::qtview::InstallIntoToolkit(); },
      [](std::function<void(const std::function<void()>&)> guard) { bp::qtview::SetHandlerGuard(std::move(guard)); },
      [](bp::Form& main) { return bp::qtview::Run(main); },
      [](int status) { bp::qtview::Quit(status); },
  };
  return &api;
}
