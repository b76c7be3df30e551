// Wildcard matching and folder listing.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/os/errors.h"
#include "platform/os/os.h"
#include "platform/os/text.h"

namespace bp::os {
namespace {

// Upper-cased code points of UTF-8 text, so that matching is by character
// and ignores case.
std::u32string Folded(std::string_view s) { return text::ToCodePoints(text::ToUpper(s)); }

// "*" and "?" matching with one point of backtracking (the last star).
bool Glob(const std::u32string& p, const std::u32string& s) {
  // pi and si walk the pattern and the name; star remembers the last '*' and mark the name
  // position it was tried from, so a mismatch retries with that star covering one more character.
  // Example, "A*C" against "ABBC": the star first covers nothing, B fails against C, mark moves to
  // 2 and then 3, and C meets C.
  std::size_t pi = 0, si = 0, star = std::u32string::npos, mark = 0;
  while (si < s.size()) {
    if (pi < p.size() && p[pi] == U'*') {
      star = pi++;
      mark = si;
    } else if (pi < p.size() && (p[pi] == U'?' || p[pi] == s[si])) {
      ++pi, ++si;
    } else if (star != std::u32string::npos) {
      pi = star + 1;
      si = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == U'*') ++pi;
  return pi == p.size();
}

enum class EntryKind { kFile, kFolder };

std::vector<std::string> List(const std::string& folder, std::string_view pattern, EntryKind kind) {
  // An empty folder name lists the current folder; the unique_ptr closes the directory however
  // List is left.
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
  // A missing folder is reported with ENOTDIR rather than ENOENT.
  if (!dir) detail::ThrowFileError(errno == ENOENT ? ENOTDIR : errno, folder);
  const bool showHidden = !pattern.empty() && pattern.front() == '.';
  const WildcardPattern match(pattern);
  std::vector<std::string> names;
  while (const dirent* e = ::readdir(dir.get())) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (name.front() == '.' && !showHidden) continue;
    struct stat st;
    // stat follows links, so a link to a file or folder is listed under the kind it points to.
    if (::stat(JoinPath(folder, name).c_str(), &st) != 0) continue;  // vanished or dangling
    const bool wanted = kind == EntryKind::kFile ? S_ISREG(st.st_mode) : S_ISDIR(st.st_mode);
    if (wanted && match.Matches(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const int c = text::CompareNoCase(a, b);
    // Names equal but for case still get a fixed order from the byte comparison: "README" sorts
    // before "readme".
    return c != 0 ? c < 0 : a < b;
  });
  return names;
}

}  // namespace

WildcardPattern::WildcardPattern(std::string_view pattern)
    : full_(Folded(pattern)), hasStarExt_(pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*") {
  if (hasStarExt_) noExt_ = Folded(pattern.substr(0, pattern.size() - 2));
}

bool WildcardPattern::Matches(std::string_view name) const {
  const std::u32string s = Folded(name);
  // The pattern is folded once in the constructor and the name on every call; a name containing a
  // dot never gets the second try, so "*.*" passes "readme" only through the cut pattern "*".
  if (Glob(full_, s)) return true;
  // "name.*" also matches a name without any extension.
  return hasStarExt_ && name.find('.') == std::string_view::npos && Glob(noExt_, s);
}

bool WildcardMatch(std::string_view pattern, std::string_view name) { return WildcardPattern(pattern).Matches(name); }

std::vector<std::string> ListFiles(const std::string& folder, std::string_view pattern) {
  return List(folder, pattern, EntryKind::kFile);
}

std::vector<std::string> ListFolders(const std::string& folder, std::string_view pattern) {
  return List(folder, pattern, EntryKind::kFolder);
}

}  // namespace bp::os
