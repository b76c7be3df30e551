#include "runtime/cmdline.h"

#include <array>

#include "platform/os/os.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "runtime/uiseam.h"

namespace bp {
namespace {

// The bare words and the switch each sets (nullptr: accepted, sets nothing).
struct CmdWord {
  const char* upper;
  bool* target;
};
const std::array<CmdWord, 9> kWords{{
    {"CLOSE", &gCmdClose},
    {"CLOSEIFNOERRORS", &gCmdCloseIfNoErrors},
    {"CLOSEIFNOWARNINGS", &gCmdCloseIfNoWarnings},
    {"DOWNLOAD", nullptr},
    {"COMPANIESFILE", &gCmdCompaniesFile},
    {"IMPORT_ALL", &gCmdImportAll},
    {"TIMER", nullptr},
    {"MONITOR", nullptr},
    {"", nullptr},
}};

std::string NoBlanks(std::string_view s) { return str::Replace(s, " ", ""); }

bool IsBareWord(std::string_view piece) {
  std::string upper = str::Upper(NoBlanks(piece));
  if (upper.empty()) return false;
  for (const CmdWord& w : kWords)
    if (upper == w.upper) return true;
  return false;
}

// "/FILE=/in/sales.iif/CLOSE" in one argument: when the value is no existing
// file or folder, bare words at its end ("/CLOSE") are cut off and returned in
// order; the value keeps everything before them.
std::vector<std::string> SplitTrailingWords(std::string& word, std::size_t valueStart) {
  std::vector<std::string> trailing;
  while (true) {
    std::string value = word.substr(valueStart);
    if (value.empty() || os::FileExists(value) || os::FolderExists(value)) break;
    std::size_t slash = word.rfind('/');
    if (slash == std::string::npos || slash < valueStart) break;
    std::string_view piece = std::string_view(word).substr(slash + 1);
    if (!IsBareWord(piece)) break;
    trailing.insert(trailing.begin(), NoBlanks(piece));
    word.erase(slash);
  }
  return trailing;
}

// Splits one argument into its "/"-words; a word holding "=" takes the rest
// of the argument (its value may hold "/" and blanks).
void SplitArgument(const std::string& arg, bool first, std::vector<std::string>& words) {
  std::size_t pos = 0;
  bool leading = true;
  while (true) {
    std::size_t slash = arg.find('/', pos);
    std::size_t eq = arg.find('=', pos);
    if (eq != std::string::npos && (slash == std::string::npos || eq < slash)) {
      std::string word = arg.substr(pos);
      std::size_t e = word.find('=');
      std::vector<std::string> trailing = SplitTrailingWords(word, e + 1);
      words.push_back(NoBlanks(word.substr(0, e)) + word.substr(e));
      words.insert(words.end(), trailing.begin(), trailing.end());
      return;
    }
    std::string piece = arg.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    // An argument's leading "/" gives an empty word only for the first one,
    // as the single command line of the original did.
    if (!(leading && piece.empty() && !first)) words.push_back(NoBlanks(piece));
    leading = false;
    if (slash == std::string::npos) return;
    pos = slash + 1;
  }
}

// A single argument is a file name when it does not begin with "/", names an
// existing file, or is an absolute path whose first piece is no command word
// ("/home/me/in/sales.iif", also when the file is missing). An argument that
// ends in a command word outside any existing folder is words ("/XYZ/CLOSE":
// an unknown word and CLOSE), whereas "/home/me/in/close" names a file.
bool IsBarePath(const std::string& arg) {
  if (arg[0] != '/' || os::FileExists(arg)) return true;
  std::size_t next = arg.find('/', 1);
  if (next == std::string::npos) return false;
  std::string first = arg.substr(1, next - 1);
  if (first.find('=') != std::string::npos) return false;
  if (first.empty() || IsBareWord(first)) return false;
  const std::size_t last = arg.rfind('/');
  return !IsBareWord(std::string_view(arg).substr(last + 1)) || os::FolderExists(arg.substr(0, last));
}

// Among several arguments, one that names an existing file, or an absolute
// path whose first piece is no command word, is the input file: it is kept
// whole as a FILE= word (its name may hold ";", blanks or "=").
bool IsFileArgument(const std::string& arg) {
  if (arg.empty()) return false;
  return os::FileExists(arg) || (arg[0] == '/' && IsBarePath(arg));
}

}  // namespace

void SetCommandLine(const std::vector<std::string>& args) {
  gCmdLine.clear();
  gCmdWords.clear();
  gCmdLineIsFile = false;
  std::string joined;
  for (const std::string& a : args) joined += (joined.empty() ? "" : " ") + a;
  if (!joined.empty() && joined[0] != ';') {
    gCmdLine = joined;
    if (args.size() == 1 && IsBarePath(args[0])) {
      gCmdLineIsFile = true;
      gCmdWords.push_back(NoBlanks(args[0]));
    } else {
      for (std::size_t i = 0; i < args.size(); ++i) {
        if (args.size() > 1 && IsFileArgument(args[i])) {
          if (i == 0 && args[i][0] == '/') gCmdWords.emplace_back();  // the line begins with "/"
          gCmdWords.push_back("FILE=" + args[i]);
        } else {
          SplitArgument(args[i], i == 0, gCmdWords);
        }
      }
    }
  }
  gCmdWordsUB = static_cast<int>(gCmdWords.size()) - 1;
}

namespace {

// True when a word of the command line (upper-cased) satisfies `test`.
template <typename Test>
bool AnyCmdWord(Test test) {
  for (const std::string& word : gCmdWords)
    if (test(str::Upper(word))) return true;
  return false;
}

bool StartsWith(const std::string& word, std::string_view head) { return word.rfind(head, 0) == 0; }

}  // namespace

bool UnattendedRun() {
  if (gCmdClose) return true;
  return !gCmdLineIsFile && AnyCmdWord([](const std::string& w) { return w == "CLOSE"; });
}

bool CompaniesFileRun() {
  return !gCmdLineIsFile && AnyCmdWord([](const std::string& w) { return StartsWith(w, "COMPANIESFILE"); });
}

bool CommandLineImports() {
  return gCmdLineIsFile || AnyCmdWord([](const std::string& w) {
           return StartsWith(w, "FILE=") || w == "IMPORT_ALL" || StartsWith(w, "COMPANIESFILE");
         });
}

bool DoCommandArgs() {
  try {
    if (gCmdLineIsFile) {
      gCmdFile = gCmdLine;
    } else {
      std::string lastValue;
      bool emptyFile = false;  // a FILE= word without a name
      for (int i = 0; i <= gCmdWordsUB; ++i) {
        const std::string& word = gCmdWords[i];
        if (auto eq = word.find('='); eq != std::string::npos) {
          std::string key = str::Upper(str::Trim(word.substr(0, eq)));
          lastValue = word.substr(eq + 1);  // case and blanks kept: a Linux path
          if (key == "FILE") {
            gCmdFile = lastValue;
            emptyFile = lastValue.empty();
          }
        } else {
          std::string upper = str::Upper(word);
          const CmdWord* hit = nullptr;
          for (const CmdWord& w : kWords)
            if (upper == w.upper) hit = &w;
          if (!hit) {
            gExitStatus = 2;
            ClosingMsg("Unknown line command " + word);
          }
          if (hit->target) *hit->target = true;
          if (hit->target == &gCmdCompaniesFile && !lastValue.empty()) {
            ui::SetMainText("txtFileMappingFFn", lastValue);
          }
        }
        FnDebug("frmMain Logica form Go Args" + std::to_string(i) + "=" + str::LogValue(word));
      }
      for (int i = 0; i <= gCmdWordsUB; ++i)
        FnDebug("frmMain Logica form Go Args" + std::to_string(i) + "=" + str::LogValue(gCmdWords[i]));
      if (emptyFile) {
        gExitStatus = 2;
        ClosingMsg("File Not Found - /FILE= names no file");
      }
    }
    if (!gCmdFile.empty() && !os::FileExists(gCmdFile)) {
      gMsg = "File Not Found " + gCmdFile;
      gExitStatus = 2;
      ClosingMsg(gMsg);
    }
    return true;
  } catch (const VbError& e) {
    ReportErr("Item Parse EDI", e, {.Severity = "ERROR", .Tabs = 3});
    return false;
  }
}

}  // namespace bp
