// Application information, screen, clipboard and shell operations.
#include "platform/toolkit/app.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/os/os.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/state.h"
#include "platform/toolkit/text_util.h"

namespace bp {

namespace ts = toolkit_state;

AppInfo& App() { return ts::gApp; }
ScreenInfo& Screen() { return ts::gScreen; }
ClipboardInfo& Clipboard() { return ts::gClipboard; }

// ---- clipboard ----
void ClipboardInfo::MaybeFail() {
  // fail_next_ counts down once per call, so FailNext(2) makes the next two clipboard calls raise
  // 521 and the third succeed. A count of zero or less never raises.
  if (fail_next_ <= 0) return;
  --fail_next_;
  throw VbError(521, "Can't open Clipboard");
}

void ClipboardInfo::Clear() {
  // MaybeFail runs before the change, so a failing call leaves the text as it was.
  MaybeFail();
  text_.clear();
}

void ClipboardInfo::SetText(std::string text) {
  MaybeFail();
  text_ = std::move(text);
}

std::string ClipboardInfo::GetText() {
  MaybeFail();
  return text_;
}

// ---- shell ----
void SetShellOps(ShellOps ops) { ts::gShellOps = std::move(ops); }

long Shell(const std::vector<std::string>& argv, int window_style) {
  // An installed start hook replaces the process start entirely, and only the hook receives
  // window_style.
  if (ts::gShellOps.start) return ts::gShellOps.start(argv, window_style);
  return os::StartProcess(argv, false);  // a headless run has no window to minimise
}

std::vector<std::string> SplitCommandLine(std::string_view command_line) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false, quoted = false;
  for (char c : command_line) {
    // A quote flips quoting and is dropped, but it still marks a word. So "" yields an empty
    // argument, and a"b c"d yields the one word "ab cd".
    if (c == '"') {
      quoted = !quoted;
      in_word = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  // With an unclosed quote, the rest of the line, blanks included, stays one word.
  if (in_word) words.push_back(std::move(word));
  return words;
}

long ShellCommand(std::string_view command_line, int window_style) {
  std::vector<std::string> argv = SplitCommandLine(command_line);
  if (argv.empty()) throw VbError(err::kFileNotFound, "File not found: empty command line");
  return Shell(argv, window_style);
}

int ShellOpen(const std::string& target) {
  std::string failure;
  return ShellOpen(target, failure);
}

int ShellOpen(const std::string& target, std::string& failure) {
  failure.clear();
  // Without an open hook, os::ShellOpen fills `failure` itself. A hook returns only a code, so a
  // general message is made for codes of 32 and below.
  if (!ts::gShellOps.open) return os::ShellOpen(target, "", &failure);
  const int code = ts::gShellOps.open(target);
  if (code <= 32) failure = "Cannot open " + target;
  return code;
}

void RegisterWindowTitle(std::string title) { ts::gWindowTitles.push_back(std::move(title)); }

void UnregisterWindowTitle(std::string_view title) {
  // Only the first equal title is removed, so a title registered twice needs two calls.
  auto it = std::find(ts::gWindowTitles.begin(), ts::gWindowTitles.end(), title);
  if (it != ts::gWindowTitles.end()) ts::gWindowTitles.erase(it);
}

void AppActivate(std::string_view title) {
  std::vector<std::string> titles;
  for (Form* f : ts::gLoadedForms)
    if (f->Visible()) titles.push_back(f->Caption());
  // Visible form captions are placed ahead of registered titles, so a form wins when both match
  // the same way.
  titles.insert(titles.end(), ts::gWindowTitles.begin(), ts::gWindowTitles.end());
  const std::string* hit = nullptr;
  // An exact case-insensitive match is sought across all titles before any prefix match, so
  // "Sales" picks "sales" over an earlier "Sales Orders".
  for (const std::string& t : titles)
    if (toolkit_text::EqualNoCase(t, title)) {
      hit = &t;
      break;
    }
  if (!hit)
    for (const std::string& t : titles)
      if (t.size() >= title.size() && toolkit_text::EqualNoCase(std::string_view(t).substr(0, title.size()), title)) {
        hit = &t;
        break;
      }
  // An empty title would prefix-match every window, so it is refused even when a window was found.
  if (!hit || title.empty())
    throw VbError(err::kInvalidProcedureCall, "Invalid procedure call or argument: no window titled \"" +
                                                  std::string(title) + "\"");
  // `hit` points into the local vector `titles`, so the title is copied out before that vector
  // goes away.
  ts::gLastActivated = *hit;
}

const std::string& LastActivatedTitle() { return ts::gLastActivated; }

}  // namespace bp
