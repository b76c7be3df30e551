// qbhost: the console of the accounting-host stand-in.
#include <iostream>
#include <string>
#include <vector>

#include "platform/qbhost/console.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return bp::qbhost::RunConsole(args, std::cin, std::cout, std::cerr);
}
