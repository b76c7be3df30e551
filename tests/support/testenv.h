// Test helpers: a private temporary home for every test that touches files,
// the registry stand-in or the data folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace bp::test {

// Creates a fresh folder under the system temp folder and points HOME,
// XDG_DATA_HOME and XDG_CONFIG_HOME into it. Removed again on destruction.
class TempHome {
 public:
  TempHome() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "bp-test-XXXXXX").string();
    char* made = ::mkdtemp(tmpl.data());
    root_ = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
    old_home_ = Get("HOME");
    old_data_ = Get("XDG_DATA_HOME");
    old_config_ = Get("XDG_CONFIG_HOME");
    std::filesystem::create_directories(root_ / "home");
    ::setenv("HOME", (root_ / "home").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root_ / "home/.local/share").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root_ / "home/.config").c_str(), 1);
  }
  ~TempHome() {
    Restore("HOME", old_home_);
    Restore("XDG_DATA_HOME", old_data_);
    Restore("XDG_CONFIG_HOME", old_config_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path Home() const { return root_ / "home"; }
  std::filesystem::path DataHome() const { return root_ / "home/.local/share"; }
  std::filesystem::path ConfigHome() const { return root_ / "home/.config"; }

 private:
  static std::pair<bool, std::string> Get(const char* n) {
    const char* v = std::getenv(n);
    return {v != nullptr, v ? v : ""};
  }
  static void Restore(const char* n, const std::pair<bool, std::string>& v) {
    if (v.first) ::setenv(n, v.second.c_str(), 1); else ::unsetenv(n);
  }
  std::filesystem::path root_;
  std::pair<bool, std::string> old_home_, old_data_, old_config_;
};

// The shared reference folder (samples, schema); empty when it is absent.
// Looked for beside the source tree, then in $BP_SHARED (a clone made
// elsewhere names it there; .ci/run does so for the repository it came from).
inline std::filesystem::path SharedDir() {
  std::vector<std::filesystem::path> candidates{BP_SHARED_DIR};
  if (const char* env = std::getenv("BP_SHARED")) candidates.emplace_back(env);
  for (const auto& p : candidates) {
    std::error_code ec;
    if (!p.empty() && std::filesystem::exists(p / "qbxml", ec)) return p;
  }
  return {};
}

// True when tests must fail rather than skip for a missing shared folder.
inline bool InCI() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

}  // namespace bp::test
