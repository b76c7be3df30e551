// Runs xmllint on a file against a schema (argument vector, no shell): its
// exit status, or -1 when it cannot be started.
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace bp::test {

inline int Xmllint(const std::string& schema, const std::string& file) {
  std::vector<std::string> args = {"xmllint", "--noout", "--schema", schema, file};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xmllint", nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace bp::test
