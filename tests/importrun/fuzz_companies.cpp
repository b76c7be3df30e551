// libFuzzer target for the companies file: arbitrary bytes as the file the
// companies batch reads (folders, company files, codes, quotes, comments).
// Messages are filtered and the error log switched off, so each input costs
// one small file written and read and a look-up per row.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "importrun/batch.h"
#include "importrun/state.h"
#include "qb/session/state.h"
#include "platform/toolkit/toolkit.h"
#include "runtime/state.h"
#include "forms/forms.h"

namespace {

// The input as the companies file. A new file each time: truncating the old
// one in place makes the file system write it out on close, which cost more
// than reading it.
void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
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

// A new folder for the file, in memory when there is such a file system
// (the file is written anew for every input), removed when the run ends.
std::string gTempFolder;
std::string TempFolder(const std::string& name) {
  for (const char* parent : {"/dev/shm/", "/tmp/"}) {
    std::string tmpl = parent + name;
    if (!::mkdtemp(tmpl.data())) continue;
    gTempFolder = tmpl;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(gTempFolder, ec);
    });
    return tmpl + "/";
  }
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace bp;
  static bool once = [] {
    SetDialogProvider(std::make_shared<NoDialogs>());
    gDebugLevel = -1;
    gDataFolder = TempFolder("bp-fuzz-companies-XXXXXX");
    gInputFolder = gDataFolder;
    frmMain().Load();
    frmMain().Option("optStopOnNone").SetValue(true);
    frmMain().Check("chkWriteErrsToLog").SetValue(0);
    return true;
  }();
  (void)once;
  WriteFile(CompaniesFilePath(), data, size);
  // Desktop rows (folders and files checked) and Online Edition rows (codes).
  gQBOE = size > 0 && (data[0] & 1);
  FileMapLoad();
  // What the input left behind goes within the input: libFuzzer takes an
  // input that allocates more than it frees for a leak and runs it again.
  gFileMap = FileMap{};
  gMsg.clear();
  return 0;
}
