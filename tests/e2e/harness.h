// Runs the real brindlepost and qbhost programs in a private home: company
// files of the host stand-in, a settings file, input folders, and what the
// run left behind (exit status, standard error, error and debug logs).
#pragma once

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/iif_text.h"

#include <gtest/gtest.h>

#include "support/testenv.h"

namespace bp::e2e {

namespace fs = std::filesystem;

struct RunResult {
  int status = -1;  // exit status; 124 when the run was still going at its time limit
  std::string err;  // standard error (unseen messages land there)
};

inline std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteAll(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << text;
}

inline int CountOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The request that adds an account of that type (and number) to a company.
inline std::string AccountAddRq(const std::string& name, const std::string& type, const std::string& number = "") {
  return "<AccountAddRq><AccountAdd><Name>" + name + "</Name><AccountType>" + type + "</AccountType>" +
         (number.empty() ? "" : "<AccountNumber>" + number + "</AccountNumber>") + "</AccountAdd></AccountAddRq>";
}

class E2E : public ::testing::Test {
 protected:
  void SetUp() override {
    in_ = home_.Root() / "in";
    fs::create_directories(in_);
    fs::create_directories(DataFolder());
  }

  fs::path DataFolder() const { return home_.DataHome() / "Morvil" / "Brindlepost"; }
  fs::path In() const { return in_; }

  static std::string Bin(const std::string& name) { return std::string(BP_BINARY_DIR) + "/src/app/" + name; }

  // Runs a shell command line in the private home; output to files.
  RunResult Shell(const std::string& cmd, int seconds = 60) {
    fs::path out = home_.Root() / "stdout.txt", err = home_.Root() / "stderr.txt";
    std::string line = "cd '" + home_.Root().string() + "' && timeout " + std::to_string(seconds) + " " + cmd +
                       " < /dev/null > '" + out.string() + "' 2> '" + err.string() + "'";
    return RunLine(line, out, err);
  }

  RunResult Brindlepost(const std::vector<std::string>& args, int seconds = 60) {
    return Shell(BrindlepostCommand(args), seconds);
  }

