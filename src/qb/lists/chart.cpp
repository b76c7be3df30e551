// The chart of accounts exported by QuickBooks as "Chart.iif": account names
// and numbers for the account check.
#include "iif/split.h"
#include "iif/state.h"
#include "platform/os/os.h"
#include "qb/lists/accounts.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "qb/lists/common.h"
#include "runtime/state.h"

namespace bp {

namespace {

// The check cannot be made: say why and switch it off for this run.
void ChartCheckOff(const std::string& text) {
  gMsg = text;
  FnDebug(gMsg);
  gChartCheckOff = true;
  DoErrorsNoReturn(gMsg, "ERROR\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
}

// Lines of the file, whichever line ends it uses (CR LF, CR or LF).
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(cur);
      cur.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

void Store(const std::string& name, const std::string& number) {
  ChartAccountList& c = gChartAccounts;
  if (c.Count >= static_cast<int>(c.Names.size()) - 1) {
    c.Names.resize(c.Names.size() + 10);
    c.Numbers.resize(c.Numbers.size() + 10);
  }
  c.Names[static_cast<std::size_t>(c.Count)] = name;
  c.Numbers[static_cast<std::size_t>(c.Count)] = number;
  ++c.Count;
}

}  // namespace

void GetAccounts() {
  FnDebug("Get Accounts Entered ");
  gChartAccounts = ChartAccountList();
  gChartAccounts.Names.resize(11);
  gChartAccounts.Numbers.resize(11);
  const std::string path = gChartFolder + "Chart.iif";
  if (gChartFolder.empty() || !os::FolderExists(gChartFolder) || !os::FileExists(path)) {
    ChartCheckOff("Account iif file " + path + " not found");
    return;
  }
  int numCol = -1;
  Record& f = gRecFields;
  for (const std::string& line : LinesOf(os::ReadTextFile(path))) {
    ParseLine(line, f, "\t");
    if (f.empty()) continue;
    if (f[0] == "!ACCNT") {
      for (std::size_t c = 1; c < f.size() && c <= static_cast<std::size_t>(gRecFieldsUB); ++c)
        if (f[c] == "ACCNUM") {
          numCol = static_cast<int>(c);
          break;
        }
      continue;
    }
    if (f[0] != "ACCNT") continue;
    if (numCol < 0) {
      ChartCheckOff("ACCNUM column not found in " + path);
      return;
    }
    auto field = [&](int c) {
      return c <= gRecFieldsUB && c < static_cast<int>(f.size()) ? f[static_cast<std::size_t>(c)] : std::string();
    };
    Store(UpperOf(field(1)), field(numCol));
  }
}

}  // namespace bp
