// Reading files (bytes, decoded text, line by line) and writing them,
// including the atomic write through a temporary file.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "platform/os/errors.h"
#include "platform/os/os.h"
#include "platform/os/text.h"

namespace bp::os {
namespace {

using detail::ThrowFileError;

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    const ssize_t w = ::write(fd, bytes.data(), bytes.size());
    if (w < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(errno, path);
    }
    bytes.remove_prefix(static_cast<std::size_t>(w));
  }
}

}  // namespace

namespace {

// Large buffers are asked to be backed by huge pages: filling a file-sized
// buffer then costs a few hundred page faults instead of one per 4 KB page.
void AdviseHugePages(char* data, std::size_t size) {
  constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
  if (size < 2 * kHuge) return;
  const auto begin = (reinterpret_cast<std::uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(kHuge - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace

std::string ReadFileBytes(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowFileError(errno, path);
  // The buffer is sized once from the file's size, so the bytes are read
  // straight into it and never copied to a bigger one.
  std::string out;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    out.reserve(static_cast<std::size_t>(st.st_size));
    AdviseHugePages(out.data(), out.capacity());
  }
  char spare[1 << 16];
  for (;;) {
    const std::size_t at = out.size();
    const bool room = out.capacity() > at;
    if (room) out.resize(out.capacity());
    const ssize_t n = room ? ::read(fd, out.data() + at, out.size() - at) : ::read(fd, spare, sizeof spare);
    if (room) out.resize(at + static_cast<std::size_t>(n > 0 ? n : 0));
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      ThrowFileError(e, path);
    }
    if (n == 0) break;
    if (!room) out.append(spare, static_cast<std::size_t>(n));  // the file grew, or has no size
  }
  ::close(fd);
  return out;
}

std::string ReadTextFile(const std::string& path) { return text::DecodeInput(ReadFileBytes(path)); }

LineReader::LineReader(const std::string& path, LineEnds ends) { Open(path, ends); }

void LineReader::Open(const std::string& path, LineEnds ends) { OpenText(ReadFileBytes(path), ends); }

void LineReader::OpenText(std::string text, LineEnds ends) {
  text_ = text::DecodeInput(std::move(text));
  pos_ = 0;
  ends_ = ends;
}

bool LineReader::ReadLine(std::string& line) {
  line.clear();
  if (AtEnd()) return false;
  const std::size_t stop =
      text_.find_first_of(ends_ == LineEnds::kLf ? std::string_view("\n") : std::string_view("\r"), pos_);
  const std::size_t end = stop == std::string::npos ? text_.size() : stop;
  line.assign(text_, pos_, end - pos_);
  pos_ = end;
  if (stop == std::string::npos) return true;
  if (ends_ == LineEnds::kLf) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pos_ += 1;
  } else {
    pos_ += (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ? 2 : 1;
  }
  return true;
}

void LineReader::Close() {
  text_.clear();
  pos_ = 0;
}

void WriteTextFile(const std::string& path, std::string_view text, bool append) {
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) ThrowFileError(errno, path);
  try {
    WriteAll(fd, text, path);
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) ThrowFileError(errno, path);
}

void WriteFileAtomic(const std::string& path, std::string_view bytes, bool ownerOnly) {
  const std::string folder = ParentFolder(path);
  std::string tmpl = JoinPath(folder.empty() ? "." : folder, "." + FileNameOf(path) + ".tmp-XXXXXX");
  const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) ThrowFileError(errno, path);
  bool open = true;
  try {
    // mkostemp makes the file 0600; widen it to the usual mode unless the
    // file must stay the owner's.
    if (!ownerOnly) {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      ::fchmod(fd, 0666 & ~mask);
    }
    WriteAll(fd, bytes, path);
    if (::fsync(fd) != 0) ThrowFileError(errno, path);
    open = false;
    if (::close(fd) != 0) ThrowFileError(errno, path);
  } catch (...) {
    if (open) ::close(fd);
    ::unlink(tmpl.c_str());
    throw;
  }
  if (::rename(tmpl.c_str(), path.c_str()) != 0) {
    const int e = errno;
    ::unlink(tmpl.c_str());
    ThrowFileError(e, path);
  }
}

}  // namespace bp::os
