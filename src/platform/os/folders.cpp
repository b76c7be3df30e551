// Known folders, the environment and path pieces.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/os/os.h"

// Answers where the user's folders, the executable and the current folder are, reads and changes
// the process environment, and joins and splits slash-separated paths as plain strings. Folder
// answers come from environment variables first, then from the password entry of the effective
// user. They pass through TrimSlash, so only a lone "/" keeps a trailing slash. EnvironEntry and
// EnvironBlock walk the process's environ array directly, so earlier SetEnv and UnsetEnv calls
// show up in them.
extern char** environ;

namespace bp::os {
namespace {

const passwd* OwnAccount() { return ::getpwuid(::geteuid()); }

// $name when it is set and not empty, else HomeFolder() + "/" + fallback.
std::string XdgFolder(const char* name, const char* fallback) {
  std::string v = GetEnv(name);
  // A relative value is ignored as well as an empty one: XDG_DATA_HOME set to "data" falls back to
  // HomeFolder() + "/.local/share".
  if (!v.empty() && v.front() == '/') return v;
  return JoinPath(HomeFolder(), fallback);
}

std::string TrimSlash(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

}  // namespace

std::string HomeFolder() {
  std::string h = GetEnv("HOME");
  if (h.empty()) {
    const passwd* pw = OwnAccount();
    // With HOME unset and no account entry, h stays empty and DataHome and ConfigHome become the
    // relative ".local/share" and ".config", because JoinPath returns the other part when one is
    // empty.
    if (pw && pw->pw_dir) h = pw->pw_dir;
  }
  return TrimSlash(h);
}

std::string DataHome() { return TrimSlash(XdgFolder("XDG_DATA_HOME", ".local/share")); }
std::string ConfigHome() { return TrimSlash(XdgFolder("XDG_CONFIG_HOME", ".config")); }

std::string TempFolder() {
  std::string t = GetEnv("TMPDIR");
  // Unlike the XDG variables, a relative TMPDIR is taken as it is.
  return t.empty() ? "/tmp" : TrimSlash(t);
}

std::string ExePath() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Empty when /proc/self/exe cannot be read; ExeFolder then gets ParentFolder(""), which is empty
  // too.
  return ec ? std::string() : p.string();
}

std::string ExeFolder() { return ParentFolder(ExePath()); }

std::string UserName() {
  std::string u = GetEnv("USER");
  if (u.empty()) {
    const passwd* pw = OwnAccount();
    if (pw && pw->pw_name) u = pw->pw_name;
  }
  return u;
}

std::string UserFullName() {
  const passwd* pw = OwnAccount();
  if (pw && pw->pw_gecos) {
    // The full name is the first comma-separated field of the GECOS entry.
    std::string g = pw->pw_gecos;
    // find gives npos when there is no comma, and substr keeps the whole field; "Full Name,Room
    // 4,," gives "Full Name", and a GECOS starting with a comma falls back to UserName().
    g = g.substr(0, g.find(','));
    if (!g.empty()) return g;
  }
  return UserName();
}

std::string CurrentFolder() {
  std::error_code ec;
  auto p = std::filesystem::current_path(ec);
  return ec ? std::string() : p.string();
}

std::string GetEnv(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  return v ? v : "";
}

bool HasEnv(const std::string& name) { return std::getenv(name.c_str()) != nullptr; }

void SetEnv(const std::string& name, const std::string& value) {
  ::setenv(name.c_str(), value.c_str(), 1);
}

void UnsetEnv(const std::string& name) { ::unsetenv(name.c_str()); }

std::string EnvironEntry(int index) {
  // i counts from 1 while environ[i - 1] is read, so index 1 is environ[0]; zero, negative and
  // past-the-end indexes all give "".
  if (index < 1 || environ == nullptr) return "";
  for (int i = 1; environ[i - 1] != nullptr; ++i) {
    if (i == index) return environ[i - 1];
  }
  return "";
}

std::vector<std::string> EnvironBlock() {
  std::vector<std::string> out;
  for (char** e = environ; e && *e; ++e) out.emplace_back(*e);
  return out;
}

std::string JoinPath(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  std::string out(a);
  // Only one slash is dropped from each side: JoinPath("a//", "/b") gives "a//b", and
  // JoinPath("/", "x") gives "/x".
  if (out.back() == '/') out.pop_back();
  if (b.front() == '/') b.remove_prefix(1);
  out += '/';
  out += b;
  return out;
}

std::string ParentFolder(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return "";
  // Trailing slashes are cut first, so "/usr/" gives "/" and "/usr/lib/" gives "/usr"; "/" itself
  // gives "/".
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string FileNameOf(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const auto slash = path.rfind('/');
  // "a/b/" gives "b", while "/" gives "" because its only slash is the last character.
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace bp::os
