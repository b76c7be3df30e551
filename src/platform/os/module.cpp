// Run-time modules and child probes.
#include "platform/os/module.h"

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bp::os {

void* LoadModuleSymbol(const std::string& path, const std::string& symbol, std::string& why) {
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* e = ::dlerror();
    // dlerror is read at once because it reports the latest loader error and then clears it.
    why = e ? e : "cannot load " + path;
    return nullptr;
  }
  void* sym = ::dlsym(handle, symbol.c_str());
  if (!sym) {
    why = "no " + symbol + " in " + path;
    ::dlclose(handle);
    return nullptr;
  }
  return sym;  // the module stays loaded for the life of the program
}

int RunInChild(const std::function<int()>& probe, bool quiet) {
  pid_t pid = ::fork();
  if (pid < 0) return -1;
  // The child leaves through _exit, so it runs no atexit handlers and does not flush the stdio
  // buffers it inherited from the parent.
  if (pid == 0) {
    if (quiet) {
      const int none = ::open("/dev/null", O_WRONLY);
      if (none >= 0) {
        ::dup2(none, STDOUT_FILENO);
        ::dup2(none, STDERR_FILENO);
        ::close(none);
      }
    }
    ::_exit(probe());
  }
  int status = 0;
  // A wait interrupted by a signal is retried; any other failure gives -1.
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace bp::os
