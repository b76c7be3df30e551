// Files and folders: existence, create, copy, move, rename, delete, length
// and times.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/error.h"
#include "platform/os/errors.h"
#include "platform/os/os.h"
#include "platform/os/state.h"

namespace bp::os {
namespace {

using detail::ThrowFileError;

// The path as the system sees it ends at its first NUL; an empty one names
// nothing (ENOENT), which needs no system call.
bool StatOf(const std::string& path, struct stat& st) {
  if (path.c_str()[0] == '\0') {
    errno = ENOENT;
    return false;
  }
  return ::stat(path.c_str(), &st) == 0;
}

// Closes a descriptor when it goes out of scope.
struct Fd {
  // Owns the descriptor: each early throw in CopyBytes still closes what was opened.
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// The source is opened and checked first, so a missing source is reported on from before the
// target is touched; a folder source goes to ThrowFileError as EISDIR, which the mapping turns
// into Path/File access error.
void CopyBytes(const std::string& from, const std::string& to, bool overwrite) {
  Fd in{::open(from.c_str(), O_RDONLY | O_CLOEXEC)};
  if (in.fd < 0) ThrowFileError(errno, from);
  struct stat src;
  if (::fstat(in.fd, &src) != 0) ThrowFileError(errno, from);
  if (S_ISDIR(src.st_mode)) ThrowFileError(EISDIR, from);
  struct stat dst;
  if (StatOf(to, dst)) {
    // Without overwrite an existing target fails as File already exists before it is truncated.
    if (!overwrite) detail::ThrowVb(kErrFileAlreadyExists);
    // Copying a file onto itself would truncate it before reading it.
    if (dst.st_dev == src.st_dev && dst.st_ino == src.st_ino) detail::ThrowVb(kErrPathFileAccess);
  }
  // A new target gets the source's permission bits, less the umask; an existing one keeps its own
  // mode.
  Fd out{::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, src.st_mode & 0777)};
  if (out.fd < 0) ThrowFileError(errno, to);
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(in.fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(errno, from);
    }
    if (n == 0) break;
    // write may take fewer bytes than asked, so the rest of the chunk is written until done
    // reaches n; EINTR retries the same call.
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out.fd, buf + done, static_cast<size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        ThrowFileError(errno, to);
      }
      done += w;
    }
  }
  // The copy keeps the source's modification time, as the original did.
  const timespec times[2] = {src.st_atim, src.st_mtim};
  ::futimens(out.fd, times);
}

// rename() that refuses to replace an existing target.
int RenameNoReplace(const std::string& from, const std::string& to) {
  // RENAME_NOREPLACE fails with EEXIST when the target exists, in the same step as the rename.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // EINVAL and ENOSYS mean the flag is not supported here; any other errno is the rename's real
  // failure and is returned.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the flag: test first, then rename.
  struct stat st;
  // lstat, so a symlink at the target counts as existing even when it points nowhere.
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

TimePoint FromTimespec(std::int64_t sec, std::uint32_t nsec) {
  return TimePoint(std::chrono::duration_cast<TimePoint::duration>(
      std::chrono::seconds(sec) + std::chrono::nanoseconds(nsec)));
}

struct statx StatxOf(const std::string& path) {
  struct statx sx {};
  // stx_mask reports which of the two requested times the file system filled in.
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_MTIME | STATX_BTIME, &sx) != 0) {
    ThrowFileError(errno, path);
  }
  return sx;
}

}  // namespace

bool FileExists(const std::string& path) {
  struct stat st;
  return StatOf(path, st) && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path) {
  struct stat st;
  return StatOf(path, st) && S_ISDIR(st.st_mode);
}

// Same device and inode, so two paths reaching one folder through different links match.
bool SameFolder(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return StatOf(a, sa) && StatOf(b, sb) && S_ISDIR(sa.st_mode) && S_ISDIR(sb.st_mode) &&
         detail::IdOfStat(sa) == detail::IdOfStat(sb);
}

std::optional<FileId> IdOf(const std::string& path) {
  struct stat st;
  if (!StatOf(path, st)) return std::nullopt;
  return detail::IdOfStat(st);
}

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat st;
  if (!StatOf(path, st) || !S_ISREG(st.st_mode)) return std::nullopt;
  // Modification time in nanoseconds: tv_sec 2 and tv_nsec 5 give 2000000005.
  const std::int64_t ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return FileStamp{detail::IdOfStat(st), static_cast<std::int64_t>(st.st_size), ns};
}

std::string RealPath(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string out(real);
  std::free(real);
  return out;
}

PathKind KindOf(const std::string& path) {
  struct stat st;
  if (!StatOf(path, st)) return PathKind::kNone;
  return S_ISREG(st.st_mode) ? PathKind::kFile : S_ISDIR(st.st_mode) ? PathKind::kFolder : PathKind::kOther;
}

bool PathExists(const std::string& path) {
  struct stat st;
  // Unlike FileExists this does not follow a final symlink, so a dangling link exists here.
  return ::lstat(path.c_str(), &st) == 0;
}

bool CanReadFile(const std::string& path, std::string* reason) {
  if (::access(path.c_str(), R_OK) == 0) return true;
  if (reason) *reason = std::strerror(errno);
  return false;
}

