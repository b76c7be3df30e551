// The hives on disk: where they live, reading them again when their file
// changed, and writing them under a lock so two processes do not lose each
// other's changes.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "platform/error.h"
#include "platform/os/os.h"
#include "platform/registry/hive.h"
#include "platform/registry/store.h"
#include "platform/registry/registry.h"
#include "platform/registry/state.h"

namespace bp::reg {
namespace detail {

HiveCache gHives[2];
DateOrderCache gDateOrder;
std::string gOsReleasePath = "/etc/os-release";

namespace {

const char* const kFileNames[] = {"registry-machine.txt", "registry-user.txt"};
const char* const kTitles[] = {"Brindlepost registry stand-in: machine hive (HKEY_LOCAL_MACHINE)",
                               "Brindlepost registry stand-in: user hive (HKEY_CURRENT_USER)"};

std::string Folder() { return os::JoinPath(os::ConfigHome(), "Morvil"); }

FileStamp StampOf(const std::string& path) {
  FileStamp s;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtime = st.st_mtim;
  }
  return s;
}

// Reads the hive again when it is new to us or its file changed.
void Refresh(HiveCache& h, const std::string& path) {
  const FileStamp now = StampOf(path);
  if (h.path == path && h.stamp == now) return;
  if (h.path != path) h.filled = false;
  Key fresh;
  if (now.exists) ParseHive(os::ReadFileBytes(path), fresh, path);
  h.root = std::move(fresh);
  h.path = path;
  h.stamp = now;
  ++h.generation;
}

void Save(HiveCache& h, Hive hive) {
  os::WriteFileAtomic(h.path, FormatHive(h.root, kTitles[static_cast<int>(hive)]), true);
  h.stamp = StampOf(h.path);
}

// The folder exists and only its owner may enter it.
void EnsureFolder() {
  const std::string folder = Folder();
  os::CreateFolder(folder, 0700);
  ::chmod(folder.c_str(), 0700);
}

// Holds an exclusive lock on the hive's lock file while a change is made.
class WriteLock {
 public:
  explicit WriteLock(const std::string& hivePath) {
    const std::string lockPath = hivePath + ".lock";
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(fd_);
        fd_ = -1;
        return;
      }
    }
  }
  ~WriteLock() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
  }
  bool Held() const { return fd_ >= 0; }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace

Key& ReadHive(Hive hive) {
  HiveCache& h = gHives[static_cast<int>(hive)];
  Refresh(h, HivePath(hive));
  if (!h.filled) {
    // Write the missing facts into the file; a home that cannot be written
    // keeps them in memory only.
    if (FillFacts(hive, h.root, /*dryRun=*/true) &&
        ChangeHive(hive, [](Key&) { return false; }) != kSuccess) {
      FillFacts(hive, h.root, false);
      ++h.generation;
    }
    h.filled = true;
  }
  return h.root;
}

long ChangeHive(Hive hive, const std::function<bool(Key&)>& change, bool* changed) {
  if (changed) *changed = false;
  HiveCache& h = gHives[static_cast<int>(hive)];
  const std::string path = HivePath(hive);
  try {
    EnsureFolder();
  } catch (const VbError&) {
    return kAccessDenied;
  }
  WriteLock lock(path);
  if (!lock.Held()) return kAccessDenied;
  Refresh(h, path);  // a hive that cannot be parsed is never overwritten
  const bool filledNow = !h.filled && FillFacts(hive, h.root, false);
  h.filled = true;
  const bool didChange = change(h.root);
  if (didChange || filledNow) {
    ++h.generation;
    try {
      Save(h, hive);
    } catch (const VbError&) {
      h.path.clear();  // memory no longer matches the file: read it again
      return kAccessDenied;
    }
  }
  if (changed) *changed = didChange;
  return kSuccess;
}

}  // namespace detail

std::string HivePath(Hive hive) {
  return os::JoinPath(detail::Folder(), detail::kFileNames[static_cast<int>(hive)]);
}

void ResetForTests() {
  for (auto& h : detail::gHives) h = detail::HiveCache{};
  detail::gDateOrder = detail::DateOrderCache{};
  detail::gOsReleasePath = "/etc/os-release";
}

}  // namespace bp::reg