  // Every run watches an input file that changed in the last few seconds
  // until it holds still (it may still be being written). Before a command
  // line that runs brindlepost, the files a test has just written in full
  // (in the input folder, or named by a quoted '/FILE=' word) are dated a
  // minute back so that the run does not wait for them; a file dated ahead
  // of the clock is left as the test dated it.
  void SettleWritten(const std::string& cmd) const {
    const auto now = fs::file_time_type::clock::now();
    auto settle = [now](const fs::path& p) {
      std::error_code ec;
      if (!fs::is_regular_file(p, ec)) return;
      const auto at = fs::last_write_time(p, ec);
      if (!ec && at > now - std::chrono::seconds(10) && at <= now + std::chrono::seconds(1))
        fs::last_write_time(p, now - std::chrono::minutes(1), ec);
    };
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(in_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      settle(it->path());
    for (size_t at = cmd.find("'/FILE="); at != std::string::npos; at = cmd.find("'/FILE=", at + 1)) {
      const size_t from = at + 7, to = cmd.find('\'', from);
      if (to != std::string::npos) settle(cmd.substr(from, to - from));
    }
  }

  // A run that is expected to stay open: it is stopped once its standard
  // error or its debug log holds `text` (status 124, as if its time had run
  // out) or when it ends by itself. The limit only guards against a hang.
  RunResult BrindlepostUntil(const std::vector<std::string>& args, const std::string& text, int seconds = 300) {
    const std::string err = (home_.Root() / "stderr.txt").string(), out = (home_.Root() / "stdout.txt").string();
    std::string line = "cd '" + home_.Root().string() + "' && { " + BrindlepostCommand(args) + " < /dev/null > '" +
                       out + "' 2> '" + err + "' & pid=$!; i=0; while kill -0 $pid 2>/dev/null && ! grep -qsF '" +
                       text + "' '" + err + "' '" + DataFolder().string() + "'/Debug_*.Log && [ $i -lt " +
                       std::to_string(seconds * 10) + " ]; do sleep 0.1; i=$((i+1)); done; if kill -0 $pid 2>/dev/null; "
                       "then kill $pid; wait $pid; exit 124; fi; wait $pid; }";
    return RunLine(line, out, err);
  }

  // A run whose questions are answered at a terminal: each "\n" of
  // `answers` ends one typed answer.
  RunResult BrindlepostTyping(const std::vector<std::string>& args, const std::string& answers) {
    const fs::path out = home_.Root() / "stdout.txt", err = home_.Root() / "stderr.txt";
    std::string typed;
    for (char c : answers) typed += c == '\n' ? std::string("\\n") : std::string(1, c);
    return RunLine("cd '" + home_.Root().string() + "' && printf '" + typed + "' | timeout 60 script -qec \"" +
                       BrindlepostCommand(args) + "\" /dev/null > '" + out.string() + "' 2> '" + err.string() + "'",
                   out, err);
  }

  // The command line of a brindlepost run with these arguments.
  static std::string BrindlepostCommand(const std::vector<std::string>& args) {
    std::string cmd = Bin("brindlepost");
    for (const std::string& a : args) cmd += " '" + a + "'";
    return cmd;
  }

  // Runs a shell line that sends its output to the files `out` and `err`.
  RunResult RunLine(const std::string& line, const fs::path& out, const fs::path& err) {
    if (line.find(Bin("brindlepost")) != std::string::npos) SettleWritten(line);
    int raw = std::system(line.c_str());
    RunResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = ReadAll(err);
    lastOut_ = ReadAll(out);
    return r;
  }

  // A company of the stand-in (of the edition given, else the host's
  // default); open in the host when asked.
  fs::path Company(const std::string& name, bool open = true, const std::string& edition = "") {
    fs::path file = home_.Root() / (name + ".qbw");
    const std::string ed = edition.empty() ? "" : " --edition " + edition;
    EXPECT_EQ(Shell(Bin("qbhost") + " new '" + file.string() + "' --company '" + name + "'" + ed).status, 0);
    if (open) {
      EXPECT_EQ(Shell(Bin("qbhost") + " open '" + file.string() + "'").status, 0);
    }
    return file;
  }

  // Sends qbXML requests (continue on error) straight to a stand-in company,
  // through a request file of that name in the private home.
  void HostDo(const fs::path& company, const std::string& requests, const std::string& file = "seed.xml") {
    HostDoAt(company, "13.0", requests, file);
  }
  // The same in the qbXML version given (the Online Edition speaks 6.0).
  void HostDoAt(const fs::path& company, const std::string& version, const std::string& requests,
                const std::string& file = "seed.xml") {
    const fs::path rq = home_.Root() / file;
    WriteAll(rq, "<?xml version=\"1.0\"?>\n<?qbxml version=\"" + version + "\"?>\n<QBXML><QBXMLMsgsRq "
                 "onError=\"continueOnError\">" + requests + "</QBXMLMsgsRq></QBXML>\n");
    EXPECT_EQ(Shell(Bin("qbhost") + " do '" + company.string() + "' '" + rq.string() + "'").status, 0);
  }

  // Gives the files of the folder (and its subfolders) a time a minute
  // back: a monitoring pass leaves files that changed within the last few
  // seconds for the next pass, as they may still be being copied.
  static void Settle(const fs::path& folder) {
    const auto past = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    for (const auto& e : fs::recursive_directory_iterator(folder))
      if (e.is_regular_file()) fs::last_write_time(e.path(), past);
  }
  // A file of the input folder written, its folder settled.
  void WriteSettled(const std::string& name, const std::string& text) {
    WriteAll(In() / name, text);
    Settle(In());
  }
  // "@" in a text stands for the input folder.
  std::string At(std::string text) const {
    for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, In().string());
    return text;
  }
  // The input file written; the arguments of its run with /CLOSE.
  std::vector<std::string> FileRun(const std::string& name, const std::string& text) {
    WriteAll(In() / name, text);
    return {"/FILE=" + (In() / name).string(), "/CLOSE"};
  }

  // The real program's window under a virtual display (Xvfb).
  static bool HaveWindow() {
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0 && fs::exists(Bin("brindlepost_qt.so"));
  }
  // Runs the program's window with the UI script given (see the scripted
  // person of the window module); env: extra "NAME=value" words.
  RunResult RunWindow(const std::string& script, const std::vector<std::string>& args = {},
                      const std::string& screen = "1280x1024", const std::string& env = "") {
    const fs::path steps = In().parent_path() / "ui-script.txt";
    WriteAll(steps, script);
    std::string cmd = "env " + env + (env.empty() ? "" : " ") + "BRINDLEPOST_UI_SCRIPT='" + steps.string() +
                      "' xvfb-run -a -s '-screen 0 " + screen + "x24' " + Bin("brindlepost") + " --window";
    for (const std::string& a : args) cmd += " '" + a + "'";
    return Shell(cmd, 240);
  }

  std::string Dump(const fs::path& company) {
    Shell(Bin("qbhost") + " dump '" + company.string() + "'");
    return lastOut_;
  }

  // The settings file: the main window's options (key -> saved value) and
  // other windows' sections. The zero-tax item is set so that runs are clean.
  void Settings(std::map<std::string, std::string> main,
                const std::map<std::string, std::map<std::string, std::string>>& others = {}) {
    main.emplace("cboZeroTaxItem", "Out of State");
    main.emplace("filText", in_.string() + "/");
    std::string text;
    auto section = [&](const std::string& name, const std::map<std::string, std::string>& keys) {
      text += "[" + name + "]\r\n";
      for (const auto& [k, v] : keys) text += k + "=" + v + "\r\n";
      text += "[]\r\n";
    };
    section("frmMain", main);
    for (const auto& [name, keys] : others) section(name, keys);
    WriteAll(DataFolder() / "Brindlepost.ini", text);
  }

