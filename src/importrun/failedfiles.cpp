#include "importrun/failedfiles.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>

#include "importrun/state.h"
#include "platform/error.h"
#include "platform/os/os.h"
#include "runtime/debuglog.h"
#include "runtime/errlog.h"
#include "runtime/state.h"
#include "runtime/strutil.h"

namespace bp {

namespace {

// What tells a file unchanged: its length and its time of last change.
struct Stamp {
  std::int64_t size = -1;
  std::int64_t changed = 0;  // nanoseconds since the epoch
  bool operator==(const Stamp&) const = default;
};

std::optional<Stamp> StampOf(const std::string& path) {
  try {
    if (!os::FileExists(path)) return std::nullopt;
    const auto t = os::FileModified(path).time_since_epoch();
    return Stamp{os::FileLength(path), std::chrono::duration_cast<std::chrono::nanoseconds>(t).count()};
  } catch (const VbError&) {
    return std::nullopt;
  }
}

std::string ListPath() { return gCtlFolder.empty() ? "" : gCtlFolder + kDispositionFailedFile; }

// A path the list can hold on one line of its own.
bool Storable(const std::string& path) { return path.find_first_of("\t\r\n") == std::string::npos; }

// The list: path -> stamp, one "path TAB size TAB time" line each.
std::map<std::string, Stamp> Load() {
  std::map<std::string, Stamp> out;
  const std::string file = ListPath();
  if (file.empty() || !os::FileExists(file)) return out;
  try {
    std::istringstream in(os::ReadFileBytes(file));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const size_t a = line.find('\t'), b = a == std::string::npos ? a : line.find('\t', a + 1);
      if (b == std::string::npos) continue;
      try {
        out[line.substr(0, a)] = Stamp{std::stoll(line.substr(a + 1, b - a - 1)), std::stoll(line.substr(b + 1))};
      } catch (const std::exception&) {
        // a damaged line names no file
      }
    }
  } catch (const VbError& e) {
    FnDebug("Disposition failed list not read: " + e.Description());
  }
  return out;
}

void Save(const std::map<std::string, Stamp>& list) {
  const std::string file = ListPath();
  if (file.empty()) return;
  std::string text;
  for (const auto& [path, stamp] : list)
    text += path + "\t" + std::to_string(stamp.size) + "\t" + std::to_string(stamp.changed) + "\r\n";
  try {
    if (!os::FolderExists(gCtlFolder)) os::CreateFolder(gCtlFolder, 0700);
    os::WriteFileAtomic(file, text, true);
  } catch (const VbError& e) {
    gMsg = "The list of files whose disposition failed cannot be written to " + str::LogValue(file) + ": " +
           e.Description() + "; such a file may be imported again by the next run";
    WriteErr("ERROR\t\t\t" + gMsg);
  }
}

}  // namespace

void RememberDispositionFailed(const std::string& path) {
  gDispositionFailed.insert(path);  // reported where it failed
  const std::optional<Stamp> stamp = StampOf(path);
  if (!stamp || !Storable(path)) return;
  std::map<std::string, Stamp> list = Load();
  list[path] = *stamp;
  Save(list);
}

void ForgetDispositionFailed(const std::string& path) {
  gDispositionFailed.erase(path);
  std::map<std::string, Stamp> list = Load();
  if (list.erase(path) != 0) Save(list);
}

bool DispositionFailedEarlier(const std::string& path) {
  std::map<std::string, Stamp> list = Load();
  auto at = list.find(path);
  // A file the list cannot hold is remembered for this program run only.
  if (at == list.end()) return gDispositionFailed.count(path) != 0;
  if (StampOf(path) == at->second) return true;
  // Changed or gone: a new file, imported as any other.
  list.erase(at);
  Save(list);
  gDispositionFailed.erase(path);
  return false;
}

bool RefuseFileWithFailedDisposition(const std::string& path) {
  if (!DispositionFailedEarlier(path)) return false;
  // A monitoring pass reports it once per program run; any other run each time.
  if (gMonitorCycle && !gDispositionFailed.insert(path).second) {
    FnDebug("Folder Monitor " + str::LogValue(path) + " left alone: its disposition failed earlier");
    return true;
  }
  gDispositionFailed.insert(path);
  gMsg = "File " + str::LogValue(path) +
         " was not imported: it was imported before and could not then be moved, renamed or deleted. Check that "
         "import, then move or delete the file (a file that changes is imported again)";
  WriteErr("ERROR\t\t\t" + gMsg);
  return true;
}

}  // namespace bp
