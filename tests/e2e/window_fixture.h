// Runs of the real program's window under Xvfb with a scripted person (see
// the window module's script steps), and the "ui report: ..." lines it
// prints, read back as fields. Pictures go to the build's screenshots folder.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/harness.h"

namespace bp::e2e {

// One "ui report: ..." line of the window's script, as its fields; the
// caption runs to the end of the line.
using Fields = std::map<std::string, std::string>;

inline std::vector<Fields> Reports(const std::string& out, const std::string& what) {
  std::vector<Fields> found;
  std::istringstream lines(out);
  const std::string head = "ui report: " + what + " ";
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(head, 0) != 0) continue;
    Fields f;
    std::string rest = line.substr(head.size());
    if (size_t at = rest.find("caption="); at != std::string::npos) {
      f["caption"] = rest.substr(at + 8);
      rest.erase(at);
    }
    std::istringstream words(rest);
    for (std::string w; words >> w;)
      if (size_t eq = w.find('='); eq != std::string::npos) f[w.substr(0, eq)] = w.substr(eq + 1);
    found.push_back(f);
  }
  return found;
}

inline int Num(const Fields& f, const std::string& key) {
  auto it = f.find(key);
  return it == f.end() ? -1 : std::stoi(it->second);
}

// Right and bottom edges of a control inside its window.
inline int Right(const Fields& f) { return Num(f, "x") + Num(f, "w"); }
inline int Bottom(const Fields& f) { return Num(f, "y") + Num(f, "h"); }

class WindowRun : public E2E {
 public:
  using E2E::Bin;
  using E2E::Company;
  using E2E::Dump;
  using E2E::In;
  using E2E::Settings;
  using E2E::Shell;

  void SetUp() override {
    E2E::SetUp();
    shots_ = fs::path(BP_BINARY_DIR) / "screenshots";
    fs::create_directories(shots_);
  }
  std::string Shot(const std::string& name) const { return (shots_ / ("results-" + name + ".png")).string(); }

  // The window's run under Xvfb (as RunWindow does); its reports are read
  // from `out`. `path`: the PATH the program alone sees, when given.
  RunResult Window(const std::string& script, const std::string& screen = "1280x1024",
                   const std::string* path = nullptr) {
    const fs::path steps = In().parent_path() / "ui-script.txt";
    WriteAll(steps, script);
    std::string cmd = "env BRINDLEPOST_UI_SCRIPT='" + steps.string() + "' xvfb-run -a -s '-screen 0 " + screen +
                      "x24' " + (path ? "env PATH='" + *path + "' " : std::string()) + Bin("brindlepost") +
                      " --window";
    RunResult r = Shell(cmd, 240);
    out = lastOut_;
    EXPECT_NE(r.status, 124) << "the window never closed: " << r.err;
    EXPECT_EQ(r.err.find("ui script:"), std::string::npos) << r.err;
    return r;
  }
  Fields One(const std::string& what, size_t nth = 0) {
    std::vector<Fields> all = Reports(out, what);
    EXPECT_GT(all.size(), nth) << "no report " << nth << " of " << what << "\n" << out;
    return nth < all.size() ? all[nth] : Fields{};
  }

  std::string out;
  fs::path shots_;
};

}  // namespace bp::e2e