// Mode letters: a appends, w truncates, wx fails on an existing file, + adds reading; any other
// mode, null included, returns nullptr with errno EINVAL. Files it creates get 0600 before the
// umask.
std::FILE* OpenPrivateFile(const std::string& path, const char* mode) {
  const std::string m = mode ? mode : "";
  int flags = O_CLOEXEC | O_CREAT | (m.find('+') != std::string::npos ? O_RDWR : O_WRONLY);
  if (!m.empty() && m[0] == 'a') {
    flags |= O_APPEND;
  } else if (!m.empty() && m[0] == 'w') {
    flags |= m.find('x') != std::string::npos ? O_EXCL : O_TRUNC;
  } else {
    errno = EINVAL;
    return nullptr;
  }
  const int fd = ::open(path.c_str(), flags, 0600);
  if (fd < 0) return nullptr;
  const char* fdMode = m[0] == 'a' ? (flags & O_RDWR ? "a+b" : "ab") : (flags & O_RDWR ? "w+b" : "wb");
  std::FILE* f = ::fdopen(fd, fdMode);
  if (!f) {
    // errno is saved around close so the caller sees fdopen's error.
    const int e = errno;
    ::close(fd);
    errno = e;
  }
  return f;
}

void CreateFolder(const std::string& path, unsigned mode) {
  if (path.empty()) detail::ThrowVb(err::kPathNotFound);
  if (FolderExists(path)) return;
  const std::string parent = ParentFolder(path);
  // Parents are created first; stopping when the parent equals the path ends the recursion at the
  // root.
  if (!parent.empty() && parent != path) CreateFolder(parent, mode);
  // EEXIST is accepted only when a folder now stands there, as when another process created it
  // meanwhile.
  if (::mkdir(path.c_str(), mode) != 0 && !(errno == EEXIST && FolderExists(path))) {
    ThrowFileError(errno, path);
  }
}

void DeleteFolder(const std::string& path, bool recursive) {
  if (!FolderExists(path)) detail::ThrowVb(err::kPathNotFound);
  if (recursive) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    if (ec) ThrowFileError(ec.value(), path);
    return;
  }
  if (::rmdir(path.c_str()) != 0) {
    // A non-empty folder becomes EBUSY, which ThrowFileError's default turns into Path/File access
    // error rather than File already exists.
    ThrowFileError(errno == ENOTEMPTY || errno == EEXIST ? EBUSY : errno, path);
  }
}

void CopyFile(const std::string& from, const std::string& to, bool overwrite) {
  CopyBytes(from, to, overwrite);
}

void MoveFile(const std::string& from, const std::string& to) {
  // PathExists uses lstat, so a symlink itself can be moved.
  if (!PathExists(from)) ThrowFileError(ENOENT, from);
  const int e = RenameNoReplace(from, to);
  if (e == 0) return;
  // EEXIST, ENOTDIR and ENOENT point at the target's side, since the source was just seen to
  // exist; other errors name the source.
  if (e != EXDEV) ThrowFileError(e, e == EEXIST || e == ENOTDIR || e == ENOENT ? to : from);
  // Another file system: copy, then remove the source.
  if (PathExists(to)) detail::ThrowVb(kErrFileAlreadyExists);
  if (FolderExists(from)) {
    std::error_code ec;
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive, ec);
    if (ec) ThrowFileError(ec.value(), to);
    std::filesystem::remove_all(from, ec);
    if (ec) ThrowFileError(ec.value(), from);
    return;
  }
  // The source is removed only after the whole copy succeeded.
  CopyBytes(from, to, false);
  if (::unlink(from.c_str()) != 0) ThrowFileError(errno, from);
}

void RenameFile(const std::string& from, const std::string& to) { MoveFile(from, to); }

void DeleteFile(const std::string& path) {
  struct stat st;
  // lstat, so a symlink to a folder is unlinked as a link while a real folder is refused.
  if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) detail::ThrowVb(kErrPathFileAccess);
  if (::unlink(path.c_str()) != 0) ThrowFileError(errno, path);
}

std::int64_t FileLength(const std::string& path) {
  struct stat st;
  if (!StatOf(path, st)) ThrowFileError(errno, path);
  return static_cast<std::int64_t>(st.st_size);
}

TimePoint FileCreated(const std::string& path) {
  // A set override answers first when it returns true; otherwise the birth time is used where the
  // file system reports one, else the modification time.
  if (gCreationOverride) {
    TimePoint t;
    if (gCreationOverride(path, t)) return t;
  }
  const struct statx sx = StatxOf(path);
  if (sx.stx_mask & STATX_BTIME) return FromTimespec(sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec);
  return FromTimespec(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
}

TimePoint FileModified(const std::string& path) {
  const struct statx sx = StatxOf(path);
  return FromTimespec(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
}

void SetFileModified(const std::string& path, TimePoint when) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
  timespec times[2];
  times[0].tv_sec = 0;
  // UTIME_OMIT leaves the access time as it is.
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(ns / 1000000000);
  times[1].tv_nsec = static_cast<long>(ns % 1000000000);
  // Negative times round toward zero: -1.5 s gives tv_sec -1 and tv_nsec -500000000, normalized to
  // -2 and 500000000.
  if (times[1].tv_nsec < 0) {
    times[1].tv_nsec += 1000000000;
    times[1].tv_sec -= 1;
  }
  if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) ThrowFileError(errno, path);
}

void SetCreationOverride(CreationOverride override) { gCreationOverride = std::move(override); }

}  // namespace bp::os
