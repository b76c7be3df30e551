// Helpers of the libFuzzer targets whose parser reads its input from a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace bp::fuzz {

// The input as the parser's file. A new file each time: truncating the old
// one in place makes the file system write it out on close, which cost more
// than reading it.
inline void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  ::unlink(path.c_str());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  for (size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
  ::close(fd);
}

// A new folder (with its trailing "/") for the file, in memory when there is
// such a file system (the file is written anew for every input), removed
// when the run ends. `name` ends in "XXXXXX" as mkdtemp wants.
inline std::string TempFolder(const std::string& name) {
  static std::string made;
  for (const char* parent : {"/dev/shm/", "/tmp/"}) {
    std::string tmpl = parent + name;
    if (!::mkdtemp(tmpl.data())) continue;
    made = tmpl;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(made, ec);
    });
    return tmpl + "/";
  }
  std::abort();
}

}  // namespace bp::fuzz
