// Brindlepost: the desktop import program. Start-up lives in runtime/.
#include <string>
#include <vector>

#include "runtime/startup.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return bp::Main(args);
}
