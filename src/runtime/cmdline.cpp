#include "runtime/cmdline.h"

#include <algorithm>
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

// The key of a word with "=" that the parser acts on: FILE, or a bare word
// (COMPANIESFILE=) written with a value.
bool IsValueWord(std::string_view piece) {
  const std::size_t eq = piece.find('=');
  if (eq == std::string_view::npos) return false;
  const std::string key = str::Upper(NoBlanks(piece.substr(0, eq)));
  return key == "FILE" || IsBareWord(key);
}

// "/FILE=/in/sales.iif/CLOSE" in one argument: where the words after the
// value begin (the word's size when there are none). Nothing lies below a
// file, so whatever follows an existing file in the value is words
// ("/in/sales.iif/XYZ/CLOSE": an unknown word and CLOSE); otherwise, when
// the value names no file or folder, the bare words at its end ("/CLOSE",
// and the empty word of a trailing "/") are.
std::size_t WordsAfterValue(const std::string& word, std::size_t valueStart) {
  auto names = [](const std::string& value) {
    return value.empty() || os::FileExists(value) || os::FolderExists(value);
  };
  if (names(word.substr(valueStart))) return word.size();
  for (std::size_t at = word.find('/', valueStart + 1); at != std::string::npos; at = word.find('/', at + 1))
    if (os::FileExists(word.substr(valueStart, at - valueStart))) return at;
  std::size_t end = word.size();
  for (std::size_t slash; (slash = word.rfind('/', end - 1)) != std::string::npos && slash >= valueStart;) {
    const std::string_view piece = std::string_view(word).substr(slash + 1, end - slash - 1);
    if (!piece.empty() && !IsBareWord(piece)) break;
    end = slash;
    if (names(word.substr(valueStart, end - valueStart))) break;
  }
  return end;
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
      const std::string word = arg.substr(pos);
      const std::size_t e = word.find('='), cut = WordsAfterValue(word, e + 1);
      words.push_back(NoBlanks(word.substr(0, e)) + word.substr(e, cut - e));
      if (cut < word.size()) SplitArgument(word.substr(cut), false, words);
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
// an unknown word and CLOSE, also with a trailing "/"), and so is one with a
// FILE= or COMPANIESFILE= word ("/XYZ/FILE=/in/a.iif"), whereas
// "/home/me/in/close" names a file.
bool IsBarePath(const std::string& arg) {
  if (arg[0] != '/' || os::FileExists(arg)) return true;
  // A trailing "/" is an empty word: the word before it decides.
  const std::size_t end = arg.find_last_not_of('/');
  if (end == std::string::npos) return false;
  const std::string_view path = std::string_view(arg).substr(0, end + 1);
  std::size_t next = path.find('/', 1);
  if (next == std::string_view::npos) return false;
  const std::string_view first = path.substr(1, next - 1);
  if (first.empty() || first.find('=') != std::string_view::npos || IsBareWord(first)) return false;
  // The first piece holding "=" begins a value, which may hold "/" itself.
  for (std::size_t at = next + 1; at < path.size(); at = next + 1) {
    next = std::min(path.find('/', at), path.size());
    const std::string_view piece = path.substr(at, next - at);
    if (piece.find('=') == std::string_view::npos) continue;
    if (IsValueWord(piece)) return false;
    break;
  }
  const std::size_t last = path.rfind('/');
  return !IsBareWord(path.substr(last + 1)) || os::FolderExists(std::string(path.substr(0, last)));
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
