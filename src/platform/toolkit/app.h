// Application information, the screen's mouse pointer, the clipboard and
// shell operations (start a program, open a document or page, bring a
// window to the front).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bp {

// The program's version information; the program fills it at start-up.
struct AppInfo {
  std::string Title;
  std::string ProductName;
  std::string CompanyName;
  std::string LegalCopyright;
  std::string Comments;
  std::string FileDescription;
  int Major = 0;
  int Minor = 0;
  int Revision = 0;
  std::string Path;     // folder of the executable (no trailing separator)
  std::string EXEName;  // executable name without folder
};
AppInfo& App();

// Mouse pointers.
inline constexpr int vbDefault = 0;
inline constexpr int vbArrow = 1;
inline constexpr int vbHourglass = 11;

struct ScreenInfo {
  int MousePointer = vbDefault;
};
ScreenInfo& Screen();

// The clipboard (in memory). Fail() makes the next call raise error 521
// ("Can't open Clipboard"), for tests of the callers' handlers.
struct ClipboardInfo {
  void Clear();
  void SetText(std::string text);
  std::string GetText();
  void FailNext(int count = 1) { fail_next_ = count; }

 private:
  void MaybeFail();
  std::string text_;
  int fail_next_ = 0;
};
ClipboardInfo& Clipboard();

// Window styles of a started program.
inline constexpr int vbNormalFocus = 1;
inline constexpr int vbMinimizedFocus = 2;
inline constexpr int vbMinimizedNoFocus = 6;

// How shell operations reach the system; tests install a recorder.
struct ShellOps {
  // Starts argv[0] with the arguments (no shell); returns the process id.
  // A program that cannot be started raises error 53.
  std::function<long(const std::vector<std::string>& argv, int window_style)> start;
  // Opens a document, folder or web address with the desktop's default
  // action; returns above 32 on success (the original shell's convention).
  std::function<int(const std::string& target)> open;
};
void SetShellOps(ShellOps ops);  // an empty member keeps the default for it

// Starts a program from an argument vector (never through a shell).
long Shell(const std::vector<std::string>& argv, int window_style = vbNormalFocus);
// Starts a program from a command line: words separated by blanks, a part in
// double quotes kept as one word (quotes removed). No shell is involved, so
// nothing in the line is expanded or run besides the program itself. An
// empty line raises error 53.
long ShellCommand(std::string_view command_line, int window_style = vbNormalFocus);
std::vector<std::string> SplitCommandLine(std::string_view command_line);

// Opens a document or page with the default action (xdg-open); above 32 on
// success, 31 when no handler is installed, 2 when a local target is missing.
int ShellOpen(const std::string& target);
// The same, with the reason it failed in `failure` (cleared on success).
int ShellOpen(const std::string& target, std::string& failure);

// Windows other than our forms that AppActivate can find (the host's
// company window, ...). Visible loaded forms count by their caption.
void RegisterWindowTitle(std::string title);
void UnregisterWindowTitle(std::string_view title);
// Brings the window whose title equals `title` (ignoring case), or else
// begins with it, to the front. Error 5 when no window matches.
void AppActivate(std::string_view title);
// The title AppActivate last brought to the front ("" when none yet).
const std::string& LastActivatedTitle();

}  // namespace bp