  // Every error log of the data folder, in name order.
  std::string ErrLogs() const {
    std::vector<fs::path> logs;
    for (const auto& e : fs::directory_iterator(DataFolder()))
      if (e.path().filename().string().find("Err.Log") != std::string::npos) logs.push_back(e.path());
    std::sort(logs.begin(), logs.end());
    std::string all;
    for (const auto& p : logs) all += ReadAll(p);
    return all;
  }

  std::string DebugLogs() const {
    std::string all;
    for (const auto& e : fs::directory_iterator(DataFolder()))
      if (e.path().filename().string().rfind("Debug_", 0) == 0) all += ReadAll(e.path());
    return all;
  }

  // Removes the logs of an earlier run (the next run writes its own).
  void ClearLogs() {
    for (const auto& e : fs::directory_iterator(DataFolder())) {
      std::string n = e.path().filename().string();
      if (n.find("Err.Log") != std::string::npos || n.rfind("Debug_", 0) == 0 || n.rfind("~", 0) == 0)
        fs::remove(e.path());
    }
  }

  static fs::path Sample(const std::string& name) {
    fs::path shared = test::SharedDir();
    if (!shared.empty() && fs::exists(shared / "samples/vendor-kit" / name)) return shared / "samples/vendor-kit" / name;
    return fs::path(BP_SOURCE_DIR) / "samples" / name;
  }

  test::TempHome home_;
  fs::path in_;
  std::string lastOut_;
};

using test::Iif;  // IIF text from lines written with "|" for a TAB

inline bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The dump's line of the record whose Name is given ("" when none); an empty
// name gives the whole dump.
inline std::string RecordOf(const std::string& dump, const std::string& name) {
  if (name.empty()) return dump;
  const std::size_t at = dump.find("<Name>" + name + "</Name>");
  if (at == std::string::npos) return "";
  const std::size_t b = dump.rfind('\n', at), e = dump.find('\n', at);
  return dump.substr(b == std::string::npos ? 0 : b + 1, e == std::string::npos ? std::string::npos : e - b - 1);
}

// A part of the dump (of the record of that Name, or anywhere when the name
// is empty) that must be there, or must not.
struct Stored {
  const char* record;
  std::string part;
  bool present = true;
};

// Checks each part against the dump; `context` (the log, say) is shown with a miss.
inline void ExpectStored(const std::string& dump, const std::vector<Stored>& stored, const std::string& context = "") {
  for (const Stored& s : stored) {
    const std::string rec = RecordOf(dump, s.record);
    EXPECT_EQ(Has(rec, s.part), s.present) << s.record << ": " << s.part << (s.present ? " missing" : " present")
                                           << "\n" << (rec.empty() ? dump : rec) << "\n" << context;
  }
}

// The record of that kind whose RefNumber is `ref`, or "" when the dump has none.
inline std::string RecordOf(const std::string& dump, const std::string& kind, const std::string& ref) {
  const std::string open = "<" + kind + "Ret>", close = "</" + kind + "Ret>";
  for (size_t at = dump.find(open); at != std::string::npos; at = dump.find(open, at + 1)) {
    const std::string rec = dump.substr(at, dump.find(close, at) + close.size() - at);
    if (rec.find("<RefNumber>" + ref + "</RefNumber>") != std::string::npos) return rec;
  }
  return "";
}

// A record of the dump: of that kind with that reference number, of that
// name (kind empty) or the first of its kind (ref empty); `part` must be in
// it, or (present false) the record must lack it or be missing.
struct Book {
  std::string kind;
  std::string ref;
  std::string part;
  bool present = true;
};

inline std::string RecordOf(const std::string& dump, const Book& b) {
  if (b.kind.empty()) return RecordOf(dump, b.ref);
  if (!b.ref.empty()) return RecordOf(dump, b.kind, b.ref);
  const std::string open = "<" + b.kind + "Ret>", close = "</" + b.kind + "Ret>";
  const size_t at = dump.find(open);
  return at == std::string::npos ? "" : dump.substr(at, dump.find(close, at) + close.size() - at);
}

// Checks each record's part against the dump; `context` (the log, say) is shown with a miss.
inline void ExpectBooks(const std::string& dump, const std::vector<Book>& books, const std::string& context = "") {
  for (const Book& b : books) {
    const std::string rec = RecordOf(dump, b);
    EXPECT_EQ(Has(rec, b.part), b.present) << b.kind << " " << b.ref << ": " << b.part << "\n"
                                           << (rec.empty() ? dump : rec) << "\n" << context;
  }
}

// IIF text of a ship-method list with these names.
inline std::string ShipMethods(const std::vector<std::string>& names) {
  std::string text = "!SHIPMETH\tNAME\r\n";
  for (const std::string& n : names) text += "SHIPMETH\t" + n + "\r\n";
  return text;
}

}  // namespace bp::e2e
