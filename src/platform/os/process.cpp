// Processes started from an argument vector (no shell), the desktop's
// default handler and the single-instance lock.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <utility>

#include "platform/error.h"
#include "platform/os/errors.h"
#include "platform/os/filelock.h"
#include "platform/os/os.h"
#include "platform/os/state.h"

// posix_spawn hands this array to each child, so children see the environment as SetEnv and
// UnsetEnv left it.
extern char** environ;

namespace bp::os {
namespace {

// Result codes of the original shell's open call.
constexpr int kShellOk = 42;
constexpr int kShellFileNotFound = 2;
constexpr int kShellNoAssociation = 31;

// Collects children started earlier without waiting that have ended since.
void ReapBackground() {
  // StartProcess calls this before each start, so background children that have ended do not stay
  // zombies.
  auto& kids = gBackgroundChildren;
  kids.erase(std::remove_if(kids.begin(), kids.end(),
                            [](pid_t pid) {
                              int status;
                              // waitpid gives the pid once the child has ended (reaping it) and -1
                              // when it is no longer a child; both drop the entry, and only 0
                              // (still running) keeps it.
                              return ::waitpid(pid, &status, WNOHANG) != 0;
                            }),
             kids.end());
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

bool LooksLikeAddress(const std::string& target) {
  // Such a target is handed on as it is and never checked on disk.
  return target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0;
}

}  // namespace

std::string FindProgram(const std::string& name) {
  if (name.empty()) return "";
  // A name with a slash is not searched in PATH; it is checked as given, relative to the current
  // folder.
  if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : "";
  const std::string path = GetEnv("PATH");
  std::size_t from = 0;
  for (;;) {
    const std::size_t colon = path.find(':', from);
    // Cuts the next PATH entry; an empty entry (from "::", a leading or trailing colon, or an
    // empty PATH) means the current folder, so "/bin::/usr/bin" tries /bin, . and /usr/bin.
    const std::string dir = path.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
    const std::string candidate = JoinPath(dir.empty() ? "." : dir, name);
    // The FileExists test keeps a searchable folder of the same name from being taken as the
    // program.
    if (FileExists(candidate) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string::npos) return "";
    from = colon + 1;
  }
}

int StartProcess(const std::vector<std::string>& argv, bool wait, const std::string& workFolder) {
  ReapBackground();
  if (argv.empty() || argv[0].empty()) detail::ThrowVb(err::kFileNotFound);
  std::string program = FindProgram(argv[0]);
  if (program.empty()) detail::ThrowVb(err::kFileNotFound);
  // The child changes folder before it starts the program: name it fully.
  if (program.front() != '/') program = JoinPath(CurrentFolder(), program);
  // Checked before spawning, so a missing work folder gives path not found instead of a spawn
  // error.
  if (!workFolder.empty() && !FolderExists(workFolder)) detail::ThrowVb(err::kPathNotFound);

  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The folder change happens in the child, which is why the program path was made absolute above.
  if (!workFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workFolder.c_str());
  pid_t pid = 0;
  // posix_spawn returns its error number rather than setting errno, so rc is what goes to
  // ThrowFileError.
  const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) detail::ThrowFileError(rc, program);
  if (!wait) {
    // The pid is kept so that a later StartProcess reaps the child after it ends.
    gBackgroundChildren.push_back(pid);
    return static_cast<int>(pid);
  }
  return WaitFor(pid);
}

int ShellOpen(const std::string& target, const std::string& workFolder, std::string* failure) {
  auto fail = [&](int code, std::string why) {
    if (failure) *failure = std::move(why);
    return code;
  };
  if (target.empty()) return fail(kShellFileNotFound, "Nothing to open: the name is empty");
  std::string what = target;  // a local name is handed on as a full path
  if (!LooksLikeAddress(target)) {
    // A relative target is resolved against workFolder first and then against the current folder:
    // "notes.txt" with workFolder "/srv" becomes "/srv/notes.txt".
    if (target.front() != '/' && !workFolder.empty()) what = JoinPath(workFolder, target);
    // The handler starts inside the work folder and reads a leading "-" as an
    // option of its own: it gets the full path.
    if (what.front() != '/') what = JoinPath(CurrentFolder(), what);
    if (!PathExists(what)) return fail(kShellFileNotFound, "Cannot open " + what + ": it does not exist");
  }
  // Local names are absolute by now, so only an address can still begin with "-".
  if (what.front() == '-') return fail(kShellFileNotFound, "Cannot open " + target + ": not a file or an address");
  const std::string opener = FindProgram("xdg-open");
  if (opener.empty()) {
    return fail(kShellNoAssociation,
                "Cannot open " + target + ": xdg-open (package xdg-utils) is not installed");
  }
  try {
    // Not waited for: xdg-open's own exit status is never seen, so a handler that fails after it
    // starts still yields kShellOk.
    StartProcess({opener, what}, false, workFolder);
  } catch (const VbError& e) {
    // Any VbError from StartProcess, such as a missing work folder, becomes kShellFileNotFound
    // with its description.
    return fail(kShellFileNotFound, "Cannot open " + target + ": " + e.Description());
  }
  if (failure) failure->clear();
  return kShellOk;
}

bool AnotherInstanceRunning(const std::string& product) {
  // Asking again from the holding process gives false without touching the file.
  if (gInstanceLockFd >= 0) return false;  // this process holds it already
  const std::string folder = JoinPath(JoinPath(DataHome(), "Morvil"), product);
  CreateFolder(folder, 0700);  // the product's data folder holds customers' data
  // LockFile returns -1 only when another open file holds the flock; other failures throw out of
  // this function.
  const int fd = LockFile(JoinPath(folder, product + ".lock"));
  if (fd < 0) return true;
  // Record who holds it; the lock itself is what counts.
  const std::string pid = std::to_string(::getpid()) + "\n";
  // The file is emptied first so that a shorter pid leaves no digits of an older, longer one.
  if (::ftruncate(fd, 0) == 0 && ::write(fd, pid.data(), pid.size()) < 0) {
    // the pid is informative only
  }
  // The descriptor stays open for the life of the process: closing it would release the flock.
  gInstanceLockFd = fd;
  return false;
}

int LockFile(const std::string& path) {
  // The lock file is created owner-only; O_CLOEXEC keeps children from StartProcess from
  // inheriting the descriptor and with it a share of the lock.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) detail::ThrowFileError(errno, path);
  int rc;
  do {
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of blocking; EINTR is
    // retried.
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int e = errno;
    ::close(fd);
    // The descriptor is closed before returning, so a failed attempt leaves nothing open.
    if (e == EWOULDBLOCK) return -1;
    detail::ThrowFileError(e, path);
  }
  return fd;
}

void UnlockFile(int handle) {
  if (handle < 0) return;
  ::flock(handle, LOCK_UN);
  ::close(handle);
}

namespace {

// The descriptors LockFileItself opened, by the file they belong to; never closed.
std::map<FileId, int>& KeptFiles() {
  static std::map<FileId, int> kept;
  return kept;
}

}  // namespace

int LockFileItself(const std::string& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) detail::ThrowFileError(errno, path);
  auto& kept = KeptFiles();
  // Keyed by device and inode so every path to one file reuses one descriptor: flock locks belong
  // to an open file, and a second open of the same file would conflict with the first.
  auto it = kept.find(detail::IdOfStat(st));
  if (it == kept.end()) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) detail::ThrowFileError(errno, path);
    struct stat opened{};
    // When fstat fails, the key comes from the earlier stat.
    if (::fstat(fd, &opened) != 0) opened = st;
    // The key comes from the opened descriptor, so a file replaced between stat and open is
    // recorded under the file actually opened.
    it = kept.emplace(detail::IdOfStat(opened), fd).first;
  }
  int rc;
  do {
    rc = ::flock(it->second, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  // Every call for one file returns the same descriptor, which stays open after UnlockFileItself.
  if (rc == 0) return it->second;
  if (errno == EWOULDBLOCK) return -1;
  detail::ThrowFileError(errno, path);
}

void UnlockFileItself(int handle) {
  if (handle >= 0) ::flock(handle, LOCK_UN);
}

void ReleaseInstanceLock() {
  // UnlockFile ignores -1, so releasing when no lock is held does nothing.
  UnlockFile(gInstanceLockFd);
  gInstanceLockFd = -1;
}

}  // namespace bp::os
